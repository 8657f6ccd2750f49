/*
 * Paints one map's fix quality as a square image, each map pixel becoming a block of scale by
 * scale image pixels. The ground is white, probed cells are filled with the colour of their class,
 * and the terrain is drawn last because the fills would cover it.
 */
#include "app/FixQualityPicture.h"

#include <QPainter>

namespace {
constexpr int MapPixels = 100;

// Takes map coordinates, shifts them past the raster's margin and passes the row first. Points off
// the map count as empty, so neighbours can be asked for at the edges without a check.
bool Terrain(const TRaster& raster, int x, int y) {
    if (x < 0 || y < 0 || x >= MapPixels || y >= MapPixels) {
        return false;
    }
    return raster.At(y + RasterMargin, x + RasterMargin) != 0;
}
} // namespace

QColor FixClassColour(TFixClass fix) {
    return QColor(QRgb(FixClassRgb(fix)));
}

QColor NoProbeColour() {
    return {0xFF, 0xFF, 0xFF};
}

QColor OutlineColour() {
    return {0x00, 0x00, 0x00};
}

QImage FixQualityPicture(const TMapFixQuality& quality, const TRaster& raster, int scale) {
    QImage picture(MapPixels * scale, MapPixels * scale, QImage::Format_RGB32);
    picture.fill(NoProbeColour());
    QPainter painter(&picture);
    // Cells outside this range have no figures and keep the ground colour.
    for (int x = FirstProbe; x <= LastProbe; ++x) {
        for (int y = FirstProbe; y <= LastProbe; ++y) {
            painter.fillRect(x * scale, y * scale, scale, scale,
                             FixClassColour(quality.At(x, y).Class));
        }
    }
    // Terrain pixels as one-pixel lines through the cell centres, joined to their terrain
    // neighbours, so that most of every cell keeps its colour.
    painter.setPen(QPen(OutlineColour(), 1));
    // Integer halves round down: at scale 4, cell 3 starts at 12 and has its centre at 14; at
    // scale 1 the centre is the cell itself.
    const auto centre = [scale](int v) { return v * scale + scale / 2; };
    for (int y = 0; y < MapPixels; ++y) {
        for (int x = 0; x < MapPixels; ++x) {
            if (!Terrain(raster, x, y)) {
                continue;
            }
            painter.drawPoint(centre(x), centre(y));
            // Four of the eight directions are enough: the opposite four are drawn when the loop
            // stands on the neighbour, so each pair is joined once.
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}}) {
                if (Terrain(raster, x + dx, y + dy)) {
                    painter.drawLine(centre(x), centre(y), centre(x + dx), centre(y + dy));
                }
            }
        }
    }
    return picture;
}
