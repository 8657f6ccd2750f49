/*
 * Builds Qt charts piece by piece and paints them into an image through a graphics scene that no
 * view shows. A caller makes the chart, adds its axes, then its series, and last hands the chart
 * over to be laid out and painted. Axes must come before series, because a series is attached to
 * the axes that the chart has at that moment. Axes and series belong to the chart, and the chart
 * ends with the scene that paints it.
 */
#include "tools/eval/ChartImage.h"

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

std::unique_ptr<QChart> NewChart(const QString& title, Qt::Alignment legend) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->setAlignment(legend);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    return chart;
}

QValueAxis* AddValueAxis(QChart& chart, Qt::Alignment side, const QString& title, double min,
                         double max, const char* format) {
    auto* axis = new QValueAxis(&chart);
    axis->setTitleText(title);
    axis->setRange(min, max);
    axis->setLabelFormat(QString::fromLatin1(format));
    chart.addAxis(axis, side); // the chart owns it
    return axis;
}

void AddSeries(QChart& chart, QAbstractSeries* series) {
    // Qt attaches an axis only to a series that the chart already holds, so this comes before the
    // loop.
    chart.addSeries(series);
    for (QAbstractAxis* axis : chart.axes()) {
        series->attachAxis(axis);
    }
}

QLineSeries* AddLine(QChart& chart, const QString& name, const QList<QPointF>& points,
                     QColor colour, double width, Qt::PenStyle style) {
    auto* series = new QLineSeries(&chart);
    series->setName(name);
    series->append(points);
    series->setPen(QPen(colour, width, style));
    AddSeries(chart, series);
    return series;
}

QImage ChartImage(std::unique_ptr<QChart> chart, QSize size, const QRectF& plotArea,
                  const std::function<void(QChart&)>& annotate) {
    QGraphicsScene scene;
    // Still valid after release() empties the pointer, since the scene then holds the same chart.
    QChart& laidOut = *chart;
    scene.addItem(chart.release()); // the scene owns the chart and deletes it with itself
    laidOut.setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    // Laid out before annotate maps values to pixels, not left to a later event.
    laidOut.layout()->activate();
    if (!plotArea.isNull()) {
        // The axes follow a fixed plot area only when the chart is laid out once more.
        laidOut.setPlotArea(plotArea);
        laidOut.layout()->invalidate();
        laidOut.layout()->activate();
    }
    if (annotate) {
        annotate(laidOut);
    }
    // Pinned to the chart's own rectangle: items from annotate that reach outside it would
    // otherwise widen the scene and shrink the chart in the image.
    scene.setSceneRect(laidOut.geometry());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    return image;
}
