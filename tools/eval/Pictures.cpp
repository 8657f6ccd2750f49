#include "tools/eval/Pictures.h"

#include "platform/RgbImage.h"
#include "terrain/FixQualityColours.h"
#include "terrain/Raster.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr QRgb Ink = 0x000000;
constexpr QRgb Paper = 0xFFFFFF;

void DrawLegend(QPainter& p, int left, int top) {
    int x = left;
    for (TFixClass c : FixClasses) {
        const char* text = FixClassName(c);
        p.fillRect(x, top + 2, 12, 12, QColor(QRgb(FixClassRgb(c))));
        p.setPen(QColor(Ink));
        p.drawRect(x, top + 2, 12, 12);
        p.drawText(x + 17, top + 13, QString::fromUtf8(text));
        x += 17 + p.fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + 16;
    }
    p.fillRect(x, top + 2, 12, 12, QColor(QRgb(TerrainRgb)));
    p.drawRect(x, top + 2, 12, 12);
    p.drawText(x + 17, top + 13, QStringLiteral("terrain"));
}

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(Paper));
    return image;
}

} // namespace

QImage FixQualityPicture(const TEvalMap& map, const TMapFixQuality& quality, int scale) {
    const TRgbPicture rgb = FixQualityPixels(quality, map.Raster, PictureSpan, scale);
    return RgbImage(rgb.Pixels, rgb.Side);
}

QImage AllMapsPicture(const TMapSet& maps, const TEvaluation& e, int scale) {
    const int side = PictureSpan * scale;
    const int gap = 16;
    const int count = static_cast<int>(maps.Maps().size());
    QImage image = Canvas(count * side + (count + 1) * gap, side + 3 * gap + 40);
    QPainter p(&image);
    for (int m = 0; m < count; ++m) {
        const int left = gap + m * (side + gap);
        const TFixFigures& f = e.Quality[static_cast<std::size_t>(m)]->Figures();
        p.setPen(QColor(Ink));
        p.drawText(left, gap + 4,
                   QString::fromStdString(e.MapNames[static_cast<std::size_t>(m)]) +
                       QStringLiteral(": %1 of %2 exact").arg(f.Exact).arg(f.Probes));
        p.drawImage(left, gap + 12,
                    FixQualityPicture(maps.Maps()[static_cast<std::size_t>(m)],
                                      *e.Quality[static_cast<std::size_t>(m)], scale));
    }
    DrawLegend(p, gap, side + 2 * gap + 8);
    return image;
}

namespace {

// A plot frame: the area inside, with its axes' ranges mapped to pixels.
struct TPlot {
    QRectF Area;
    double X0, X1, Y0, Y1;
    bool YDown; // screen orientation: Y0 at the top

    QPointF At(double x, double y) const {
        const double fx = (x - X0) / (X1 - X0);
        const double fy = (y - Y0) / (Y1 - Y0);
        return {Area.left() + fx * Area.width(),
                YDown ? Area.top() + fy * Area.height() : Area.bottom() - fy * Area.height()};
    }
};

void DrawFrame(QPainter& p, const TPlot& plot, const QString& title, const QString& xLabel,
               const QString& yLabel, const std::vector<double>& xTicks,
               const std::vector<double>& yTicks) {
    p.setPen(QColor(Ink));
    p.drawRect(plot.Area);
    p.drawText(QRectF(plot.Area.left(), 4, plot.Area.width(), 20), Qt::AlignCenter, title);
    p.drawText(QRectF(plot.Area.left(), plot.Area.bottom() + 22, plot.Area.width(), 20),
               Qt::AlignCenter, xLabel);
    p.save();
    p.translate(14, plot.Area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.Area.height() / 2, -10, plot.Area.height(), 20), Qt::AlignCenter,
               yLabel);
    p.restore();
    for (double x : xTicks) {
        const QPointF at = plot.At(x, plot.YDown ? plot.Y1 : plot.Y0);
        p.drawLine(at, at + QPointF(0, 4));
        p.drawText(QRectF(at.x() - 30, at.y() + 4, 60, 16), Qt::AlignCenter,
                   QString::number(x, 'g', 4));
    }
    for (double y : yTicks) {
        const QPointF at = plot.At(plot.X0, y);
        p.drawLine(at, at - QPointF(4, 0));
        p.drawText(QRectF(at.x() - 46, at.y() - 8, 40, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(y, 'g', 4));
    }
}

void DrawKey(QPainter& p, QPointF at, const std::vector<std::pair<QColor, QString>>& entries) {
    for (const auto& [colour, text] : entries) {
        p.setPen(QPen(colour, 2));
        p.drawLine(at, at + QPointF(20, 0));
        p.setPen(QColor(Ink));
        p.drawText(at + QPointF(26, 4), text);
        at += QPointF(0, 16);
    }
}

const QColor SeriesColours[] = {QColor(QRgb(0x1F77B4)), QColor(QRgb(0xFF7F0E)),
                                QColor(QRgb(0x2CA02C)), QColor(QRgb(0x9467BD)),
                                QColor(QRgb(0x000000))};

} // namespace

