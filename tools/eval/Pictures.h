// The evaluation as pictures (Qt, no window): fix quality of each map as rasters; as charts
// (Qt Charts, a QApplication needed) the noise curve, one crossing of each steering mode and of
// each fix method against the route, and the Stanford diagram of the integrity scenarios. A
// plot's chart is given too, before it is rendered, for a look at its axes and series.
#pragma once

#include "terrain/FixQualityColours.h"
#include "tools/eval/Evaluation.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/NavigationEval.h"

#include <QChart>
#include <QImage>

#include <memory>
#include <vector>

// The map's fix quality at `scale` pixels per map pixel: the colour at (x, y) is the class of
// the probe at local point (x, y), whose sample is centred on raster row x, column y, and the
// terrain pixels are drawn over it in white, where `terrain` says. At their map pixel, the
// picture is in the map's on-screen orientation, as the window draws it.
QImage FixQualityPicture(const TEvalMap& map, const TMapFixQuality& quality, int scale,
                         TTerrainDrawn terrain = TTerrainDrawn::AtMapPixel);

// The same with the terrain as the probe reads it, under a title with the map's exact fixes,
// its axes in map pixels, a legend, a scale bar and a note on the orientation.
QImage FixQualityFigure(const TEvalMap& map, const TMapFixQuality& quality, int scale);

// Every map's fix-quality figure side by side under one title, with one legend.
QImage AllMapsPicture(const TMapSet& maps, const TEvaluation& e, int scale);

// The share of exact fixes against the number of wrong cells, per map and in total.
std::unique_ptr<QChart> NoiseChart(const TEvaluation& e);
QImage NoisePlot(const TEvaluation& e);

// The flight and navigation plots: 760 x 420 pixels, the plot within them at 70 .. 634 across
// (one pixel a window column) and 50 .. 350 down.
inline constexpr QSize CrossingsSize(760, 420);
inline constexpr QRectF CrossingsPlotArea(70, 50, 564, 300);

// The route and the first crossing of each steering mode, screen orientation (y down).
std::unique_ptr<QChart> FlightChart(const TEvaluation& e, const TArrayPoint& route);
QImage FlightPlot(const TEvaluation& e, const TArrayPoint& route);

// The route and the first crossing of each fix method without noise, steered by its estimate.
std::unique_ptr<QChart> NavigationChart(const TNavigationEvaluation& e, const TArrayPoint& route);
QImage NavigationPlot(const TNavigationEvaluation& e, const TArrayPoint& route);

// The Stanford diagram: 900 x 760 pixels, its plot the square at 90 .. 650 across and 60 .. 620
// down, so that a power of ten spans as many pixels on both axes and error = radius runs at 45
// degrees; the legend to its right.
inline constexpr QSize StanfordDiagramSize(900, 760);
inline constexpr QRectF StanfordPlotArea(90, 60, 560, 560);

// Every step over a map of every scenario, accepted or refused, by its error and protection
// radius (at the navigator's integrity risk, which the title names), both on log axes, against
// the 2 px alert limit, with the steps counted in each of the diagram's regions.
QImage StanfordDiagram(const std::vector<TIntegrityRow>& rows);
