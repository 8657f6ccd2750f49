// The Stanford diagram of the integrity scenarios (declared in Pictures.h): the steps over a map,
// accepted or refused, against the alert limit at the navigator's integrity risk; their bins as
// points shaded by how many steps they hold, the regions shaded and named in plain words beside
// the terms of the field, with their counts.
#include "tools/eval/ChartImage.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/Pictures.h"
#include "tools/eval/Shares.h"
#include "tools/eval/StanfordTally.h"

#include <QAreaSeries>
#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>

#include <cmath>
#include <optional>

namespace {

constexpr double Floor = 0.1;     // px: errors and radii below it (such as 0) are drawn there
constexpr int BinsPerDecade = 12; // on each axis
// The axes reach this factor beyond the floor and the top, so that points drawn there show
// whole.
constexpr double Margin = 1.5;
QLogValueAxis* AddLogAxis(QChart& chart, Qt::Alignment side, const QString& title, double low,
                          double high) {
    auto* axis = new QLogValueAxis(&chart);
    axis->setBase(10);
    axis->setRange(low, high);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setMinorTickCount(8);
    axis->setTitleText(title);
    chart.addAxis(axis, side); // the chart owns it
    return axis;
}

QColor RegionColour(TStanfordRegion region) {
    switch (region) {
    case TStanfordRegion::Normal:
        return QColor(QRgb(0xE3F2E1));
    case TStanfordRegion::Misleading:
        return QColor(QRgb(0xFFEBC7));
    case TStanfordRegion::Hazardous:
        return QColor(QRgb(0xF9CFCF));
    case TStanfordRegion::Unavailable:
        return QColor(QRgb(0xECECEC));
    case TStanfordRegion::MisleadingUnavailable:
        return QColor(QRgb(0xEBDDF0));
    }
    return Qt::white;
}

// A region shaded between two boundaries over x, lower and upper, and the corners its label
// is centred in.
struct TRegionShape {
    TStanfordRegion Region;
    QList<QPointF> Lower;
    QList<QPointF> Upper;
    QList<QPointF> Corners;
};

void ShadeRegion(QChart& chart, const TRegionShape& shape) {
    auto* area = new QAreaSeries(&chart);
    auto* lower = new QLineSeries(area);
    auto* upper = new QLineSeries(area);
    lower->append(shape.Lower);
    upper->append(shape.Upper);
    area->setLowerSeries(lower);
    area->setUpperSeries(upper);
    QColor colour = RegionColour(shape.Region);
    colour.setAlpha(150); // the grid shows through
    area->setBrush(colour);
    area->setPen(Qt::NoPen);
    AddSeries(chart, area);
    chart.legend()->markers(area).front()->setVisible(false);
}

// Every occupied bin as a point, one series per power of ten of the steps it holds, darker as
// they hold more: a sequential palette whose lightness falls step by step (readable without
// telling hues apart), each point ringed in grey so that the lightest shows on light ground.
void AddBins(QChart& chart, const std::vector<TStanfordBin>& bins) {
    const QColor shades[] = {QColor(QRgb(0xFDE725)), QColor(QRgb(0x7AD151)),
                             QColor(QRgb(0x22A884)), QColor(QRgb(0x2A788E)),
                             QColor(QRgb(0x414487)), QColor(QRgb(0x440154))};
    std::vector<QList<QPointF>> byDecade;
    for (const TStanfordBin& bin : bins) {
        std::size_t decade = 0;
        for (int64_t steps = bin.Steps; steps >= 10; steps /= 10) {
            ++decade;
        }
        if (decade >= byDecade.size()) {
            byDecade.resize(decade + 1);
        }
        byDecade[decade].append(QPointF(bin.Error, bin.Radius));
    }
    int64_t low = 1;
    for (std::size_t decade = 0; decade < byDecade.size(); ++decade, low *= 10) {
        if (byDecade[decade].empty()) {
            continue;
        }
        auto* series = new QScatterSeries(&chart);
        series->setName(QStringLiteral("%L1-%L2 steps").arg(low).arg(10 * low - 1));
        series->append(byDecade[decade]);
        series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        series->setMarkerSize(8);
        series->setColor(shades[std::min(decade, std::size(shades) - 1)]);
        series->setBorderColor(QColor(QRgb(0x606060)));
        AddSeries(chart, series);
    }
}

// What a region means, in plain words first and the term of the field after them.
QString RegionWords(TStanfordRegion region) {
    switch (region) {
    case TStanfordRegion::Normal:
        return QStringLiteral("accepted, and the\nradius covers\nthe error");
    case TStanfordRegion::Misleading:
        return QStringLiteral("accepted; the error\nbeyond the radius,\nwithin the limit");
    case TStanfordRegion::Hazardous:
        return QStringLiteral("accepted, yet wrong beyond the limit:\nwrong and not flagged");
    case TStanfordRegion::Unavailable:
        return QStringLiteral("refused: the radius beyond the limit");
    case TStanfordRegion::MisleadingUnavailable:
        return QStringLiteral("refused, and the error\nbeyond even the radius");
    }
    return {};
}

// Where a label sits best within a region drawn with these corners (pixels): a triangle's
// incentre, farthest from its three sides; otherwise the corners' mean.
QPointF LabelCentre(const QList<QPointF>& corners) {
    if (corners.size() != 3) {
        QPointF sum;
        for (const QPointF& corner : corners) {
            sum += corner;
        }
        return sum / static_cast<double>(corners.size());
    }
    const auto side = [&](int i) { // the length of the side opposite corner i
        const QPointF d = corners[(i + 1) % 3] - corners[(i + 2) % 3];
        return std::hypot(d.x(), d.y());
    };
    const double a = side(0);
    const double b = side(1);
    const double c = side(2);
    return (a * corners[0] + b * corners[1] + c * corners[2]) / (a + b + c);
}

// The region's name, count and share of all steps, centred within its corners (values).
void LabelRegion(QChart& chart, const TStanfordTally& tally, TStanfordRegion region,
                 const QList<QPointF>& corners) {
    const int64_t count = tally.Count(region);
    const double percent = PercentOf(count, tally.Total());
    // One decimal, or as many as show the first digit of a small share that is not none.
    int decimals = 1;
    while (percent > 0 && percent < std::pow(10.0, -decimals) && decimals < 6) {
        ++decimals;
    }
    auto* box = new QGraphicsRectItem(&chart);
    auto* text = new QGraphicsSimpleTextItem(QStringLiteral("%1\n(%2)\n%L3 (%4 %)")
                                                 .arg(RegionWords(region))
                                                 .arg(QString::fromUtf8(StanfordRegionName(region)))
                                                 .arg(count)
                                                 .arg(percent, 0, 'f', decimals),
                                             box);
    QFont font = text->font();
    font.setPixelSize(11);
    font.setBold(region == TStanfordRegion::Hazardous || region == TStanfordRegion::Misleading);
    text->setFont(font);
    const QRectF bounds = text->boundingRect().adjusted(-3, -1, 3, 1);
    box->setRect(bounds);
    box->setBrush(QColor(255, 255, 255, 200));
    box->setPen(Qt::NoPen);
    QList<QPointF> pixels;
    for (const QPointF& corner : corners) {
        pixels.append(chart.mapToPosition(corner));
    }
    box->setPos(LabelCentre(pixels) - bounds.center());
    box->setZValue(10); // above the points
}

} // namespace

