// The navigator's model in the fix-quality window: the modes, the mass elsewhere and the
// protection radius it shows, and its settings changed while it runs: a value typed reaches the
// running navigator with its belief kept, a value out of range or that the navigator refuses is
// marked refused and changes nothing.
#include "AppFixture.h"

#include "app/fixquality/FixQualityWindow.h"
#include "app/fixquality/NavSettingsWindow.h"
#include "app/fixquality/NavigatorView.h"
#include "terrain/Raster.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <limits>
#include <string>
#include <vector>

namespace {
// The index in NavSettings() of the setting named name.
std::size_t SettingIndex(const std::string& name) {
    const TNavSetting* setting = FindNavSetting(name);
    if (setting == nullptr) {
        ADD_FAILURE() << "no setting " << name;
        return 0;
    }
    return static_cast<std::size_t>(setting - NavSettings().data());
}

// Types text into the setting's field as a user does, and Enter.
void Type(TNavSettingsWindow& window, const std::string& name, const QString& text) {
    QLineEdit* field = window.Field(SettingIndex(name));
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

std::vector<double> Values(const TNavParams& params) {
    std::vector<double> values;
    for (const TNavSetting& setting : NavSettings()) {
        values.push_back(SettingValue(params, setting));
    }
    return values;
}

bool SameBelief(const std::vector<THypothesis>& a, const std::vector<THypothesis>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Probe != b[i].Probe || a[i].Weight != b[i].Weight ||
            a[i].WindPhase != b[i].WindPhase || a[i].Stuck != b[i].Stuck) {
            return false;
        }
    }
    return true;
}

bool SameEstimate(const TNavEstimate& a, const TNavEstimate& b) {
    return a.Probe == b.Probe && a.State == b.State && a.Confidence == b.Confidence &&
           a.Refusal == b.Refusal && a.Candidates == b.Candidates &&
           a.ProtectionRadius == b.ProtectionRadius;
}

class NavigatorModel : public ::testing::Test {
  private:
    const TTranslation FEnglish{"en"};
};
} // namespace

// A hand-made state: the lines under the figures give each mode's share, the mass elsewhere
// (small shares to two significant digits), the protection radius against the alert limit and
// whether the estimate is accepted.
TEST_F(NavigatorModel, TheViewShowsTheModesTheMassElsewhereAndTheProtectionRadius) {
    TRaster raster;
    const std::vector<TMapSite> maps{{TMapRect{100, 200, 100, 100}, &raster, nullptr}};
    TNavigatorShown shown;
    TNavigatorView view(
        maps, [&shown] { return shown; }, false, {}, nullptr);
    view.Refresh();
    EXPECT_TRUE(view.ModelLines().isEmpty()); // not running

    shown.Running = true;
    shown.Estimate = TNavEstimate{.Probe = {150, 250},
                                  .State = TNavState::Localised,
                                  .Refusal = TRefusal::None,
                                  .ProtectionRadius = 1};
    struct TCase {
        TNavModes Modes;
        double Radius;
        TNavState State;
        QStringList Lines;
    };
    const TCase cases[] = {
        {{.Calm = 0.25, .Periodic = 0.7, .Random = 0.05, .Stuck = 0.125, .Elsewhere = 2.5e-5},
         1,
         TNavState::Localised,
         {"Wind: calm 25.0 %, periodic 70.0 %", "Gusts at random steps: 5.0 %",
          "Sensor stuck 12.5 %, elsewhere 0.0025 %", "Protection radius: 1 px",
          "Alert limit 2 px: estimate accepted"}},
        {{.Calm = 0, .Periodic = 0.999, .Random = 0.001, .Stuck = 1e-4, .Elsewhere = 1e-9},
         2.5,
         TNavState::Localising,
         {"Wind: calm 0.0 %, periodic 99.9 %", "Gusts at random steps: 0.1 %",
          "Sensor stuck 0.010 %, elsewhere 0.00000010 %", "Protection radius: 2.5 px",
          "Alert limit 2 px: estimate not accepted"}},
        {{.Calm = 1, .Periodic = 0, .Random = 0, .Stuck = 0, .Elsewhere = 0.6},
         std::numeric_limits<double>::infinity(),
         TNavState::Lost,
         {"Wind: calm 100.0 %, periodic 0.0 %", "Gusts at random steps: 0.0 %",
          "Sensor stuck 0.0 %, elsewhere 60.0 %", "Protection radius: endless",
          "Alert limit 2 px: estimate not accepted"}},
        {{.Calm = 0.000999,
          .Periodic = 0.000995,
          .Random = 0.00099,
          .Stuck = 0.000994,
          .Elsewhere = 1e-13},
         0,
         TNavState::Localised,
         {"Wind: calm 0.1 %, periodic 0.1 %", "Gusts at random steps: 0.099 %",
          "Sensor stuck 0.099 %, elsewhere < 0.00000001 %", "Protection radius: 0 px",
          "Alert limit 2 px: estimate accepted"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Lines.join(" / ").toStdString());
        shown.Modes = c.Modes;
        shown.Estimate.ProtectionRadius = c.Radius;
        shown.Estimate.State = c.State;
        view.Refresh();
        EXPECT_EQ(view.ModelLines(), c.Lines);
    }
}

// The running navigator's own state reaches the view: its modes and mass elsewhere.
TEST_F(AppTest, TheWindowShowsTheRunningNavigatorsModes) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    env.TreeControlBut->SetDown(true);
    env.ToggleFixQuality();
    TEnvironmentTestAccess::SettleNavigator(env);
    Tick(150);
    const TNavigator* navigator = env.Navigator().RunningNavigator();
    ASSERT_NE(navigator, nullptr);
    const TNavModes modes = navigator->Modes();
    const std::optional<TNavModes> shown = env.Navigator().Shown().Modes;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Calm, modes.Calm);
    EXPECT_EQ(shown->Periodic, modes.Periodic);
    EXPECT_EQ(shown->Random, modes.Random);
    EXPECT_EQ(shown->Stuck, modes.Stuck);
    EXPECT_EQ(shown->Elsewhere, navigator->Elsewhere());
    EXPECT_GT(modes.Periodic, 0.5) << "the wind blows every fifth step";
    auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    view->Refresh();
    EXPECT_EQ(view->ModelLines().size(), 5);
}

