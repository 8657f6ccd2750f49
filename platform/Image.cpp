/*
 * Keeps a picture in two forms: FBitmap, the pixels as loaded, and FPixmap, the version painted on
 * screen. A new bitmap or a change of transparency rebuilds the second from the first, so those
 * calls may come in either order. Pixel reads use FBitmap and are therefore unaffected by
 * stretching or transparency.
 */
#include "platform/Image.h"

#include "platform/BitmapImage.h"
#include "platform/MapFiles.h"
#include "platform/core/BitmapFile.h"
#include "platform/core/Errors.h"

#include <QBitmap>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

// Registered as non-windowed, so it lies below group boxes and buttons.
TImage::TImage(QWidget* owner) : QWidget(owner), TControl(*this, false) {}

void TImage::LoadFromFile(const std::string& path) {
    if (!path.starts_with(":/")) {
        try {
            SetBitmap(ToQImage(LoadBitmapFile(path)));
        } catch (const EPictureOpenError& e) {
            // A picture the program reads from a folder: say where it looked and what to do.
            throw EInOutError(MissingPictureMessage(path, e.Why()));
        }
        return;
    }
    // Pictures built into the program.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EInOutError("Cannot open picture \"" + path +
                          "\": " + file.errorString().toStdString());
    }
    const QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    SetBitmap(ToQImage(DecodeBitmapFile({bytes, static_cast<std::size_t>(data.size())}, path)));
}

void TImage::SetBitmap(const QImage& bitmap) {
    // This format has no alpha, so pixel reads and the transparency key work on opaque colours.
    FBitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    RebuildPixmap();
}

int32_t TImage::Pixel(int x, int y) const {
    return PicturePixel(FBitmap, x, y);
}

void TImage::SetStretch(bool stretch) {
    FStretch = stretch;
    update();
}

void TImage::SetTransparent(bool transparent) {
    FTransparent = transparent;
    RebuildPixmap();
}

void TImage::RebuildPixmap() {
    // Starting again from FBitmap drops an earlier mask, so switching transparency off brings back
    // the hidden pixels.
    FPixmap = QPixmap::fromImage(FBitmap);
    if (FTransparent && !FBitmap.isNull()) {
        // Row 0 is the top: in a 100 x 100 bitmap the key is pixel (0, 99).
        const QRgb key = FBitmap.pixel(0, FBitmap.height() - 1);
        FPixmap.setMask(QBitmap::fromImage(FBitmap.createMaskFromColor(key, Qt::MaskInColor)));
    }
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (FPixmap.isNull()) {
        return;
    }
    QPainter painter(this);
    if (FStretch) {
        painter.drawPixmap(rect(), FPixmap);
    } else {
        painter.drawPixmap(0, 0, FPixmap);
    }
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // An ignored press would travel on to the parent widget and could reach the form's
    // OnMouseDown.
    event->accept();
}
