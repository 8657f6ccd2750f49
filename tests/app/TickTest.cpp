// The simulation tick: inertial flight, wind, trace, wrap-around, mouse and errors.
#include "AppFixture.h"

#include "platform/Application.h"
#include "platform/core/ErrorReport.h"

#include <QTest>
#include <QWindow>

#include <cmath>
#include <filesystem>

TEST_F(AppTest, WithoutWindInertialFlightKeepsTheCraftOnTheRouteAtEveryColumn) {
    TEnvironment& env = MakeWindow();
    for (int column = 0; column < env.Width(); ++column) {
        ASSERT_EQ(env.Craft->Left(), column);
        ASSERT_EQ(OffRoute(), 0) << "column " << column;
        Tick();
    }
    EXPECT_EQ(env.Label3->Caption(), "Инерциальное движение");
}

TEST_F(AppTest, WindSinksTheCraftOnePixelEveryFifthTickAndNothingBringsItBack) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    for (int tick = 1; tick < env.Width(); ++tick) {
        Tick();
        ASSERT_EQ(OffRoute(), tick / 5) << "after tick " << tick;
    }
}

TEST_F(AppTest, SwitchingTheWindOffAndOnResumesTheGustCount) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    Tick(3);
    env.WindChk->SetChecked(false);
    Tick(10);
    EXPECT_EQ(OffRoute(), 0);
    env.WindChk->SetChecked(true);
    Tick(1);
    EXPECT_EQ(OffRoute(), 0);
    Tick(1); // the fifth tick with the wind on
    EXPECT_EQ(OffRoute(), 1);
}

TEST_F(AppTest, CraftWrapsOnlyOnceItsLeftExceedsTheOuterWidthAndTheTraceGoes) {
    TEnvironment& env = MakeWindow();
    env.TraceChk->SetChecked(true);
    env.Craft->SetLeft(env.Width() - 1);
    Tick();
    EXPECT_EQ(env.Craft->Left(), env.Width());
    EXPECT_EQ(env.Flight().TraceLen(), 1);
    Tick(); // probe on column W, where the route has no entry
    EXPECT_EQ(env.Craft->Left(), 0);
    EXPECT_EQ(env.Craft->Top() + 25, env.Flight().Path()[0].Y);
    EXPECT_EQ(env.Flight().TraceLen(), 0);
    EXPECT_TRUE(env.Flight().Trace().empty());
    EXPECT_EQ(env.Label2->Caption(), "564;191"); // the probe of the tick, before the wrap
}

