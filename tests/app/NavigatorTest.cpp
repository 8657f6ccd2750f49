// Steering by the navigator: the choice reached by the keyboard in the fix-quality window, the
// tick steering by the accepted estimate (and as over no map while there is none) with every
// label as before, its estimates with the craft clicked about, switched on late and with the
// wind switched untold, the navigator run for the window changing no flight, and its picture.
#include "AppFixture.h"

#include "app/fixquality/FixQualityWindow.h"
#include "app/fixquality/FixQualityWork.h"
#include "app/fixquality/NavigatorView.h"
#include "flight/Route.h"
#include "navigation/MapAtlas.h"
#include "navigation/NavigatedSteering.h"
#include "terrain/Home.h"
#include "tools/eval/DemoLayout.h"
#include "tools/eval/MapSide.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <cmath>
#include <map>
#include <random>
#include <system_error>
#include <thread>

namespace {
constexpr std::string_view Referencing = "Производится привязка";
constexpr std::string_view Inertial = "Инерциальное движение";

std::vector<TMapSite> DemoSites(TEnvironment& env) {
    std::vector<TMapSite> sites;
    for (std::size_t m = 0; m < 4; ++m) {
        sites.push_back(
            TMapSite{DemoMaps[m], &env.Terrain().Matrix().at(m), BuiltMapIndex(env, m)});
    }
    return sites;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether an estimate lies more than 2 px from the probe.
bool AwayFrom(TPoint estimate, TPoint probe) {
    return std::hypot(estimate.X - probe.X, estimate.Y - probe.Y) > 2.0;
}

// The correction that steers from point p: up or down to the route at p's column.
int32_t SteerFrom(TPoint p, const TArrayPoint& route) {
    TController controller;
    controller.Compute(p, route);
    return controller.FError;
}
} // namespace

TEST_F(EnglishAppTest, TheNavigatorChoiceIsACheckBoxOfTheFixQualityWindowReachedByTheKeyboard) {
    TEnvironment& env = MakeWindow();
    env.show();
    QTest::keyClick(&env, Qt::Key_F2);
    TFixQualityWindow* window = env.FixQualityWindow();
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    QCheckBox* box = view->SteeringBox();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isChecked()); // off by default
    EXPECT_FALSE(env.SteerByNavigator());
    EXPECT_EQ(box->text(), QStringLiteral("Steer by the &navigator"));

    // Within the window Tab gives the box the focus and Space checks it.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(env.SteerByNavigator());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(env.SteerByNavigator());

    // The mnemonic, Alt+N, from the main window, which keeps the focus on a desktop.
    QApplication::setActiveWindow(&env);
    env.WindChk->setFocus();
    QTest::keyClick(env.WindChk, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(env.SteerByNavigator());
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(env.WindChk->Checked());

    // Set from outside (the command line), the box shows it.
    env.SetSteerByNavigator(false);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(AppTest, SteeringByTheNavigatorSteersByItsAcceptedEstimateAndAsOverNoMapWithoutOne) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    env.SetSteerByNavigator(true);
    TEnvironmentTestAccess::SettleNavigator(env);
    ASSERT_TRUE(env.Navigator().Running());
    env.TreeControlBut->SetDown(true);

    // The truth judges each tick: over no map the craft steers inertially; over a map it steers
    // inertially (no estimate accepted) or from a point within 2 px of the true probe (an
    // accepted estimate, which is never farther off than that).
    const std::vector<TMapSite> sites = DemoSites(env);
    const auto spiral = MakeSpiral(100);
    const TArrayPoint& route = env.Flight().Path();
    const auto fromNearTruth = [&route](TPoint probe, int32_t correction) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const TPoint q{probe.X + dx, probe.Y + dy};
                if (dx * dx + dy * dy <= 4 && q.X >= 0 &&
                    q.X < static_cast<int32_t>(route.size()) && SteerFrom(q, route) == correction) {
                    return true;
                }
            }
        }
        return false;
    };

    int byEstimate = 0; // over a map, steered from near the truth
    int inertial = 0;   // over a map, steered as over none where the probe would steer otherwise
    for (int tick = 0; tick < 3000; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        if (tick == 1700) { // moved by a click over the background: a jolt, not where to
            env.FormMouseDown(TMouseButton::mbLeft, {}, 90, 120);
        }
        const TPoint probe = env.Craft->Probe();
        const TPositionFix fix = FixPosition(sites, *spiral, probe);
        env.Label1->SetCaption("-");

        env.MainTimerTimer();

        const int32_t inertially = -RouteDelta(env.Flight().PathDelta(), probe.X);
        const int32_t correction = env.Craft->Correction();
        if (fix.Found == 0) {
            ASSERT_EQ(correction, inertially);
        } else if (fromNearTruth(probe, correction)) {
            ++byEstimate;
        } else {
            ASSERT_EQ(correction, inertially) << "steered from a point more than 2 px off";
            ++inertial;
        }
        // What the window shows is the fix from the probe, as without the navigator.
        ASSERT_EQ(env.Label3->Caption(), fix.Found != 0 ? Referencing : Inertial);
        if (fix.Referenced) {
            const TPoint r = *fix.Referenced;
            ASSERT_EQ(env.Label1->Caption(), std::to_string(r.X) + ";" + std::to_string(r.Y));
        } else {
            ASSERT_EQ(env.Label1->Caption(), "-");
        }
    }
    EXPECT_GT(byEstimate, 100);
    EXPECT_GT(inertial, 0);
    const TNavigatorShown shown = env.Navigator().Shown();
    EXPECT_GT(shown.StepsLocalised, 100);
    EXPECT_EQ(shown.AcceptedWrong, 0);
    EXPECT_TRUE(Messages.empty());
}

