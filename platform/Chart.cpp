/*
 * Ties line series to one shared pair of value axes and places the plot by its own arithmetic. A
 * change in a series reaches Rescale through OnChange; it walks the points of every series, sets
 * the axes that are still automatic and, after setting the left one, calls LayoutPlot to measure
 * the labels again. A resize leads to LayoutPlot too. The left axis' tick values serve both that
 * measuring and the inner ticks painted in drawForeground, so the two agree on where labels stand.
 */
#include "platform/Chart.h"

#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace {

// Room the chart library leaves between an axis line and its labels: its outer ticks and a gap.
constexpr int kLabelRoom = 8;

QValueAxis& NewAxis(QChart& chart, Qt::Alignment side) {
    auto* axis = new QValueAxis();
    chart.addAxis(axis, side); // the chart owns it from here
    axis->setLinePen(QPen(QColor(Qt::black), 1));
    QPen grid(ToQColor(0x00808080));
    grid.setStyle(Qt::DotLine);
    axis->setGridLinePen(grid);
    axis->setShadesVisible(false);
    axis->setTitleText(QString());
    axis->setLabelFormat(QStringLiteral("%g"));
    return *axis;
}

// An axis over a single value still needs some width.
void SetSpan(QValueAxis& axis, double low, double high) {
    // A single value of 5 gives the range 4 to 6.
    if (low == high) {
        low -= 1;
        high += 1;
    }
    axis.setRange(low, high);
}

} // namespace

void TChartAxis::SetMinMax(double minimum, double maximum) {
    // From here on Rescale passes over this axis, so new points no longer move its range.
    FAutomatic = false;
    FAxis.setRange(minimum, maximum);
}

double TChartAxis::Minimum() const {
    return FAxis.min();
}

double TChartAxis::Maximum() const {
    return FAxis.max();
}

void TChartAxis::SetLabelsFont(const QFont& font, TColor color) {
    FAxis.setLabelsFont(font);
    FAxis.setLabelsColor(ToQColor(color));
}

void TChartAxis::SetAxisColor(TColor color) {
    FAxis.setLinePen(QPen(ToQColor(color), 1));
}

void TChartAxis::SetInnerTicks(bool visible, TColor color) {
    FInnerTicks = visible;
    FInnerTicksColor = color;
}

std::vector<double> TChartAxis::TickValues() const {
    std::vector<double> values;
    const int count = FAxis.tickCount();
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Both ends are ticks, so count ticks make count - 1 steps: 0 to 10 with 5 ticks gives 0,
        // 2.5, 5, 7.5 and 10.
        values.push_back(FAxis.min() + (FAxis.max() - FAxis.min()) * i / (count - 1));
    }
    return values;
}

void TChartAxis::SetTitleFont(const QFont& font, TColor color) {
    FAxis.setTitleFont(font);
    FAxis.setTitleBrush(ToQColor(color));
}

// The QChartView base is built before the members, so chart() already exists when the axes are
// added to it.
TChart::TChart(QWidget* owner)
    : QChartView(owner), TControl(*this, true), FLeftAxis(NewAxis(*chart(), Qt::AlignLeft)),
      FBottomAxis(NewAxis(*chart(), Qt::AlignBottom)) {
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);
    QChart& c = *chart();
    c.setTitle(QString());
    c.legend()->hide();
    c.setDropShadowEnabled(false);
    c.setBackgroundRoundness(0);
    c.setMargins(QMargins());
    c.layout()->setContentsMargins(0, 0, 0, 0);
    c.setPlotAreaBackgroundVisible(true);
}

void TChart::SetColor(TColor color) {
    chart()->setBackgroundBrush(ToQColor(color));
    chart()->setBackgroundPen(Qt::NoPen);
    setBackgroundBrush(ToQColor(color));
}

void TChart::SetBackColor(TColor color) {
    chart()->setPlotAreaBackgroundBrush(ToQColor(color));
    chart()->setPlotAreaBackgroundPen(Qt::NoPen);
}