TEST_F(AppTest, TraceRecordsOnlyWhileCheckedAndARecheckContinuesTheSameTrace) {
    TEnvironment& env = MakeWindow();
    env.Craft->SetTop(env.Craft->Top() + 20); // off the route, which is drawn over the trace
    Tick(10);
    EXPECT_EQ(env.Flight().TraceLen(), 0);
    env.TraceChk->SetChecked(true);
    Tick(5);
    env.TraceChk->SetChecked(false);
    Tick(5);
    env.TraceChk->SetChecked(true);
    Tick(5);
    ASSERT_EQ(env.Flight().TraceLen(), 10);
    ASSERT_EQ(env.Flight().Trace().size(), 10u);
    EXPECT_EQ(env.Flight().Trace()[0].X, 10);
    EXPECT_EQ(env.Flight().Trace()[4].X, 14);
    EXPECT_EQ(env.Flight().Trace()[5].X, 20); // joined to the earlier part by one straight segment
    EXPECT_EQ(env.Flight().Trace()[9].X, 24);
    // Drawn dotted in lime (0x0000FF00): along the polyline through the recorded points, lime
    // dots alternate with gaps where the canvas stays empty. Afterwards the pen is red
    // (0x000000FF) and solid again.
    const QImage& surface = env.Canvas().Surface();
    const TArrayPoint& trace = env.Flight().Trace();
    int dots = 0, gaps = 0;
    for (std::size_t i = 1; i < trace.size(); ++i) {
        const TPoint a = trace[i - 1];
        const TPoint b = trace[i];
        for (int step = 0; step < 8; ++step) {
            const double t = step / 8.0;
            const QRgb px = surface.pixel(static_cast<int>(std::lround(a.X + t * (b.X - a.X))),
                                          static_cast<int>(std::lround(a.Y + t * (b.Y - a.Y))));
            dots += qAlpha(px) == 255 && FromQRgb(px) == 0x0000FF00u ? 1 : 0;
            gaps += qAlpha(px) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(dots, 72 / 4);
    EXPECT_GT(gaps, 72 / 4);
    EXPECT_EQ(dots + gaps, 72);
    EXPECT_EQ(env.Canvas().Pen.Color, 0x000000FFu);
    EXPECT_EQ(env.Canvas().Pen.Style, TPenStyle::psSolid);
}

TEST_F(AppTest, CoordinatesLabelShowsTheProbeBeforeTheMove) {
    TEnvironment& env = MakeWindow();
    Tick(120);
    const TPoint before{env.Craft->Left(), env.Craft->Top() + 25};
    Tick();
    EXPECT_EQ(env.Label2->Caption(), std::to_string(before.X) + ";" + std::to_string(before.Y));
    EXPECT_EQ(env.Label2->Caption(), "120;" + std::to_string(env.Flight().Path()[120].Y));
}

TEST_F(AppTest, PressOnTheBackgroundMovesTheCraftPressesOnControlsDoNot) {
    TEnvironment& env = MakeWindow();
    env.show();
    QWindow* window = env.windowHandle();
    ASSERT_NE(window, nullptr);
    struct {
        QPoint at;
        Qt::MouseButton button;
        bool moves;
    } const cases[] = {
        {{300, 60}, Qt::LeftButton, true},    // background
        {{400, 380}, Qt::RightButton, true},  // background, right button
        {{120, 30}, Qt::MiddleButton, true},  // background, middle button
        {{50, 250}, Qt::LeftButton, false},   // Image1
        {{500, 150}, Qt::RightButton, false}, // Image3
        {{20, 480}, Qt::LeftButton, false},   // control panel
        {{250, 520}, Qt::LeftButton, false},  // control panel, beside the labels
    };
    for (const auto& c : cases) {
        env.Craft->SetBounds(200, 300, 50, 50);
        QTest::mousePress(window, c.button, {}, c.at);
        QTest::mouseRelease(window, c.button, {}, c.at);
        if (c.moves) {
            EXPECT_EQ(env.Craft->Left(), c.at.x());
            EXPECT_EQ(env.Craft->Top(), c.at.y());
        } else {
            EXPECT_EQ(env.Craft->Left(), 200) << c.at.x() << "," << c.at.y();
            EXPECT_EQ(env.Craft->Top(), 300);
        }
    }
    // The craft's whole rectangle, its transparent corner included, belongs to the craft.
    env.Craft->SetBounds(300, 50, 50, 50);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(301, 98));
    EXPECT_EQ(env.Craft->Left(), 300);
    EXPECT_EQ(env.Craft->Top(), 50);
}

TEST_F(AppTest, ErrorInATickEndsItAndARecurringErrorNeverStacksASecondBox) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    std::filesystem::create_directory("3.txt"); // the fix log cannot be created
    const int left = env.Craft->Left();
    const std::string label2 = env.Label2->Caption();
    // While the box is open its message loop keeps ticking; each of those ticks fails too.
    int nestedTicks = 0;
    TScopedMessageHandler box([&](const std::string& text) {
        Messages.push_back(text);
        for (int i = 0; i < 5; ++i) {
            ++nestedTicks;
            RunHandler([&] { env.MainTimerTimer(); });
        }
    });
    RunHandler([&] { env.MainTimerTimer(); });
    EXPECT_EQ(nestedTicks, 5);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("3.txt"), std::string::npos) << Messages[0];
    EXPECT_EQ(env.Craft->Left(), left); // the rest of every failing tick was skipped
    EXPECT_EQ(env.Label2->Caption(), label2);
    // Once the box is closed, a different error opens a box again.
    std::filesystem::remove("3.txt");
    std::filesystem::create_symlink("elsewhere.txt", "3.txt");
    RunHandler([&] { env.MainTimerTimer(); });
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_NE(Messages[1].find("symbolic link"), std::string::npos) << Messages[1];
}
