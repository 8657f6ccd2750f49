// A form's drawing surface outside repaints. What is drawn goes to an overlay that lies above
// the map pictures and below the craft and the panel; the next full repaint of the form clears
// it. The pen's settings are kept between drawings.
#pragma once

#include "platform/Colors.h"
#include "platform/core/Types.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdint>

enum class TPenStyle { psSolid, psDot };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;

    bool operator==(const TPen&) const = default;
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
    // The same pixels as Polyline(points), for a polyline drawn again and again on top of the
    // rest: it is drawn once into a picture of its own (again when the points, the pen or the
    // size change) and that picture is laid on the surface only where other drawing touched
    // the surface since the last call.
    void PolylineOnTop(const TArrayPoint& points);
    void Clear();
    // How many times the surface was emptied or remade: a drawing made in pieces starts again
    // when this changes.
    uint64_t Clears() const { return FClears; }
    // Covers the form's client area; the drawing made so far is kept where it still fits.
    void SetSize(QSize size);
    const QImage& Surface() const { return FSurface; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Draws onto image with the current pen; returns a rectangle that holds every pixel drawn.
    QRect Draw(QImage& image, const TArrayPoint& points, double& dotPhase) const;
    // Marks area as changed on the surface: repainted on the screen and, if the top polyline
    // lies there, to be covered by it again.
    void Touched(const QRect& area);

    QImage FSurface;
    uint64_t FClears = 0;

    // The polyline kept on top: its points and pen, its picture, and the part of the surface
    // drawn on since the picture was last laid (all of it when it never was).
    struct TTopPolyline {
        TArrayPoint Points;
        TPen Pen;
        QImage Picture;
        QRect Bounds;
    } FTop;
    QRect FTouchedSinceTop;
};
