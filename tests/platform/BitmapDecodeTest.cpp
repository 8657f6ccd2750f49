// The program's BMP decoding against Qt's own reader: every valid kind gives the same pixels.
#include "BmpCases.h"
#include "platform/BitmapImage.h"
#include "platform/core/BmpDecoder.h"
#include "platform/core/Errors.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// Gives the reference picture. Converting to RGB32 puts palette and other source formats on common
// ground for comparison. Bytes that Qt cannot load give a null image, which the caller has to
// check for.
QImage QtDecoded(const bmp::TBytes& bytes) {
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    return image.convertToFormat(QImage::Format_RGB32);
}
} // namespace

TEST(BitmapDecode, EveryValidKindGivesQtsPixels) {
    for (const bmp::TCase& c : bmp::ValidCases()) {
        SCOPED_TRACE(c.Name);
        const QImage expected = QtDecoded(c.Bytes);
        ASSERT_FALSE(expected.isNull());
        const QImage decoded = ToQImage(DecodeBitmap(c.Bytes));
        // The size must hold before the loops read fixed coordinates up to (6, 4).
        ASSERT_EQ(decoded.size(), QSize(7, 5));
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                EXPECT_EQ(decoded.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(BitmapDecode, TheProgramsOwnPicturesDecodeAsQtDecodesThem) {
    for (const char* name : {CRAFT_BMP, MAP1_BMP}) {
        SCOPED_TRACE(name);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const bmp::TBytes bytes(data.begin(), data.end());
        // Whole images are compared here, so size as well as pixels must agree; a mismatch names
        // the picture but not the pixel.
        EXPECT_EQ(ToQImage(DecodeBitmap(bytes)), QtDecoded(bytes));
    }
}