// Clicked about before and after it is switched on mid-flight, the navigator is told only of
// each jolt: no estimate it accepts lies more than 2 px from the probe.
TEST_F(AppTest, ClickedAboutAndSwitchedOnLateItAcceptsNoEstimateAwayFromTheProbe) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    env.TreeControlBut->SetDown(true);
    const auto clickProbeTo = [&env](TPoint p) {
        env.FormMouseDown(TMouseButton::mbLeft, {}, p.X, p.Y - env.Craft->Height() / 2);
    };
    const TMapRect second = DemoMaps[1];
    const TMapRect third = DemoMaps[2];
    const std::map<int, TPoint> clicks = {
        {150, {second.Left + 40, second.Top + 60}},            // before it runs: onto a map
        {900, {third.Left + 50, third.Top + 50}},              // into a map
        {1500, {second.Left + 10, second.Top + 1}},            // just inside a map's top edge
        {2100, {DemoMaps[0].Left - 30, DemoMaps[0].Top + 50}}, // left of a map
        {2700, {third.Left + 70, third.Top + 20}},
    };
    int64_t accepted = 0;
    for (int tick = 0; tick < 3600; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        if (tick == 400) {
            env.SetSteerByNavigator(true);
            TEnvironmentTestAccess::SettleNavigator(env);
            ASSERT_TRUE(env.Navigator().Running());
        }
        if (const auto click = clicks.find(tick); click != clicks.end()) {
            clickProbeTo(click->second);
        }
        env.MainTimerTimer();
        // The estimate shown is carried on by the tick's own move: it answers for the probe
        // where the tick left it.
        const TPoint probe = env.Craft->Probe();
        const TNavigatorShown shown = env.Navigator().Shown();
        if (tick > 400 && shown.Estimate.Accepted()) {
            ++accepted;
            const TPoint at = shown.Estimate.Probe;
            ASSERT_FALSE(AwayFrom(at, probe))
                << "probe " << probe.X << ";" << probe.Y << ", estimate " << at.X << ";" << at.Y;
        }
    }
    EXPECT_GT(accepted, 500);
    EXPECT_EQ(env.Navigator().Shown().AcceptedWrong, 0);
}

