// The main window and the simulation core, driven side by side through the same flight, agree
// at every tick: the window adds only what is shown.
#include "AppFixture.h"
#include "tools/eval/DemoLayout.h"
#include "tools/eval/MapSide.h"

TEST_F(AppTest, TheDemoLayoutOfHeadlessRunsIsTheWindows) {
    TEnvironment& env = MakeWindow();
    EXPECT_EQ(env.Width(), DemoWidth);
    EXPECT_EQ(env.Height(), DemoHeight);
    // The images are listed in the order of DemoMaps, not by their numbers: index 1 is Image4 and
    // index 3 is Image3.
    const TImage* walk[] = {env.Image1, env.Image4, env.Image2, env.Image3};
    for (std::size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(walk[m]->Left(), DemoMaps[m].Left) << m;
        EXPECT_EQ(walk[m]->Top(), DemoMaps[m].Top) << m;
        EXPECT_EQ(walk[m]->Width(), DemoMaps[m].Width) << m;
        EXPECT_EQ(walk[m]->Height(), DemoMaps[m].Height) << m;
    }
}

TEST_F(AppTest, WindowAndCoreFlyTheSameFlightInBothModes) {
    TEnvironment& env = MakeWindow();
    // Both boxes must match the Trace and Wind flags given to the core on each tick, or the two
    // flights would part.
    env.WindChk->SetChecked(true);
    env.TraceChk->SetChecked(true);

    std::vector<TMapSite> sites;
    for (std::size_t m = 0; m < 4; ++m) {
        // The core reads the window's own terrain matrices and map indexes, so a difference can't
        // come from differing map data.
        sites.push_back(
            TMapSite{DemoMaps[m], &env.Terrain().Matrix().at(m), BuiltMapIndex(env, m)});
    }
    TMapSide side(sites);
    TSimulation core;
    core.FindPath(DemoWidth, DemoHeight);
    // The top is 166; the core has to start where the window's craft does, since positions are
    // compared from the first tick.
    TCraftPosition craft(0, 191 - 25, 50);
    core.Launch(craft);

    // Neither side is restarted between the modes: the inertial leg goes on from the state left by
    // 2000 terrain ticks.
    for (TSpeedButton* modeButton : {env.TreeControlBut, env.SimpleControlBut}) {
        modeButton->SetDown(true);
        const TMode mode = modeButton == env.TreeControlBut ? TMode::Terrain : TMode::Inertial;
        for (int tick = 0; tick < 2000; ++tick) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(mode) << ", tick " << tick);
            env.MainTimerTimer();
            core.Tick(TTickControls{.Trace = true, .Wind = true, .Mode = mode}, side);
            const TSimulation& window = env.Flight();
            // Fatal checks end the test at the first tick that differs, as later differences would
            // only follow from it.
            ASSERT_EQ(env.Craft->Left(), craft.Left());
            ASSERT_EQ(env.Craft->Top(), craft.Top());
            ASSERT_EQ(window.CurPos(), core.CurPos());
            ASSERT_EQ(window.TraceLen(), core.TraceLen());
            ASSERT_EQ(window.Trace(), core.Trace());
            ASSERT_EQ(env.Craft->Correction(), craft.Correction());
            ASSERT_EQ(env.Craft->Drift(), craft.Drift());
            // Without a referenced point there is nothing to compare the label with, so its text
            // is left unchecked.
            if (mode == TMode::Terrain && side.LastFix.Referenced) {
                const TPoint r = *side.LastFix.Referenced;
                ASSERT_EQ(env.Label1->Caption(), std::to_string(r.X) + ";" + std::to_string(r.Y));
            }
        }
    }
    EXPECT_TRUE(Messages.empty());
}