// Opened by Alt+S at the main window, the settings window lists the twelve settings; a value
// typed reaches the running navigator without a reset, a whole-number setting included, and the
// defaults come back with a button; closing the fix-quality window closes it.
TEST_F(EnglishAppTest, ASettingTypedReachesTheRunningNavigatorWithItsBeliefKept) {
    TEnvironment& env = MakeWindow();
    env.show();
    env.WindChk->SetChecked(true);
    env.TreeControlBut->SetDown(true);
    QTest::keyClick(&env, Qt::Key_F2);
    TEnvironmentTestAccess::SettleNavigator(env);
    Tick(150);
    auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(&env);
    env.WindChk->setFocus();
    QTest::keyClick(env.WindChk, Qt::Key_S, Qt::AltModifier);
    TNavSettingsWindow* window = view->SettingsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(env.WindChk->Checked()) << "Alt+S reached the wind box";
    for (std::size_t i = 0; i < NavSettings().size(); ++i) {
        EXPECT_EQ(window->Field(i)->objectName().toStdString(), NavSettings()[i].Name);
    }
    ASSERT_EQ(NavSettings().size(), 12);

    const TNavigator* navigator = env.Navigator().RunningNavigator();
    ASSERT_NE(navigator, nullptr);
    struct TCase {
        const char* Name;
        QString Typed;
        double Value;
        const char* Status;
    };
    const TCase cases[] = {
        {"CellError", "0.05", 0.05, "CellError = 0.05 is applied, the belief kept."},
        {"OutlierShare", "0,1", 0.1, "OutlierShare = 0.1 is applied, the belief kept."},
        {"PruneShare", "1e-7", 1e-7, "PruneShare = 1e-07 is applied, the belief kept."},
        {"MaxHypotheses", "2500", 2500, "MaxHypotheses = 2500 is applied, the belief kept."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TNavigatorShown before = env.Navigator().Shown();
        ASSERT_GT(before.Belief.size(), 1U);
        Type(*window, c.Name, c.Typed);
        const TNavSetting& setting = NavSettings()[SettingIndex(c.Name)];
        EXPECT_EQ(SettingValue(navigator->Params(), setting), c.Value);
        EXPECT_EQ(SettingValue(env.Navigator().NavParams(), setting), c.Value);
        EXPECT_EQ(window->Status().toStdString(), c.Status);
        EXPECT_FALSE(window->Refused(SettingIndex(c.Name)));
        const TNavigatorShown after = env.Navigator().Shown();
        EXPECT_TRUE(SameBelief(before.Belief, after.Belief));
        EXPECT_EQ(after.Modes->Elsewhere, before.Modes->Elsewhere);
        EXPECT_TRUE(SameEstimate(before.Estimate, after.Estimate));
        Tick(20); // and it runs on with them
        EXPECT_EQ(SettingValue(navigator->Params(), setting), c.Value);
    }
    EXPECT_EQ(window->Field(SettingIndex("CellError"))->text(), QStringLiteral("0.05"));

    // A whole-number setting: the wind's period; the belief's phases fold onto it.
    const TNavEstimate estimate = navigator->Estimate();
    Type(*window, "WindPeriod", "7");
    EXPECT_EQ(navigator->Params().WindPeriod, 7);
    EXPECT_TRUE(SameEstimate(navigator->Estimate(), estimate));
    Tick(20);

    // The defaults: the period back to its own, the phases folded onto it, nothing else moved.
    const TNavigatorShown before = env.Navigator().Shown();
    window->DefaultsButton()->click();
    EXPECT_EQ(Values(navigator->Params()), Values(TNavParams{}));
    const TNavigatorShown after = env.Navigator().Shown();
    EXPECT_EQ(after.Modes->Elsewhere, before.Modes->Elsewhere);
    EXPECT_TRUE(SameEstimate(before.Estimate, after.Estimate));
    EXPECT_EQ(window->Field(SettingIndex("CellError"))->text(),
              TNavSettingsWindow::ValueText(NavSettings()[0], TNavParams{}.CellError));

    env.ToggleFixQuality();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Messages.empty());
}

