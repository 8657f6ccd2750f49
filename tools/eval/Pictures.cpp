/*
 * Draws the evaluation as Qt charts and renders them to images: the share of exact fixes against
 * sampling noise, and crossings of the window against the route. Each picture has a function that
 * builds the chart and hands over its ownership, and one that passes that chart to ChartImage. The
 * two crossing charts differ just in the title and the lines they gather; CrossingsChart does the
 * scaling and drawing for both.
 */
#include "tools/eval/Pictures.h"

#include "tools/eval/ChartImage.h"

#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The line's index modulo 4 picks the colour, so a fifth line repeats the first; the 4 written at
// the uses must match this array's length. QColor ignores the alpha of a QRgb, so these values
// without one are still opaque.
const QColor SeriesColours[] = {QColor(QRgb(0x1F77B4)), QColor(QRgb(0xFF7F0E)),
                                QColor(QRgb(0x2CA02C)), QColor(QRgb(0x9467BD))};
const QColor AllMapsColour(QRgb(0x000000));
const QColor RouteColour(QRgb(0xD62728));

} // namespace

std::unique_ptr<QChart> NoiseChart(const TEvaluation& e) {
    std::unique_ptr<QChart> chart =
        NewChart(QStringLiteral("Exact fixes under sampling noise"), Qt::AlignRight);
    QValueAxis* x = AddValueAxis(*chart, Qt::AlignBottom,
                                 QStringLiteral("cells of the 100-cell sample read wrong"), 0,
                                 MostWrongCells, "%d");
    // Dynamic ticks stand at the anchor plus multiples of the interval, here at each whole number
    // of wrong cells, whatever the axis's upper end is.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(1);
    QValueAxis* y =
        AddValueAxis(*chart, Qt::AlignLeft, QStringLiteral("exact fixes, %"), 0, 100, "%d");
    // Eleven ticks include both ends of 0 to 100, which puts one at every 10 %.
    y->setTickCount(11);
    const std::size_t maps = e.MapNames.size();
    // Runs one step past the maps: the last pass, m == maps, draws the total over all maps. Share
    // must hold one entry per map, in the order of MapNames.
    for (std::size_t m = 0; m <= maps; ++m) {
        QList<QPointF> points;
        for (const TNoiseRow& row : e.Noise) {
            // Shares are fractions: 0.97 is drawn at 97.
            points.append(QPointF(row.WrongCells, 100 * (m < maps ? row.Share[m] : row.Total)));
        }
        if (m < maps) {
            AddLine(*chart, QString::fromStdString(e.MapNames[m]), points, SeriesColours[m % 4],
                    1.5);
        } else {
            AddLine(*chart, QStringLiteral("all maps"), points, AllMapsColour, 3);
        }
    }
    return chart;
}

QImage NoisePlot(const TEvaluation& e) {
    return ChartImage(NoiseChart(e), QSize(640, 400));
}

namespace {

// The route and the given crossings, screen orientation (y down), with a legend.
std::unique_ptr<QChart>
CrossingsChart(const QString& title, const TArrayPoint& route,
               const std::vector<std::pair<const std::vector<TPoint>*, QString>>& crossings) {
    std::unique_ptr<QChart> chart = NewChart(title, Qt::AlignRight);
    // Starts from a row of the route rather than from 0, so that a route far down the window does
    // not stretch the axis up to row 0. The check keeps front() off an empty route.
    int32_t top = route.empty() ? 0 : route.front().Y;
    int32_t bottom = top;
    const auto widen = [&](const std::vector<TPoint>& points) {
        for (const TPoint& q : points) {
            top = std::min(top, q.Y);
            bottom = std::max(bottom, q.Y);
        }
    };
    widen(route);
    for (const auto& crossing : crossings) {
        widen(*crossing.first);
    }
    QValueAxis* x = AddValueAxis(*chart, Qt::AlignBottom, QStringLiteral("window column"), 0,
                                 static_cast<double>(route.size()), "%d");
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(100);
    // Rows 10 beyond the highest and lowest, out to whole fifties (hundreds beyond 400 rows),
    // a tick at each.
    const int32_t step = bottom - top + 20 > 400 ? 100 : 50;
    // Divided as double and floored because integer division rounds towards zero: with top 5 and
    // step 50, -5 / 50 would give 0 and cut off the margin, while the floor gives -50.
    const int32_t first =
        static_cast<int32_t>(std::floor((top - 10) / static_cast<double>(step))) * step;
    const int32_t last =
        static_cast<int32_t>(std::ceil((bottom + 10) / static_cast<double>(step))) * step;
    QValueAxis* y =
        AddValueAxis(*chart, Qt::AlignLeft, QStringLiteral("window row (down)"), first, last, "%d");
    // One more tick than there are steps, as both ends have one. Rows 120 to 390 need 290 with the
    // margins, so the step is 50, the axis runs from 100 to 400 and gets 7 ticks.
    y->setTickCount((last - first) / step + 1);
    y->setReverse(true);
    const auto line = [](const std::vector<TPoint>& points) {
        QList<QPointF> values;
        for (const TPoint& q : points) {
            values.append(QPointF(q.X, q.Y));
        }
        return values;
    };
    // The route is added first and twice as thick, so it stays visible where a crossing follows it
    // closely.
    AddLine(*chart, QStringLiteral("route"), line(route), RouteColour, 3);
    for (std::size_t c = 0; c < crossings.size(); ++c) {
        AddLine(*chart, crossings[c].second, line(*crossings[c].first), SeriesColours[c % 4], 1.5);
    }
    return chart;
}

} // namespace

std::unique_ptr<QChart> FlightChart(const TEvaluation& e, const TArrayPoint& route) {
    // The pointers lead into e and are read just while the chart is built; the points are copied
    // into the series' own lists, so the chart may outlive e.
    return CrossingsChart(QStringLiteral("One crossing with wind, probe point against the route"),
                          route,
                          {{&e.Inertial.FirstCrossing, QStringLiteral("inertial")},
                           {&e.Terrain.FirstCrossing, QStringLiteral("terrain ref.")}});
}

QImage FlightPlot(const TEvaluation& e, const TArrayPoint& route) {
    return ChartImage(FlightChart(e, route), CrossingsSize, CrossingsPlotArea);
}

std::unique_ptr<QChart> NavigationChart(const TNavigationEvaluation& e, const TArrayPoint& route) {
    std::vector<std::pair<const std::vector<TPoint>*, QString>> crossings;
    for (const TNavigationRow& row : e.Flights) {
        // Takes the crossings flown without wrong cells, one line for each such row. Should 0
        // leave NavNoiseLevels, the chart would show the route alone.
        if (row.NoiseCells == 0) {
            // The name is passed with its length, so it need not end in a null character.
            crossings.emplace_back(
                &row.FirstCrossing,
                QString::fromUtf8(NavMethodName(row.Method).data(),
                                  static_cast<qsizetype>(NavMethodName(row.Method).size())));
        }
    }
    return CrossingsChart(
        QStringLiteral("One crossing with wind, steered by each fix method's estimate"), route,
        crossings);
}

QImage NavigationPlot(const TNavigationEvaluation& e, const TArrayPoint& route) {
    // The same size and plot area as FlightPlot, so the two pictures can be laid side by side.
    return ChartImage(NavigationChart(e, route), CrossingsSize, CrossingsPlotArea);
}
