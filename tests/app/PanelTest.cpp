// The control panel on screen: it stands above the craft, its caption sits on its frame line,
// and its check boxes take the keyboard focus while its buttons never do.
#include "AppFixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

bool SameImage(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(AppTest, CraftPlacedOverThePanelPassesUnderIt) {
    TEnvironment& env = MakeWindow();
    const QRect panel = env.GroupBox1->geometry();
    const QImage before = env.grab(panel).toImage();
    env.FormMouseDown(TMouseButton::mbLeft, {}, 330, 410);
    ASSERT_EQ(env.Craft->geometry(), QRect(330, 410, 50, 50));
    ASSERT_TRUE(env.Craft->geometry().intersects(panel));
    EXPECT_TRUE(SameImage(env.grab(panel).toImage(), before));
}

TEST_F(AppTest, PanelCaptionSitsOnTheFrameLineAtTheLeft) {
    TEnvironment& env = MakeWindow();
    const QImage box = env.GroupBox1->grab().toImage();
    const QRgb face = box.pixel(box.width() / 2, box.height() / 2);
    // The frame's top line: the first row that differs from the panel's face near the right end,
    // where no caption and no control lies.
    int frameRow = -1;
    for (int y = 0; y < 30 && frameRow < 0; ++y) {
        frameRow = box.pixel(box.width() - 20, y) != face ? y : -1;
    }
    ASSERT_GE(frameRow, 0);
    // The caption's dark text pixels in the top-left corner.
    int left = box.width(), top = box.height(), bottom = -1;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (qGray(box.pixel(x, y)) < 80) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, 0) << "no caption";
    EXPECT_LT(top, frameRow);
    EXPECT_GT(bottom, frameRow);
    EXPECT_LT(left, 20);
    // The line runs left of the caption as well.
    EXPECT_EQ(box.pixel(3, frameRow), box.pixel(box.width() - 20, frameRow));
}

TEST_F(AppTest, TabFocusesWindChkThenTraceChkAndSpaceTogglesTheFocusedOne) {
    TEnvironment& env = MakeWindow();
    env.show();
    env.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&env));
    QWindow* window = env.windowHandle();
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto noButtonFocused = [&] {
        for (QWidget* button : {env.SimpleControlBut, env.TreeControlBut, env.AngleDevBut}) {
            EXPECT_FALSE(button->hasFocus()) << button->objectName().toStdString();
        }
    };
    EXPECT_NE(focused(), env.WindChk);
    EXPECT_NE(focused(), env.TraceChk);
    const QImage unfocused = env.WindChk->grab().toImage();

    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(focused(), env.WindChk);
    noButtonFocused();
    EXPECT_FALSE(SameImage(env.WindChk->grab().toImage(), unfocused)) << "no focus mark";
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(env.WindChk->Checked());
    EXPECT_FALSE(env.TraceChk->Checked());

    // A click on a button leaves the focus where it is.
    QTest::mouseClick(env.TreeControlBut, Qt::LeftButton);
    EXPECT_TRUE(env.TreeControlBut->Down());
    EXPECT_EQ(focused(), env.WindChk);

    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(focused(), env.TraceChk);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(env.TraceChk->Checked());
    EXPECT_TRUE(env.WindChk->Checked());

    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(focused(), env.WindChk);
    noButtonFocused();
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(env.WindChk->Checked());
}