// Values out of their setting's range, not numbers, not whole where the setting counts, or that
// the navigator refuses together with the others: each is marked refused, says why, and no
// setting of the running navigator changes.
TEST_F(EnglishAppTest, AValueOutOfRangeIsRefusedAndNotApplied) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    env.ToggleFixQuality();
    TEnvironmentTestAccess::SettleNavigator(env);
    Tick(100);
    auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    view->SettingsButton()->click();
    TNavSettingsWindow* window = view->SettingsWindow();
    ASSERT_NE(window, nullptr);
    const TNavigator* navigator = env.Navigator().RunningNavigator();
    ASSERT_NE(navigator, nullptr);
    // What the last case needs: the gusts at random steps may switch half the time.
    Type(*window, "RandomWindSwitch", "0.5");
    ASSERT_EQ(navigator->Params().RandomWindSwitch, 0.5);

    struct TCase {
        const char* Name;
        QString Typed;
        const char* Status;
    };
    const TCase cases[] = {
        {"CellError", "0.5", "Refused: CellError = 0.5 lies outside (0, 0.5)."},
        {"CellError", "0", "Refused: CellError = 0 lies outside (0, 0.5)."},
        {"StuckRate", "-0.001", "Refused: StuckRate = -0.001 lies outside [0, 0.5]."},
        {"IntegrityRisk", "1", "Refused: IntegrityRisk = 1 lies outside (0, 1)."},
        {"MaxHypotheses", "0", "Refused: MaxHypotheses = 0 lies outside [1, 1000000]."},
        {"WindPeriod", "101", "Refused: WindPeriod = 101 lies outside [1, 100]."},
        {"WindPeriod", "2.5", "Refused: WindPeriod takes a whole number, not “2.5”."},
        {"SlipRate", "often", "Refused: SlipRate takes a number, not “often”."},
        {"SlipRate", "nan", "Refused: SlipRate = nan lies outside [0, 0.5)."},
        {"WindSwitch", "0.6", "Refused: WindSwitch = 0.6 does not go with the other settings."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + c.Typed.toStdString());
        const std::vector<double> before = Values(navigator->Params());
        const TNavigatorShown shown = env.Navigator().Shown();
        Type(*window, c.Name, c.Typed);
        EXPECT_EQ(window->Status().toStdString(), c.Status);
        EXPECT_TRUE(window->Refused(SettingIndex(c.Name)));
        EXPECT_EQ(window->Field(SettingIndex(c.Name))->text(), c.Typed);
        EXPECT_EQ(Values(navigator->Params()), before);
        EXPECT_EQ(Values(env.Navigator().NavParams()), before);
        EXPECT_TRUE(SameBelief(shown.Belief, env.Navigator().Shown().Belief));
    }
    // A good value afterwards clears the marks and applies.
    Type(*window, "SlipRate", "0.01");
    EXPECT_EQ(navigator->Params().SlipRate, 0.01);
    EXPECT_FALSE(window->Refused(SettingIndex("WindSwitch")));
    EXPECT_TRUE(Messages.empty());
}

// Settings changed before the navigator runs are the ones it starts with; the settings window
// shows a change made from outside it.
TEST_F(EnglishAppTest, SettingsChangedBeforeItRunsAreTheNavigatorsAndAChangeFromOutsideIsShown) {
    TEnvironment& env = MakeWindow();
    env.ToggleFixQuality();
    auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    view->OpenSettings();
    Type(*view->SettingsWindow(), "CellError", "0.07");
    TEnvironmentTestAccess::SettleNavigator(env);
    const TNavigator* navigator = env.Navigator().RunningNavigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->Params().CellError, 0.07);

    // Changed from outside (as a replay changes them), the window shows them.
    TNavParams params = env.Navigator().NavParams();
    params.SlipRate = 0.02;
    env.SetNavParams(params);
    EXPECT_EQ(view->SettingsWindow()->Field(SettingIndex("SlipRate"))->text(),
              QStringLiteral("0.02"));
    EXPECT_EQ(navigator->Params().SlipRate, 0.02);
}
