// terrain-eval's plots as Qt Charts drawn off-screen: the pieces its charts share and the
// rendering of a chart into an image, no window shown. Needs a QApplication.
#pragma once

#include <QChart>
#include <QImage>
#include <QList>
#include <QPointF>

#include <functional>
#include <memory>

class QAbstractSeries;
class QLineSeries;
class QValueAxis;

// A chart with a title, its legend at `legend` showing each series as it is drawn (a line as a
// line, a point as a point), on a white ground without rounded corners.
std::unique_ptr<QChart> NewChart(const QString& title, Qt::Alignment legend);

// A linear axis on `side` of the chart with a title, its range and tick labels in `format`
// (printf style).
QValueAxis* AddValueAxis(QChart& chart, Qt::Alignment side, const QString& title, double min,
                         double max, const char* format);

// The series given to the chart (its owner from here), on every axis the chart has.
void AddSeries(QChart& chart, QAbstractSeries* series);

// A line through `points` on the chart's axes, named in the legend.
QLineSeries* AddLine(QChart& chart, const QString& name, const QList<QPointF>& points,
                     QColor colour, double width, Qt::PenStyle style = Qt::SolidLine);

// The chart laid out at `size` with its plot at `plotArea` (null: where the layout puts it),
// then `annotate` adds what it places where the laid-out chart maps values (items it makes the
// chart's children), then the whole is rendered into an image.
QImage ChartImage(std::unique_ptr<QChart> chart, QSize size, const QRectF& plotArea = {},
                  const std::function<void(QChart&)>& annotate = {});
