/*
 * Keeps points in X order and hands the whole list to a Qt line series after each change. Add,
 * Clear and Delete alter the list first and then call Changed, which refreshes the line. The line
 * can be destroyed by a chart that owns it, so the guarded pointer is tested before each use here.
 */
#include "platform/Series.h"

#include "platform/core/Errors.h"

#include <QLineSeries>
#include <QPen>

#include <algorithm>

TFastLineSeries::TFastLineSeries(QObject* owner) : QObject(owner), FLine(new QLineSeries(this)) {
    ApplyPen();
}

TFastLineSeries::~TFastLineSeries() = default;

int TFastLineSeries::Add(double x, double y, const std::string& label, TColor color) {
    // With X values 1, 2, 2, 5, adding 2 finds the 5, so the new point gets index 3, behind its
    // equals.
    const auto at =
        std::upper_bound(FPoints.begin(), FPoints.end(), x,
                         [](double value, const TSeriesPoint& p) { return value < p.X; });
    const auto inserted = FPoints.insert(at, TSeriesPoint{x, y, label, color});
    Changed();
    return static_cast<int>(inserted - FPoints.begin());
}

void TFastLineSeries::Clear() {
    FPoints.clear();
    Changed();
}

void TFastLineSeries::Delete(int index) {
    CheckIndex(index);
    FPoints.erase(FPoints.begin() + index);
    Changed();
}

const TSeriesPoint& TFastLineSeries::Point(int index) const {
    CheckIndex(index);
    return FPoints[static_cast<std::size_t>(index)];
}

void TFastLineSeries::CheckIndex(int index) const {
    CheckListIndex(index, Count());
}

void TFastLineSeries::SetSeriesColor(TColor color) {
    FColor = color;
    ApplyPen();
}

void TFastLineSeries::SetLineWidth(int width) {
    FLineWidth = width;
    ApplyPen();
}

void TFastLineSeries::SetPointerVisible(bool visible) {
    if (FLine != nullptr) {
        FLine->setPointsVisible(visible);
    }
}

void TFastLineSeries::Changed() {
    if (FLine != nullptr) {
        QList<QPointF> points;
        points.reserve(Count());
        for (const TSeriesPoint& p : FPoints) {
            points.append(QPointF(p.X, p.Y));
        }
        FLine->replace(points);
    }
    // Runs last, so that a handler finds the new points in the list and in the line.
    if (OnChange) {
        OnChange();
    }
}

void TFastLineSeries::ApplyPen() {
    if (FLine == nullptr) {
        return;
    }
    QPen pen(ToQColor(FColor));
    pen.setWidth(FLineWidth);
    FLine->setPen(pen);
}