QImage StanfordDiagram(const std::vector<TIntegrityRow>& rows) {
    const TStanfordTally tally = StanfordTally(rows, AlertLimit, Floor, BinsPerDecade);
    const double top = tally.Top;
    const double limit = AlertLimit;
    const std::optional<double> risk = RunIntegrityRisk(rows);
    const QString atRisk = risk ? QStringLiteral(" at the integrity risk %1")
                                      .arg(QString::fromStdString(Scientific(*risk)))
                                : QString();
    std::unique_ptr<QChart> chart =
        NewChart(QStringLiteral("Stanford diagram of %L1 steps over a map: the error against "
                                "the protection radius%2")
                     .arg(tally.Total())
                     .arg(atRisk),
                 Qt::AlignRight);
    const double low = Floor / Margin;
    const double high = top * Margin;
    AddLogAxis(*chart, Qt::AlignBottom,
               QStringLiteral("error: distance of the navigator's estimate from the truth, px"),
               low, high);
    AddLogAxis(*chart, Qt::AlignLeft,
               QStringLiteral("protection radius the navigator stated%1, px").arg(atRisk), low,
               high);
    const QString rule =
        risk ? QStringLiteral("Accepted: over a map with a protection radius at the navigator's "
                              "integrity risk of %1 within the %2 px alert limit.")
                   .arg(QString::fromStdString(Scientific(*risk)))
                   .arg(limit)
             : QStringLiteral("Accepted: a protection radius within the %1 px alert limit.")
                   .arg(limit);
    const QString note = QStringLiteral("%1\nLog axes: an error or radius below %2 px (such as 0) "
                                        "is drawn at %2 px, an endless radius at %L3 px.\nA "
                                        "point stands for the steps in a small cell around it.")
                             .arg(rule)
                             .arg(Floor)
                             .arg(top);

    const QPointF corner(limit, limit);
    const TRegionShape shapes[] = {
        {TStanfordRegion::Normal,
         {{low, low}, corner},
         {{low, limit}, corner},
         {{low, low}, {low, limit}, corner}},
        {TStanfordRegion::Misleading,
         {{low, low}, {limit, low}},
         {{low, low}, corner},
         {{low, low}, {limit, low}, corner}},
        {TStanfordRegion::Hazardous,
         {{limit, low}, {high, low}},
         {corner, {high, limit}},
         {{limit, low}, {high, low}, {high, limit}, corner}},
        {TStanfordRegion::Unavailable,
         {{low, limit}, corner, {high, high}},
         {{low, high}, {limit, high}, {high, high}},
         {{low, limit}, {low, high}, {high, high}}}, // its wide part: a label fits there
        {TStanfordRegion::MisleadingUnavailable,
         {corner, {high, limit}},
         {corner, {high, high}},
         {corner, {high, limit}, {high, high}}},
    };
    for (const TRegionShape& shape : shapes) {
        ShadeRegion(*chart, shape);
    }
    AddBins(*chart, tally.Bins);
    const QColor limitColour(QRgb(0xC0392B));
    AddLine(*chart, QStringLiteral("alert limit, %1 px\n(both lines)").arg(limit),
            {{limit, low}, {limit, high}}, limitColour, 2);
    QLineSeries* across = AddLine(*chart, QString(), {{low, limit}, {high, limit}}, limitColour, 2);
    chart->legend()->markers(across).front()->setVisible(false);
    AddLine(*chart, QStringLiteral("error = radius"), {{low, low}, {high, high}},
            QColor(QRgb(0x555555)), 1.5, Qt::DashLine);

    return ChartImage(
        std::move(chart), StanfordDiagramSize, StanfordPlotArea, [&](QChart& laidOut) {
            auto* noteText = new QGraphicsSimpleTextItem(note, &laidOut);
            noteText->setPos(laidOut.plotArea().left(), laidOut.plotArea().bottom() + 56);
            for (const TRegionShape& shape : shapes) {
                LabelRegion(laidOut, tally, shape.Region, shape.Corners);
            }
        });
}
