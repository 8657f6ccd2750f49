// The route and the trace drawn tick by tick: the canvas holds exactly the pixels of drawing the
// whole trace (dotted lime, 3 wide) and then the whole route (solid red, 3 wide) in one polyline
// each, through wrap-arounds, pauses of the trace, jumps of the craft and failing ticks.
#include "AppFixture.h"

#include "platform/Application.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// A canvas of the window's size holding what drawing each whole polyline once gives.
QImage Slow(TEnvironment& env, bool traceOverRoute = false) {
    QWidget host;
    host.resize(env.Canvas().Surface().size());
    TCanvas reference(&host);
    const auto trace = [&] {
        reference.Pen = TPen{0x0000FF00, 3, TPenStyle::psDot};
        reference.Polyline(env.Flight().Trace());
    };
    const auto route = [&] {
        reference.Pen = TPen{0x000000FF, 3, TPenStyle::psSolid};
        reference.Polyline(env.Flight().Path());
    };
    if (traceOverRoute) {
        route();
        trace();
    } else {
        trace();
        route();
    }
    return reference.Surface();
}

int CountColour(const QImage& image, TColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            count += qAlpha(px) == 255 && FromQRgb(px) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST_F(AppTest, TickByTickDrawingGivesThePixelsOfTheWholeTraceAndRouteDrawnOnce) {
    TEnvironment& env = MakeWindow();
    TCanvas& canvas = env.Canvas();
    const int width = env.Width();
    struct {
        std::string what;
        std::function<void()> step;
    } const steps[] = {
        {"trace on, wind on, 150 ticks",
         [&] {
             env.TraceChk->SetChecked(true);
             env.WindChk->SetChecked(true);
             Tick(150);
         }},
        {"craft moved by hand, then 40 ticks",
         [&] {
             env.Craft->SetLeft(env.Craft->Left() + 30);
             env.Craft->SetTop(env.Craft->Top() - 60);
             Tick(40);
         }},
        {"trace off for 30 ticks, on again for 30",
         [&] {
             env.TraceChk->SetChecked(false);
             Tick(30);
             env.TraceChk->SetChecked(true);
             Tick(30);
         }},
        {"terrain referencing, 60 ticks",
         [&] {
             env.TreeControlBut->SetDown(true);
             Tick(60);
         }},
        {"past the wrap-around, then 100 ticks",
         [&] {
             env.SimpleControlBut->SetDown(true);
             env.Craft->SetLeft(width - 5);
             Tick(6);
             ASSERT_LT(env.Craft->Left(), 5);
             Tick(100);
         }},
        {"trace off across a wrap-around, on again for 50 ticks",
         [&] {
             env.TraceChk->SetChecked(false);
             env.Craft->SetLeft(width);
             Tick(20);
             env.TraceChk->SetChecked(true);
             Tick(50);
         }},
    };
    for (const auto& s : steps) {
        s.step();
        const QImage slow = Slow(env);
        ASSERT_GT(CountColour(slow, 0x0000FF00), 0) << s.what;         // the trace shows
        ASSERT_GT(CountColour(slow, 0x000000FF), 2 * width) << s.what; // and the route
        ASSERT_EQ(canvas.Surface(), slow) << s.what;
    }
}

TEST_F(AppTest, ATickFailingAfterTheTraceLeavesTheWholeTraceOverTheRoute) {
    TEnvironment& env = MakeWindow();
    env.TraceChk->SetChecked(true);
    Tick(80);
    ASSERT_EQ(env.Canvas().Surface(), Slow(env));
    env.TreeControlBut->SetDown(true);
    std::filesystem::create_directory("3.txt"); // the fix log cannot be created
    RunHandler([&] { env.MainTimerTimer(); });
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(env.Canvas().Surface(), Slow(env, true));
    std::filesystem::remove("3.txt");
    Tick(3);
    EXPECT_EQ(env.Canvas().Surface(), Slow(env));
}