TFastLineSeries& TChart::AddSeries() {
    auto* series = new TFastLineSeries(this);
    FSeries.push_back(series);
    QLineSeries* line = series->Line();
    // The series must be in the chart before an axis can be attached to it; NewAxis has already
    // added both axes.
    chart()->addSeries(line);
    line->attachAxis(&FBottomAxis.Axis());
    line->attachAxis(&FLeftAxis.Axis());
    series->OnChange = [this] { Rescale(); };
    return *series;
}

void TChart::Rescale() {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    double lowX = kNone, highX = -kNone, lowY = kNone, highY = -kNone;
    for (const TFastLineSeries* series : FSeries) {
        if (series->Count() == 0) {
            continue;
        }
        // Only the first and last x are looked at, which relies on points running in ascending x;
        // y can turn anywhere, so every value is compared.
        lowX = std::min(lowX, series->FirstX());
        highX = std::max(highX, series->LastX());
        for (int i = 0; i < series->Count(); ++i) {
            lowY = std::min(lowY, series->YValue(i));
            highY = std::max(highY, series->YValue(i));
        }
    }
    // With every series empty the bounds keep their starting infinities, low above high.
    if (lowX > highX) {
        return; // no points: the axes stay as they are
    }
    if (FBottomAxis.Automatic()) {
        SetSpan(FBottomAxis.Axis(), lowX, highX);
    }
    if (FLeftAxis.Automatic()) {
        SetSpan(FLeftAxis.Axis(), lowY, highY);
        LayoutPlot(); // the left labels may have changed width
    }
}

void TChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    LayoutPlot();
}

void TChart::LayoutPlot() {
    const QValueAxis& left = FLeftAxis.Axis();
    const QFontMetrics leftLabels(left.labelsFont());
    int labelWidth = 0;
    for (double value : FLeftAxis.TickValues()) {
        // Formats with the axis' own label format, so the width measured is that of the text
        // shown.
        const QString text = QString::asprintf(left.labelFormat().toLatin1().constData(), value);
        labelWidth = std::max(labelWidth, leftLabels.horizontalAdvance(text));
    }
    const int top = leftLabels.height() / 2 + 1; // the top label fits above the plot
    // With a chart 200 high and both fonts 13 high, bottom is 200 - 13 - 8 = 179 and top is 13 / 2
    // + 1 = 7, which leaves a plot 172 high.
    const int bottom =
        height() - QFontMetrics(FBottomAxis.Axis().labelsFont()).height() - kLabelRoom;
    const int plotLeft = labelWidth + kLabelRoom;
    // A chart smaller than its labels still gets a plot one pixel wide and high, never a negative
    // size.
    chart()->setPlotArea(
        QRectF(plotLeft, top, std::max(width() - plotLeft, 1), std::max(bottom - top, 1)));
}

void TChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (!FLeftAxis.InnerTicksVisible()) {
        return;
    }
    const QRectF plot = chart()->plotArea();
    const double low = FLeftAxis.Minimum();
    const double high = FLeftAxis.Maximum();
    // Keeps the division by high - low below from meeting zero; a NaN bound ends here too.
    if (!(high > low)) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(ToQColor(FLeftAxis.InnerTicksColor()), 1));
    // The axis line lies on the column left of the plot; the ticks start right of it, on the
    // rows of the grid lines, which fall where the value's place is cut to a whole pixel.
    const int x = static_cast<int>(plot.left());
    for (double value : FLeftAxis.TickValues()) {
        // Rows count downwards, so the distance is taken from high: for 7.5 on an axis from 0 to
        // 10, with the plot's top at 7 and height 172, y is 7 + 0.25 * 172 = 50.
        const int y = static_cast<int>(plot.top() + (high - value) / (high - low) * plot.height());
        // Both end points are drawn, hence the - 1: a length of 4 covers columns x to x + 3.
        painter->drawLine(x, y, x + kInnerTickLength - 1, y);
    }
    painter->restore();
}
