// Chart control: one plot with a left and a bottom value axis and fast line series drawn
// against both. No title, legend or bevel, and no margins around the plot.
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

    QValueAxis& Axis() const { return FAxis; }

  private:
    QValueAxis& FAxis;
    bool FAutomatic = true;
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

  private:
    // Sets each automatic axis to the span of the points of every series.
    void Rescale();

    TChartAxis FLeftAxis;
    TChartAxis FBottomAxis;
    std::vector<TFastLineSeries*> FSeries;
};
