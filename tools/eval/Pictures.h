// The evaluation as pictures (Qt, no window): fix quality of each map as rasters; as charts
// (Qt Charts, a QApplication needed) the noise curve, one crossing of each steering mode and of
// each fix method against the route, and the Stanford diagram of the integrity scenarios. A
// plot's chart is given too, before it is rendered, for a look at its axes and series.
#pragma once

#include "tools/eval/Evaluation.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/NavigationEval.h"

#include <QChart>
#include <QImage>

#include <memory>
#include <vector>

// The map's fix quality at `scale` pixels per map pixel, in the map's on-screen orientation:
// the colour at screen point (x, y) is the class of the probe at local point (x, y), whose
// sample is centred on raster row x, column y. Terrain pixels are drawn over it in white.
QImage FixQualityPicture(const TEvalMap& map, const TMapFixQuality& quality, int scale);

// Every map's fix-quality picture side by side, with titles and a legend.
QImage AllMapsPicture(const TMapSet& maps, const TEvaluation& e, int scale);

// The share of exact fixes against the number of wrong cells, per map and in total.
std::unique_ptr<QChart> NoiseChart(const TEvaluation& e);
QImage NoisePlot(const TEvaluation& e);

// The route and the first crossing of each steering mode, screen orientation (y down).
std::unique_ptr<QChart> FlightChart(const TEvaluation& e, const TArrayPoint& route);
QImage FlightPlot(const TEvaluation& e, const TArrayPoint& route);

// The route and the first crossing of each fix method without noise, steered by its estimate.
std::unique_ptr<QChart> NavigationChart(const TNavigationEvaluation& e, const TArrayPoint& route);
QImage NavigationPlot(const TNavigationEvaluation& e, const TArrayPoint& route);

// Every accepted step of every scenario by its error and protection radius, both on log axes,
// against the 2 px alert limit, with the steps counted in each of the diagram's regions.
QImage StanfordDiagram(const std::vector<TIntegrityRow>& rows);
