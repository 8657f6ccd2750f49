// Chart control: one plot with a left and a bottom value axis and fast line series drawn
// against both. No title, legend or bevel, and no margins around the plot: the plot takes the
// whole chart but for the room of the left axis' labels and of the bottom axis' labels, and
// reaches the chart's right edge. Lines are drawn without smoothing, so a line one pixel wide
// is one pixel wide in its full colour.
#pragma once

#include "platform/Colors.h"
#include "platform/Control.h"
#include "platform/Series.h"

#include <QChartView>
#include <QFont>

#include <vector>

class QValueAxis;

class TChartAxis {
  public:
    explicit TChartAxis(QValueAxis& axis) : FAxis(axis) {}

    // An automatic axis spans the values of the points present; a fixed one keeps its range.
    bool Automatic() const { return FAutomatic; }
    // Fixes the range and turns automatic scaling off.
    void SetMinMax(double minimum, double maximum);
    double Minimum() const;
    double Maximum() const;

    void SetLabelsFont(const QFont& font, TColor color);
    // The axis line and its ticks.
    void SetAxisColor(TColor color);
    void SetTitleFont(const QFont& font, TColor color);
    // Short ticks drawn from the axis line into the plot at every labelled value.
    void SetInnerTicks(bool visible, TColor color);
    bool InnerTicksVisible() const { return FInnerTicks; }
    TColor InnerTicksColor() const { return FInnerTicksColor; }

    QValueAxis& Axis() const { return FAxis; }
    // The labelled values, lowest first.
    std::vector<double> TickValues() const;

  private:
    QValueAxis& FAxis;
    bool FAutomatic = true;
    bool FInnerTicks = false;
    TColor FInnerTicksColor = 0;
};

class TChart : public QChartView, public TControl {
  public:
    explicit TChart(QWidget* owner = nullptr);

    // The colour around the plot and the colour of the plot's back.
    void SetColor(TColor color);
    void SetBackColor(TColor color);

    TChartAxis& LeftAxis() { return FLeftAxis; }
    TChartAxis& BottomAxis() { return FBottomAxis; }

    // A new series owned by the chart and drawn against its left and bottom axes.
    TFastLineSeries& AddSeries();
    int SeriesCount() const { return static_cast<int>(FSeries.size()); }
    TFastLineSeries& Series(int index) const {
        return *FSeries.at(static_cast<std::size_t>(index));
    }

    // Length of the inner ticks in pixels.
    static constexpr int kInnerTickLength = 4;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Draws what the chart library has no setting for: the left axis' inner ticks.
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    // Sets each automatic axis to the span of the points of every series.
    void Rescale();
    // Places the plot: right of the left axis' labels, above the bottom axis' labels, up to
    // the chart's right edge, on whole pixels.
    void LayoutPlot();

    TChartAxis FLeftAxis;
    TChartAxis FBottomAxis;
    std::vector<TFastLineSeries*> FSeries;
};
