// Child controls of a window: windowed controls stand above non-windowed ones on the screen,
// whatever the order in which they were given the parent.
#include "platform/Control.h"
#include "platform/Image.h"
#include "platform/StdCtrls.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A picture control filled with one colour.
void Fill(TImage& picture, QRgb colour) {
    QImage bitmap(picture.Width(), picture.Height(), QImage::Format_RGB32);
    bitmap.fill(colour);
    picture.SetBitmap(bitmap);
}

} // namespace

TEST(Control, PictureGivenTheParentAfterAGroupBoxStaysUnderIt) {
    QWidget host;
    host.resize(200, 200);
    TWinControl parent(host);

    TImage before;
    before.SetBounds(0, 0, 100, 100);
    Fill(before, qRgb(255, 0, 0));
    before.SetParent(&parent);

    TGroupBox box;
    box.SetBounds(50, 50, 100, 100);
    QPalette p = box.palette();
    p.setColor(QPalette::Window, QColor(0, 0, 255));
    box.setPalette(p);
    box.SetParent(&parent);

    TImage after;
    after.SetBounds(100, 100, 100, 100);
    Fill(after, qRgb(0, 255, 0));
    after.SetParent(&parent);

    const QImage shot = host.grab().toImage();
    // Inside the box, away from its frame: the box's own colour over both pictures.
    EXPECT_EQ(shot.pixel(75, 90), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(120, 130), qRgb(0, 0, 255));
    // Outside the box the pictures show, the later one above the earlier one.
    EXPECT_EQ(shot.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(180, 180), qRgb(0, 255, 0));

    // The list keeps the non-windowed controls first, each kind in the order given.
    ASSERT_EQ(parent.ControlCount(), 3);
    EXPECT_EQ(parent.Controls(0), &before);
    EXPECT_EQ(parent.Controls(1), &after);
    EXPECT_EQ(parent.Controls(2), &box);
}
