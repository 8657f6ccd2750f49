// The tick of the simulation core, without a window: the order of its effects and the
// correction it chooses in each mode.
#include "flight/Simulation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records what the tick asks of its side, in order; LocatePosition answers with a fixed map.
class TRecordingSide : public TTickSide {
  public:
    void DrawTrace() override { Events.push_back("trace"); }
    // Echoes the probe back as the located point, so a terrain step meets no position error of the
    // fake's making; the returned map number alone picks the branch, 0 meaning no map.
    int32_t LocatePosition(TPoint probe, TPoint& located) override {
        Events.push_back("locate " + std::to_string(probe.X) + ";" + std::to_string(probe.Y));
        located = probe;
        return MapUnderProbe;
    }
    void ShowStatus(std::string_view text) override { Events.push_back(std::string(text)); }
    void PaintPath() override { Events.push_back("path"); }
    void Wrapped() override { Events.push_back("wrapped"); }

    int32_t MapUnderProbe = 0;
    std::vector<std::string> Events;
};

// The main window's route: 564 columns for an outer height of 566, starting at 191.
struct Flight : ::testing::Test {
    Flight() {
        Sim.FindPath(564, 566);
        Sim.Launch(Craft);
    }
    // Signed vertical distance of the probe from the route at the craft's column, positive below
    // it since Y grows downward. At the start it is 166 + 25 - 191 = 0. The call to at() throws
    // for a column past the path instead of reading beyond it.
    int OffRoute() const {
        return Craft.Top() + 25 - Sim.Path().at(static_cast<std::size_t>(Craft.Left())).Y;
    }

    TSimulation Sim;
    TCraftPosition Craft{0, 191 - 25, 50};
    TRecordingSide Side;
};

} // namespace

TEST_F(Flight, NothingMovesBeforeLaunch) {
    TSimulation idle;
    idle.FindPath(564, 566);
    TRecordingSide side;
    // Trace, wind and a mode are all switched on, so a tick that did run would leave an event.
    idle.Tick(TTickControls{.Trace = true, .Wind = true, .Mode = TMode::Inertial}, side);
    EXPECT_TRUE(side.Events.empty());
    EXPECT_FALSE(idle.Launched());
}

TEST_F(Flight, TickRunsItsStepsInOrder) {
    Side.MapUnderProbe = 2;
    Sim.Tick(TTickControls{.Trace = true, .Wind = false, .Mode = TMode::Terrain}, Side);
    EXPECT_EQ(Side.Events,
              (std::vector<std::string>{"trace", "locate 0;191", "Производится привязка", "path"}));
    // Cleared between ticks so that each comparison sees one tick's events.
    Side.Events.clear();
    Sim.Tick(TTickControls{.Trace = false, .Wind = false, .Mode = TMode::Inertial}, Side);
    EXPECT_EQ(Side.Events, (std::vector<std::string>{"Инерциальное движение", "path"}));
    Side.Events.clear();
    Sim.Tick(TTickControls{.Trace = false, .Wind = false, .Mode = TMode::None}, Side);
    EXPECT_EQ(Side.Events, (std::vector<std::string>{"path"}));
}

TEST_F(Flight, InertialWithoutWindStaysOnTheRouteAndWindSinksItEveryFifthTick) {
    for (int column = 0; column < 564; ++column) {
        ASSERT_EQ(Craft.Left(), column);
        ASSERT_EQ(OffRoute(), 0) << "column " << column;
        Sim.Tick(TTickControls{.Trace = false, .Wind = false, .Mode = TMode::Inertial}, Side);
    }
    TSimulation windy;
    windy.FindPath(564, 566);
    TCraftPosition craft{0, 191 - 25, 50};
    windy.Launch(craft);
    for (int tick = 1; tick < 564; ++tick) {
        windy.Tick(TTickControls{.Trace = false, .Wind = true, .Mode = TMode::Inertial}, Side);
        // The craft advances a column a tick, so after tick n it stands on column n. Integer
        // division gives the gusts so far: 0 after tick 4, 1 after tick 5, 112 after tick 563.
        ASSERT_EQ(craft.Top() + 25 - windy.Path()[static_cast<std::size_t>(tick)].Y, tick / 5)
            << "after tick " << tick;
    }
}