// The Wind box switched every 20 to 80 ticks, which the navigator is not told of: a run of
// accepted estimates more than 2 px from the probe ends within the time to alert, 25 steps,
// and at most 0.5 % of the accepted estimates are that far off.
TEST_F(AppTest, WithTheWindSwitchedUntoldItsWrongEstimatesEndWithinTheTimeToAlert) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    env.TreeControlBut->SetDown(true);
    env.SetSteerByNavigator(true);
    TEnvironmentTestAccess::SettleNavigator(env);
    ASSERT_TRUE(env.Navigator().Running());
    std::mt19937 random(1);
    std::uniform_int_distribution<int> between(20, 80);
    int nextSwitch = between(random);
    int64_t accepted = 0;
    int64_t wrong = 0;
    int64_t run = 0;
    int64_t longest = 0;
    for (int tick = 0; tick < 6000; ++tick) {
        if (tick == nextSwitch) {
            env.WindChk->SetChecked(!env.WindChk->Checked());
            nextSwitch += between(random);
        }
        env.MainTimerTimer();
        // The estimate shown answers for the probe where the tick left it.
        const TNavEstimate shown = env.Navigator().Shown().Estimate;
        const bool off = shown.Accepted() && AwayFrom(shown.Probe, env.Craft->Probe());
        accepted += shown.Accepted() ? 1 : 0;
        wrong += off ? 1 : 0;
        run = off ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GT(accepted, 2000);
    EXPECT_LE(longest, 25);
    EXPECT_LE(200 * wrong, accepted) << wrong << " wrong of " << accepted << " accepted"; // 0.5 %
}

TEST_F(AppTest, TheNavigatorRunForTheFixQualityWindowChangesNoFlight) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    env.TreeControlBut->SetDown(true);
    env.ToggleFixQuality();
    TEnvironmentTestAccess::SettleNavigator(env);
    EXPECT_TRUE(env.Navigator().Running());

    TMapSide side(DemoSites(env));
    TSimulation core;
    core.FindPath(DemoWidth, DemoHeight);
    TCraftPosition craft(0, 191 - 25, 50);
    core.Launch(craft);
    for (int tick = 0; tick < 1200; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        env.MainTimerTimer();
        core.Tick(TTickControls{.Trace = false, .Wind = true, .Mode = TMode::Terrain}, side);
        ASSERT_EQ(env.Craft->Left(), craft.Left());
        ASSERT_EQ(env.Craft->Top(), craft.Top());
        ASSERT_EQ(env.Craft->Correction(), craft.Correction());
    }
    EXPECT_GT(env.Navigator().Shown().StepsOverMap, 0);
}

TEST_F(AppTest, TheNavigatorStartsOnlyWhenNeeded) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    Tick(50);
    EXPECT_FALSE(env.Navigator().Running()); // neither the choice nor the window
    env.SetSteerByNavigator(true);
    TEnvironmentTestAccess::SettleNavigator(env);
    EXPECT_TRUE(env.Navigator().Running());
}

// The navigator's atlas cannot be made (no thread can start): nothing is thrown, the choice
// turns itself off once the job's end arrives, and the fix-quality window says why.
TEST_F(EnglishAppTest, ANavigatorThatCannotStartTurnsTheChoiceOffAndSaysWhy) {
    TEnvironment& env = MakeWindow();
    env.Terrain().WaitForMapIndex(); // its threads start no more threads
    const TScopedThreadStart noThreads([](const std::function<void()>&) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread");
    });
    env.SetSteerByNavigator(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(env.SteerByNavigator());
    EXPECT_FALSE(env.Navigator().Running());
    EXPECT_NE(env.Navigator().Shown().Failure.find("no thread"), std::string::npos);

    // The window's own work cannot start either (its handler reports that); its navigator view
    // is there and shows what became of the navigator.
    EXPECT_THROW(env.ToggleFixQuality(), std::system_error);
    auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    view->Refresh();
    EXPECT_FALSE(view->SteeringBox()->isChecked());
    const QStringList lines = view->FigureLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("The navigator could not start:"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("no thread"))) << lines[1].toStdString();
}

// The fix-quality window's work, stopped mid-way (as the window's end stops it), stops at its
// next step.
TEST_F(AppTest, TheFixQualityWorkStopsAtItsNextStepWhenStopped) {
    TEnvironment& env = MakeWindow();
    TFixQualityWork work(env.Terrain().MapRasters(true), env.Terrain().Spiral(), [] {});
    for (std::size_t m = 0; m < 4; ++m) {
        work.Ask(m, 1, false);
    }
    while (work.Steps() < 100) {
        std::this_thread::yield();
    }
    work.Stop();
    EXPECT_LE(work.StepsAfterStop(), 1);
    EXPECT_EQ(work.Done(3), nullptr) << "the work went on to the last map";
}

