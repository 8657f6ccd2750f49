// Picture control: shows a bitmap, answers per-pixel colour reads, can draw transparently.
#pragma once

#include "platform/Colors.h"
#include "platform/Control.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string>

// Colour value of a read outside the bitmap: all 32 bits set.
constexpr int32_t clInvalidPixel = -1;

class TImage : public QWidget, public TControl {
  public:
    explicit TImage(QWidget* owner = nullptr);

    // Loads a BMP file (or a ":/" resource); raises EInOutError naming the file and the reason:
    // not a regular file, not a valid bitmap, too large, pixel data ending early. A file that
    // cannot be opened is named with the folder it was looked for in and how to provide one.
    void LoadFromFile(const std::string& path);
    void SetBitmap(const QImage& bitmap);
    const QImage& Bitmap() const { return FBitmap; }

    // The colour of bitmap pixel (x, y) as 0x00BBGGRR, or clInvalidPixel outside the bitmap.
    int32_t Pixel(int x, int y) const;

    // Stretched pictures fill the control; others are drawn at their own size from the top-left
    // corner and cut off outside the control.
    void SetStretch(bool stretch);
    // Transparent pictures leave out every pixel of the bottom-left pixel's colour.
    void SetTransparent(bool transparent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on a picture belongs to it, never to the window underneath.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void RebuildPixmap();

    QImage FBitmap;
    QPixmap FPixmap;
    bool FStretch = false;
    bool FTransparent = false;
};