TEST_F(Flight, NoModeMeansNoCorrection) {
    // Puts the probe at 125, well above the route's 191, so any correction would change the top.
    Craft.SetTop(100);
    for (int i = 0; i < 80; ++i) {
        Sim.Tick(TTickControls{.Trace = false, .Wind = false, .Mode = TMode::None}, Side);
    }
    EXPECT_EQ(Craft.Top(), 100);
    EXPECT_EQ(Craft.Left(), 80);
}

TEST_F(Flight, TerrainStepSteersBackOverAMapAndFollowsTheSlopeElsewhere) {
    Craft.SetLeft(100);
    Craft.SetTop(300 - 25); // probe 64 pixels below the route
    const int32_t routeY = Sim.Path()[100].Y;
    ASSERT_EQ(routeY, 236);
    Side.MapUnderProbe = 1;
    Sim.Tick(TTickControls{.Trace = false, .Wind = false, .Mode = TMode::Terrain}, Side);
    EXPECT_EQ(Sim.Controller()->FError, 300 - routeY);
    // A positive correction lifts the craft: 300 - 236 = 64 is taken off the top, 275 - 64 = 211,
    // which puts the probe back at 236.
    EXPECT_EQ(Craft.Correction(), 300 - routeY);
    EXPECT_EQ(Craft.Top() + 25, routeY); // back on the height of the column just left

    Side.MapUnderProbe = 0;
    // Set off the route again, so that steering by the error would give a large correction, unlike
    // the slope's.
    Craft.SetTop(300 - 25);
    Sim.Tick(TTickControls{.Trace = false, .Wind = false, .Mode = TMode::Terrain}, Side);
    // Negated because the correction is subtracted from the top: a route that descends by one
    // pixel needs -1. The distance from the route stays uncorrected.
    EXPECT_EQ(Craft.Correction(), -(Sim.Path()[102].Y - Sim.Path()[101].Y));
    EXPECT_EQ(Side.Events.back(), "path");
    EXPECT_EQ(Side.Events[Side.Events.size() - 2], "Инерциальное движение");
}

TEST_F(Flight, WrapWaitsForALeftBeyondTheWidthAndDropsTheTrace) {
    Craft.SetLeft(563);
    Sim.Tick(TTickControls{.Trace = true, .Wind = false, .Mode = TMode::Inertial}, Side);
    // 564 equals the width and is not beyond it, so the craft stays there for one more tick.
    EXPECT_EQ(Craft.Left(), 564);
    EXPECT_EQ(Sim.TraceLen(), 1);
    Sim.Tick(TTickControls{.Trace = true, .Wind = false, .Mode = TMode::Inertial},
             Side); // probe on column W
    // The last probe keeps its column from before the wrap, while the craft is already back at its
    // start.
    EXPECT_EQ(Sim.CurPos().X, 564);
    EXPECT_EQ(Craft.Left(), 0);
    EXPECT_EQ(Craft.Top(), 191 - 25);
    EXPECT_EQ(Sim.TraceLen(), 0);
    EXPECT_TRUE(Sim.Trace().empty());
    EXPECT_EQ(Side.Events.back(), "wrapped");
}

TEST_F(Flight, AnErrorFromTheSideEndsTheTickBeforeTheCraftMoves) {
    struct TFailingSide : TRecordingSide {
        int32_t LocatePosition(TPoint, TPoint&) override { throw std::runtime_error("3.txt"); }
    } failing;
    // A complete tick first, so the trace already holds one point when the failing tick adds its
    // own.
    Sim.Tick(TTickControls{.Trace = true, .Wind = true, .Mode = TMode::Terrain}, Side);
    const int left = Craft.Left();
    EXPECT_THROW(
        Sim.Tick(TTickControls{.Trace = true, .Wind = true, .Mode = TMode::Terrain}, failing),
        std::runtime_error);
    EXPECT_EQ(Craft.Left(), left);
    EXPECT_EQ(Sim.TraceLen(), 2); // recorded before the terrain step
    // The override throws without recording a locate event, and neither a status nor the path
    // follows.
    EXPECT_EQ(failing.Events, (std::vector<std::string>{"trace"}));
}