// The view on its own, in English.
class NavigatorView : public ::testing::Test {
  private:
    const TTranslation FEnglish{"en"};
};

// A hand-made view: two maps, the estimate and most of the belief on the second.
TEST_F(NavigatorView, ShowsTheMapUnderTheEstimateWithTheBeliefTheMarksAndTheFigures) {
    TRaster raster;
    raster.At(60, 40) = 1; // map pixel (30, 50)
    const std::vector<TMapSite> maps{{TMapRect{100, 200, 100, 100}, &raster, nullptr},
                                     {TMapRect{300, 200, 100, 100}, &raster, nullptr}};
    TNavigatorShown shown;
    TNavigatorView view(
        maps, [&shown] { return shown; }, false, {}, nullptr);
    view.resize(300, view.heightForWidth(300)); // cells of 3 x 3 pixels
    view.Refresh();
    EXPECT_FALSE(view.ShownMap());
    EXPECT_EQ(view.Heading(), QStringLiteral("Navigator: not running"));
    EXPECT_EQ(view.FigureLines().first().left(21), QStringLiteral("The navigator runs wh"));

    shown.Running = true;
    shown.Estimate = TNavEstimate{.Probe = {340, 260},
                                  .State = TNavState::Localised,
                                  .Confidence = 0.995,
                                  .Refusal = TRefusal::None,
                                  .Candidates = 3};
    // The estimate's place held in two wind phases, together heavier than the next place.
    shown.Belief = {
        {{340, 260}, 0.3, 0}, {{340, 260}, 0.3, 2}, {{350, 220}, 0.35, 0}, {{120, 210}, 0.05, 0}};
    shown.Probe = {370, 280};
    shown.LastRefusal = TRefusal::Ambiguous;
    shown.StepsOverMap = 10;
    shown.StepsLocalised = 7;
    shown.Accepted = 5;
    shown.AcceptedWrong = 1;
    view.Refresh();
    ASSERT_EQ(view.ShownMap(), std::optional<std::size_t>(1));
    EXPECT_EQ(view.Heading(), QStringLiteral("Navigator, map 2: the estimate's"));

    const QImage picture = view.MapPicture();
    ASSERT_EQ(picture.size(), QSize(300, 300));
    const auto cell = [&](int x, int y) { return picture.pixelColor(3 * x, 3 * y); };
    const QColor white(0xFF, 0xFF, 0xFF);
    EXPECT_EQ(cell(10, 10), white);
    EXPECT_EQ(cell(30, 50), QColor(0xA0, 0xA0, 0xA0)); // terrain
    // Held positions shaded towards the belief's green, the heavier (over all phases) the deeper.
    const QColor light = cell(50, 20);
    EXPECT_NE(light, white);
    EXPECT_GT(light.green(), light.red());
    EXPECT_EQ(cell(20, 10), white); // (120, 210) lies on the other map
    const QColor deep = picture.pixelColor(3 * 40 + 2, 3 * 60 + 2); // clear of the plus
    EXPECT_LT(deep.red(), light.red());
    // The estimate's plus and the probe's ring at their cells' centres.
    EXPECT_EQ(picture.pixelColor(3 * 40 + 1 + 4, 3 * 60 + 1), TNavigatorView::EstimateColour());
    EXPECT_EQ(picture.pixelColor(3 * 40 + 1, 3 * 60 + 1 - 4), TNavigatorView::EstimateColour());
    const QColor ring = picture.pixelColor(3 * 70 + 1, 3 * 80 + 1 + 7);
    EXPECT_GT(ring.blue(), 2 * ring.red()) << ring.name().toStdString();

    const QStringList lines = view.FigureLines();
    const QStringList expected{
        QStringLiteral("State: %1, 99.5 % within 2 px")
            .arg(Text(NavStateName(TNavState::Localised))),
        QStringLiteral("Last refusal: %1").arg(Text(RefusalName(TRefusal::Ambiguous))),
        QStringLiteral("Candidates held: 3"),
        QStringLiteral("Steps localised: 7 of 10 over a map"),
        QStringLiteral("Fixes accepted: 5"),
        QStringLiteral("Accepted, over 2 px off: 1"),
    };
    EXPECT_EQ(lines, expected);

    // Away from the maps the last map shown stays, without marks.
    shown.Estimate.Probe = {250, 260};
    shown.Probe = {252, 261};
    view.Refresh();
    EXPECT_EQ(view.ShownMap(), std::optional<std::size_t>(1));
    EXPECT_EQ(view.Heading(), QStringLiteral("Navigator, map 2: the last one"));
    // The probe's map when the estimate is over none.
    shown.Probe = {150, 250};
    view.Refresh();
    EXPECT_EQ(view.ShownMap(), std::optional<std::size_t>(0));
    EXPECT_EQ(view.Heading(), QStringLiteral("Navigator, map 1: the probe's"));
}

