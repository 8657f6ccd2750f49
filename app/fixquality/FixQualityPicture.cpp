/*
 * Turns the terrain code's colour values and pixel buffers into Qt colours and images, so that the
 * legend and the picture draw on the same colour definitions.
 */
#include "app/fixquality/FixQualityPicture.h"

#include "platform/RgbImage.h"
#include "terrain/FixQualityColours.h"

QColor FixClassColour(TFixClass fix) {
    return QColor(QRgb(FixClassRgb(fix)));
}

QColor NoProbeColour() {
    return QColor(QRgb(OffProbeRgb));
}

QColor OutlineColour() {
    return QColor(QRgb(TerrainRgb));
}

QImage FixQualityPicture(const TMapFixQuality& quality, const TRaster& raster, int scale,
                         TJobStop* stop) {
    const TRgbPicture rgb = FixQualityPixels(quality, raster, MapPixels, scale, stop);
    return RgbImage(rgb.Pixels, rgb.Side);
}
