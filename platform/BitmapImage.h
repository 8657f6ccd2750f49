// Decoded bitmaps as Qt images.
#pragma once

#include "platform/core/BmpDecoder.h"

#include <QImage>

// An opaque 32-bit image holding exactly the decoded pixels.
QImage ToQImage(const TBitmapPixels& bitmap);