// A map picture wider and taller than 100 pixels: the picture and the belief's shading span
// the whole map, and a place held near its far corner is shaded there.
TEST_F(NavigatorView, IsSizedFromTheMapsItShows) {
    TRaster raster;
    raster.At(10 + 10, 10 + 100) = 1; // map pixel (100, 10), the raster's last column
    const std::vector<TMapSite> maps{{TMapRect{100, 200, 150, 120}, &raster, nullptr}};
    TNavigatorShown shown;
    shown.Running = true;
    shown.Estimate = TNavEstimate{.Probe = {240, 310}};
    shown.Belief = {{{240, 310}, 0.9, 0}, {{145, 300}, 0.1, 0}};
    TNavigatorView view(
        maps, [&shown] { return shown; }, false, {}, nullptr);
    view.resize(300, view.heightForWidth(300)); // cells of 2 x 2 pixels
    view.Refresh();
    const QImage picture = view.MapPicture();
    ASSERT_EQ(picture.size(), QSize(300, 240));
    const auto cell = [&](int x, int y) { return picture.pixelColor(2 * x, 2 * y); };
    EXPECT_EQ(cell(100, 10), QColor(0xA0, 0xA0, 0xA0)); // terrain
    EXPECT_EQ(cell(120, 10), QColor(0xFF, 0xFF, 0xFF)); // beyond what the raster holds
    const QColor far = cell(45, 100);
    EXPECT_GT(far.green(), far.red()) << far.name().toStdString();
    // The estimate's plus at its cell's centre, near the far corner.
    EXPECT_EQ(picture.pixelColor(2 * 140 + 1 + 3, 2 * 110 + 1), TNavigatorView::EstimateColour());
}

// The protection radius shows as a circle around the estimate, at the view's scale.
TEST_F(NavigatorView, DrawsTheProtectionRadiusAroundTheEstimate) {
    TRaster raster;
    const std::vector<TMapSite> maps{{TMapRect{100, 200, 100, 100}, &raster, nullptr}};
    TNavigatorShown shown;
    shown.Running = true;
    shown.Estimate = TNavEstimate{.Probe = {150, 250}, .State = TNavState::Localised};
    shown.Belief = {{{150, 250}, 1.0, 0}};
    TNavigatorView view(
        maps, [&shown] { return shown; }, false, {}, nullptr);
    view.resize(200, view.heightForWidth(200)); // cells of 2 x 2 pixels
    const auto ring = [&view](int radius) {
        view.Refresh();
        const QImage picture = view.MapPicture();
        int marked = 0; // reddish pixels near the circle's rightmost and lowest points
        for (int d = -8; d <= 8; ++d) {
            for (int across = -1; across <= 1; ++across) {
                for (const QPoint p : {QPoint(2 * 50 + 1 + 2 * radius + across, 2 * 50 + 1 + d),
                                       QPoint(2 * 50 + 1 + d, 2 * 50 + 1 + 2 * radius + across)}) {
                    const QColor c = picture.pixelColor(p);
                    marked += c.red() > c.green() + 60 && c.red() > c.blue() + 60 ? 1 : 0;
                }
            }
        }
        return marked;
    };
    shown.Estimate.ProtectionRadius = 0;
    EXPECT_EQ(ring(10), 0);
    shown.Estimate.ProtectionRadius = 10;
    EXPECT_GT(ring(10), 0);
}
