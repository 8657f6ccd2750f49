// Start-up: the main window as FormCreate leaves it.
#include "AppFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <filesystem>

// Builds the main window under normal and failing conditions and checks the state start-up leaves
// behind. Start-up runs inside MakeWindow, so files are removed or blocked before that call, and
// the errors it reports are read from Messages afterwards. The two failure tests pin its order: a
// missing sprite stops it before 1.txt is written, and a failed 1.txt stops it before a mode is
// pressed or a map index built. The remaining tests drive the finished window through clicks,
// timer handlers and grabs.
TEST_F(AppTest, StartupLeavesInertialModeTheCraftOnTheRouteAndTheDarkWindow) {
    TEnvironment& env = MakeWindow();
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(env.Width(), 564);
    EXPECT_EQ(env.Height(), 566);
    EXPECT_EQ(env.ClientWidth(), 558);
    EXPECT_EQ(env.ClientHeight(), 536);
    EXPECT_EQ(env.windowTitle().toStdString(), "Демонстрационная программа привязки на местности");
    // Colours are stored blue, green, red from the high byte down: here blue 0x66, green 0, red
    // 0x33.
    EXPECT_EQ(env.Color(), 0x00660033u);
    EXPECT_EQ(env.Canvas().Pen.Color, 0x000000FFu);
    EXPECT_EQ(env.Canvas().Pen.Width, 3);
    EXPECT_TRUE(env.SimpleControlBut->Down());
    EXPECT_FALSE(env.TreeControlBut->Down());
    ASSERT_NE(env.Craft, nullptr);
    EXPECT_EQ(env.Craft->Left(), 0);
    // The craft is 50 pixels high, so Top + 25 is its middle, which must lie on the route.
    EXPECT_EQ(env.Craft->Top() + 25, env.Flight().Path()[0].Y);
    EXPECT_EQ(env.Craft->Width(), 50);
    EXPECT_EQ(env.Craft->Height(), 50);
    // One entry per column of the outer width, 0 to 563, not of the 558-pixel client area.
    EXPECT_EQ(env.Flight().Path().size(), 564u);
    EXPECT_EQ(env.Flight().PathDelta().size(), 564u);
}

TEST_F(AppTest, StartupLeavesAnEmpty2Txt) {
    // Without this check a leftover file could pass for one made by start-up.
    ASSERT_FALSE(std::filesystem::exists("2.txt"));
    MakeWindow();
    ASSERT_TRUE(std::filesystem::is_regular_file("2.txt"));
    EXPECT_EQ(std::filesystem::file_size("2.txt"), 0u);
}

TEST_F(AppTest, ChildControlsAreListedPicturesAndLabelsFirstThenPanels) {
    TEnvironment& env = MakeWindow();
    const std::vector<QWidget*> expected = {env.Image3, env.Image2, env.Image4,   env.Image1,
                                            env.Label5, env.Craft,  env.GroupBox1};
    // Must stop the test on a mismatch, because the loop indexes expected by the window's own
    // count.
    ASSERT_EQ(env.ControlCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < env.ControlCount(); ++i) {
        EXPECT_EQ(&env.Controls(i)->Widget(), expected[static_cast<std::size_t>(i)]) << i;
    }
    for (TImage* map : {env.Image1, env.Image2, env.Image3, env.Image4}) {
        EXPECT_EQ(map->Tag, 1);
        EXPECT_EQ(map->Bitmap().width(), 100);
        EXPECT_EQ(map->Bitmap().height(), 100);
    }
    EXPECT_EQ(env.Craft->Tag, 0);
}

TEST_F(AppTest, CraftSpriteIsDrawnWithItsBottomLeftColourLeftOut) {
    TEnvironment& env = MakeWindow();
    env.resize(env.size());
    const QImage shot = env.grab().toImage();
    // QRect's bottom is inclusive: Top + 49 for a height of 50, the sprite's last row.
    const QPoint corner = env.Craft->geometry().bottomLeft();
    // The sprite's bottom-left pixel is background: the window's colour shows through.
    EXPECT_EQ(FromQRgb(shot.pixel(corner)), 0x00660033u);
}

TEST_F(AppTest, ModeButtonsFormOneRadioGroupPressedOnlyByTheLeftButton) {
    TEnvironment& env = MakeWindow();
    QTest::mouseClick(env.TreeControlBut, Qt::LeftButton);
    EXPECT_TRUE(env.TreeControlBut->Down());
    EXPECT_FALSE(env.SimpleControlBut->Down());
    // A second click on the pressed button must not release it, so one mode stays selected.
    QTest::mouseClick(env.TreeControlBut, Qt::LeftButton);
    EXPECT_TRUE(env.TreeControlBut->Down());
    QTest::mouseClick(env.SimpleControlBut, Qt::RightButton);
    EXPECT_TRUE(env.TreeControlBut->Down());
    EXPECT_FALSE(env.SimpleControlBut->Down());
    env.RepaintButtons();
    // The pressed button's caption is green (0x00008000), the other's black.
    const auto caption = [](const TSpeedButton* button) {
        return FromQRgb(button->palette().color(QPalette::ButtonText).rgb());
    };
    EXPECT_EQ(caption(env.TreeControlBut), 0x00008000u);
    EXPECT_EQ(caption(env.SimpleControlBut), 0x00000000u);
}

TEST_F(AppTest, StartupWithoutSpriteReportsTheFileAndLaterHandlersStayQuiet) {
    std::filesystem::remove("craft.bmp");
    TEnvironment& env = MakeWindow();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("craft.bmp"), std::string::npos) << Messages[0];
    // The rest of start-up was skipped: no mode pressed, no rasters dumped.
    EXPECT_FALSE(env.SimpleControlBut->Down());
    EXPECT_FALSE(std::filesystem::exists("1.txt"));
    for (TSpeedButton* mode : {env.SimpleControlBut, env.TreeControlBut}) {
        // Start-up pressed no mode, so each is set by hand to run the handlers in both.
        mode->SetDown(true);
        for (int i = 0; i < 20; ++i) {
            // Called without RunHandler, so an exception leaving a handler would fail the test
            // directly.
            env.MainTimerTimer();
            env.ClockTimerTimer();
        }
    }
    env.FormMouseDown(TMouseButton::mbLeft, {}, 200, 50);
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(AppTest, UnwritableRasterDumpStopsStartupWithTheInOutError) {
    std::filesystem::create_directory("1.txt"); // a folder where the file should go
    TEnvironment& env = MakeWindow();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("1.txt"), std::string::npos) << Messages[0];
    EXPECT_FALSE(env.SimpleControlBut->Down());
    EXPECT_EQ(BuiltMapIndex(env, 0), nullptr);
    env.TreeControlBut->SetDown(true);
    const int top = env.Craft->Top();
    // At one column per tick, 300 ticks cross Image1's inner columns, 9 to 107, and go on past
    // Image4.
    for (int i = 0; i < 300; ++i) {
        env.MainTimerTimer(); // flies over Image1 with no index: steers from the probe point
    }
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_NE(env.Craft->Top(), top);
}
