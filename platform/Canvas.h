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

    // One polyline through the points in order, with the current pen.
    void Polyline(const TArrayPoint& points);
    void Clear();
    // Covers the form's client area; the drawing made so far is kept where it still fits.
    void SetSize(QSize size);
    const QImage& Surface() const { return FSurface; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage FSurface;
};
