// A form's drawing surface outside repaints. What is drawn goes to an overlay that lies above
// the map pictures and below the craft and the panel; the next full repaint of the form clears
// it. The pen's settings are kept between drawings.
#pragma once

#include "platform/Colors.h"
#include "platform/core/Types.h"

#include <QImage>
#include <QWidget>

enum class TPenStyle { psSolid, psDot };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

class TCanvas : public QWidget {
  public:
    explicit TCanvas(QWidget* form);

    TPen Pen;

    // One polyline through the points in order, with the current pen. A dotted pen draws
    // square dots as wide as the pen, one every two pen widths along the whole polyline,
    // starting with a dot on the first point.
    void Polyline(const TArrayPoint& points);
    // The same, with a dotted pen's dots running on from an earlier polyline: dotPhase is the
    // length from the first point to the first dot and comes back as the length from the last
    // point to the next one (see DotCentres). Start a row of dots with 0.
    void Polyline(const TArrayPoint& points, double& dotPhase);
    void Clear();
    // Covers the form's client area; the drawing made so far is kept where it still fits.
    void SetSize(QSize size);
    const QImage& Surface() const { return FSurface; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage FSurface;
};