QImage NoisePlot(const TEvaluation& e) {
    QImage image = Canvas(640, 400);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const TPlot plot{QRectF(70, 30, 420, 320), 0, MostWrongCells, 0, 100, false};
    std::vector<double> xTicks;
    for (int k = 0; k <= MostWrongCells; k += 2) {
        xTicks.push_back(k);
    }
    DrawFrame(p, plot, QStringLiteral("Exact fixes under sampling noise"),
              QStringLiteral("cells of the 100-cell sample read wrong"),
              QStringLiteral("exact fixes, %"), xTicks, {0, 20, 40, 60, 80, 100});
    std::vector<std::pair<QColor, QString>> key;
    const std::size_t maps = e.MapNames.size();
    for (std::size_t m = 0; m <= maps; ++m) {
        QPolygonF line;
        for (const TNoiseRow& row : e.Noise) {
            const double share = m < maps ? row.Share[m] : row.Total;
            line << plot.At(row.WrongCells, 100 * share);
        }
        const QColor colour = m < maps ? SeriesColours[m % 4] : SeriesColours[4];
        p.setPen(QPen(colour, m < maps ? 1.5 : 3));
        p.drawPolyline(line);
        key.emplace_back(colour, m < maps ? QString::fromStdString(e.MapNames[m])
                                          : QStringLiteral("all maps"));
    }
    DrawKey(p, QPointF(505, 50), key);
    return image;
}

namespace {

// The route and the given crossings, screen orientation (y down), with a key.
QImage CrossingsPlot(const QString& title, const TArrayPoint& route,
                     const std::vector<std::pair<const std::vector<TPoint>*, QString>>& crossings) {
    QImage image = Canvas(760, 420);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    int32_t top = route.front().Y;
    int32_t bottom = route.front().Y;
    for (const auto& crossing : crossings) {
        for (const TPoint& q : *crossing.first) {
            top = std::min(top, q.Y);
            bottom = std::max(bottom, q.Y);
        }
    }
    for (const TPoint& q : route) {
        top = std::min(top, q.Y);
        bottom = std::max(bottom, q.Y);
    }
    const TPlot plot{QRectF(70, 30, 560, 340),          0,
                     static_cast<double>(route.size()), static_cast<double>(top - 10),
                     static_cast<double>(bottom + 10),  true};
    DrawFrame(p, plot, title, QStringLiteral("window column"), QStringLiteral("window row (down)"),
              {0, 100, 200, 300, 400, 500},
              {static_cast<double>(top), static_cast<double>(bottom)});
    const auto draw = [&](const std::vector<TPoint>& points, QColor colour, double width) {
        QPolygonF line;
        for (const TPoint& q : points) {
            line << plot.At(q.X, q.Y);
        }
        p.setPen(QPen(colour, width));
        p.drawPolyline(line);
    };
    const QColor routeColour(QRgb(0xD62728));
    draw(route, routeColour, 3);
    std::vector<std::pair<QColor, QString>> key = {{routeColour, QStringLiteral("route")}};
    const QColor colours[] = {QColor(QRgb(0x1F77B4)), QColor(QRgb(0x2CA02C)),
                              QColor(QRgb(0xFF7F0E)), QColor(QRgb(0x9467BD))};
    for (std::size_t c = 0; c < crossings.size(); ++c) {
        draw(*crossings[c].first, colours[c % 4], 1.5);
        key.emplace_back(colours[c % 4], crossings[c].second);
    }
    DrawKey(p, QPointF(640, 50), key);
    return image;
}

} // namespace

QImage FlightPlot(const TEvaluation& e, const TArrayPoint& route) {
    return CrossingsPlot(QStringLiteral("One crossing with wind, probe point against the route"),
                         route,
                         {{&e.Inertial.FirstCrossing, QStringLiteral("inertial")},
                          {&e.Terrain.FirstCrossing, QStringLiteral("terrain ref.")}});
}

QImage NavigationPlot(const TNavigationEvaluation& e, const TArrayPoint& route) {
    std::vector<std::pair<const std::vector<TPoint>*, QString>> crossings;
    for (const TNavigationRow& row : e.Flights) {
        if (row.NoiseCells == 0) {
            crossings.emplace_back(
                &row.FirstCrossing,
                QString::fromUtf8(NavMethodName(row.Method).data(),
                                  static_cast<qsizetype>(NavMethodName(row.Method).size())));
        }
    }
    return CrossingsPlot(
        QStringLiteral("One crossing with wind, steered by each fix method's estimate"), route,
        crossings);
}
