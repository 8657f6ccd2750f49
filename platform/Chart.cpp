#include "platform/Chart.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace {

QValueAxis& NewAxis(QChart& chart, Qt::Alignment side) {
    auto* axis = new QValueAxis();
    chart.addAxis(axis, side); // the chart owns it from here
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
    if (low == high) {
        low -= 1;
        high += 1;
    }
    axis.setRange(low, high);
}

} // namespace

void TChartAxis::SetMinMax(double minimum, double maximum) {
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
    FAxis.setLinePenColor(ToQColor(color));
}

void TChartAxis::SetTitleFont(const QFont& font, TColor color) {
    FAxis.setTitleFont(font);
    FAxis.setTitleBrush(ToQColor(color));
}

TChart::TChart(QWidget* owner)
    : QChartView(owner), TControl(*this, true), FLeftAxis(NewAxis(*chart(), Qt::AlignLeft)),
      FBottomAxis(NewAxis(*chart(), Qt::AlignBottom)) {
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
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
        lowX = std::min(lowX, series->FirstX());
        highX = std::max(highX, series->LastX());
        for (int i = 0; i < series->Count(); ++i) {
            lowY = std::min(lowY, series->YValue(i));
            highY = std::max(highY, series->YValue(i));
        }
    }
    if (lowX > highX) {
        return; // no points: the axes stay as they are
    }
    if (FBottomAxis.Automatic()) {
        SetSpan(FBottomAxis.Axis(), lowX, highX);
    }
    if (FLeftAxis.Automatic()) {
        SetSpan(FLeftAxis.Axis(), lowY, highY);
    }
}
