// Fast line series: a list of points kept in ascending X order, drawn as one line by a Qt
// Charts series that is refreshed after every change.
#pragma once

#include "platform/Colors.h"

#include <QLineSeries>
#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

// Stands for the series' own colour where a point's colour is asked for.
constexpr TColor clSeriesColor = 0x20000000;

struct TSeriesPoint {
    double X = 0;
    double Y = 0;
    std::string Label;
    TColor Color = clSeriesColor;
};

class TFastLineSeries : public QObject {
  public:
    explicit TFastLineSeries(QObject* owner = nullptr);
    ~TFastLineSeries() override;
    TFastLineSeries(const TFastLineSeries&) = delete;
    TFastLineSeries& operator=(const TFastLineSeries&) = delete;

    // Inserts the point right behind the last point whose X is not greater than x (at the front
    // when every X is greater) and returns its index.
    int Add(double x, double y, const std::string& label = {}, TColor color = clSeriesColor);
    void Clear();
    // Raises EListError when index names no point.
    void Delete(int index);

    int Count() const { return static_cast<int>(FPoints.size()); }
    // Raise EListError when index names no point (for FirstX and LastX: when there is none).
    const TSeriesPoint& Point(int index) const;
    double XValue(int index) const { return Point(index).X; }
    double YValue(int index) const { return Point(index).Y; }
    double FirstX() const { return XValue(0); }
    double LastX() const { return XValue(Count() - 1); }

    TColor SeriesColor() const { return FColor; }
    void SetSeriesColor(TColor color);
    void SetLineWidth(int width);
    void SetPointerVisible(bool visible);

    // The Qt series that draws the points; a chart takes it over when the series is added.
    QLineSeries* Line() const { return FLine; }

    // Fired after every change of the points; the chart rescales its automatic axes here.
    std::function<void()> OnChange;

  private:
    void CheckIndex(int index) const;
    void Changed();
    void ApplyPen();

    std::vector<TSeriesPoint> FPoints;
    TColor FColor = clRed;
    int FLineWidth = 1;
    // Owned by this object until a chart adopts it, then by the chart.
    QPointer<QLineSeries> FLine;
};
