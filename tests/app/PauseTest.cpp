// The run's keys on a window driven by handler calls: F5 pauses and resumes the simulation, F6
// steps it once while paused, F7 puts the craft back at the route's start and tells the
// navigator as a click does.
#include "AppFixture.h"

#include <QTest>

#include <string>
#include <vector>

namespace {
// A beat of the main timer, as the timer would deliver it.
void Beat(TEnvironment& env, int n = 1) {
    for (int i = 0; i < n; ++i) {
        env.MainTimer->OnTimer();
    }
}

std::string Text(TPoint p) {
    return std::to_string(p.X) + ";" + std::to_string(p.Y);
}
} // namespace

TEST_F(AppTest, F5PausesAndResumesAndF6StepsOnlyWhilePaused) {
    TEnvironment& env = MakeWindow();
    Beat(env, 10);
    ASSERT_EQ(env.Craft->Left(), 10);

    QTest::keyClick(&env, Qt::Key_F5);
    Beat(env, 25);
    EXPECT_EQ(env.Craft->Left(), 10) << "a paused run does not move";
    EXPECT_EQ(env.Label2->Caption(), "9;" + std::to_string(env.Flight().CurPos().Y));

    QTest::keyClick(&env, Qt::Key_F6);
    EXPECT_EQ(env.Craft->Left(), 11);
    EXPECT_EQ(env.Label2->Caption().rfind("10;", 0), 0u) << env.Label2->Caption();
    QTest::keyClick(&env, Qt::Key_F6);
    QTest::keyClick(&env, Qt::Key_F6);
    Beat(env, 5);
    EXPECT_EQ(env.Craft->Left(), 13);

    QTest::keyClick(&env, Qt::Key_F5);
    Beat(env, 4);
    EXPECT_EQ(env.Craft->Left(), 17) << "resumed";
    QTest::keyClick(&env, Qt::Key_F6);
    EXPECT_EQ(env.Craft->Left(), 17) << "F6 steps only a paused run";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(AppTest, F7PutsTheCraftBackAtTheRouteStartWhereverItIs) {
    TEnvironment& env = MakeWindow();
    env.WindChk->SetChecked(true);
    Beat(env, 123); // blown off the route by the wind
    const int startTop = env.Flight().Path().at(0).Y - 25;
    ASSERT_NE(env.Craft->Top(), startTop + 123 - 24);

    QTest::keyClick(&env, Qt::Key_F7);
    EXPECT_EQ(env.Craft->Left(), 0);
    EXPECT_EQ(env.Craft->Top(), startTop);
    Beat(env);
    EXPECT_EQ(env.Label2->Caption(), Text({0, startTop + 25}));

    // Paused, it goes back all the same and stays there.
    QTest::keyClick(&env, Qt::Key_F5);
    Beat(env, 30);
    env.FormMouseDown(TMouseButton::mbLeft, {}, 200, 60);
    QTest::keyClick(&env, Qt::Key_F7);
    Beat(env, 30);
    EXPECT_EQ(env.Craft->Left(), 0);
    EXPECT_EQ(env.Craft->Top(), startTop);
    EXPECT_TRUE(Messages.empty());
}

// The navigator hears of F7 as of a click that puts the craft at the route's start: from then on
// its estimates are the same as after such a click, tick for tick.
TEST_F(AppTest, F7TellsTheNavigatorAsAClickDoes) {
    const auto run = [this](bool byKey) {
        TEnvironment& env = MakeWindow();
        env.TreeControlBut->SetDown(true);
        env.SetSteerByNavigator(true);
        TEnvironmentTestAccess::SettleNavigator(env);
        Beat(env, 300); // localised over the first maps
        if (byKey) {
            QTest::keyClick(&env, Qt::Key_F7);
        } else {
            env.FormMouseDown(TMouseButton::mbLeft, {}, 0, env.Flight().Path().at(0).Y - 25);
        }
        std::vector<std::string> seen;
        for (int i = 0; i < 250; ++i) {
            Beat(env);
            const TNavigatorShown shown = env.Navigator().Shown();
            seen.push_back(Text(shown.Estimate.Probe) + " " +
                           std::to_string(static_cast<int>(shown.Estimate.State)) + " " +
                           std::to_string(shown.Estimate.Candidates));
        }
        Env.reset();
        return seen;
    };
    const std::vector<std::string> byClick = run(false);
    const std::vector<std::string> byKey = run(true);
    EXPECT_EQ(byKey, byClick);
}
