/*
 * Runs the craft along the route tick by tick. FindPath fills the route and its increments, Launch
 * binds a craft by pointer, so it must outlive the ticks, and Tick then drives both. The probe is
 * read before anything moves, so the trace, the steering and the side all work from the point
 * before the step. Wind and mode only set drift and correction; the craft's step applies them.
 */
#include "flight/Simulation.h"

#include "flight/Route.h"

#include <cstddef>
#include <stdexcept>

void TSimulation::FindPath(int32_t width, int32_t height) {
    const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
    FPath.assign(columns, TPoint{});
    FPathDelta.assign(columns, TPoint{});
    ComputeRoute(height, FPath, FPathDelta);
}

void TSimulation::Launch(TCraftBody& craft) {
    FCraft = &craft;
    FController.emplace();
    FWind.emplace();
    FTraceLen = 0;
    FWind->SetStrength(1);
}

void TSimulation::SetWindPhase(int32_t ticks) {
    if (!FWind) {
        throw std::logic_error("The wind's phase is set before the simulation is launched");
    }
    FWind->SetPhase(ticks);
}

void TSimulation::Tick(const TTickControls& controls, TTickSide& side) {
    if (!Launched()) {
        return;
    }
    TCraftBody& craft = *FCraft;
    FCurPos = craft.Probe();

    if (controls.Trace) {
        ++FTraceLen;
        FTrace.resize(static_cast<std::size_t>(FTraceLen));
        FTrace.back() = FCurPos;
        side.DrawTrace();
    }

    if (controls.Wind) {
        FWind->Tick();
        craft.SetDrift(FWind->FForce);
    } else {
        craft.SetDrift(0);
    }

    switch (controls.Mode) {
    case TMode::None:
        craft.SetCorrection(0);
        break;
    case TMode::Inertial:
        // Negated because the step subtracts the correction: an increment of 2, the route going
        // down, gives -2 and moves the top down by 2.
        craft.SetCorrection(-RouteDelta(FPathDelta, FCurPos.X));
        side.ShowStatus(InertialStatus);
        break;
    case TMode::Terrain:
        TerrainStep(side);
        break;
    }

    side.Commanded(TPoint{craft.Speed(), -craft.Correction()});
    craft.Step();
    side.PaintPath();

    // The wrap waits for a Left beyond the outer width: the craft slides out of sight first.
    if (craft.Left() > static_cast<int32_t>(FPath.size())) {
        craft.SetLeft(0);
        craft.SetTop(StartTop());
        FTraceLen = 0;
        FTrace.clear();
        side.Wrapped();
    }
}

void TSimulation::TerrainStep(TTickSide& side) {
    TPoint located = FCurPos; // the probe steers unless the side says otherwise
    const int32_t found = side.LocatePosition(FCurPos, located);
    // Computed whether or not a map is found, so FError is fresh each terrain tick even when the
    // increments steer.
    FController->Compute(located, FPath);
    if (found != 0) {
        side.ShowStatus(ReferencingStatus);
        // An error of 3, three below the route, lifts the craft by 3.
        FCraft->SetCorrection(FController->FError);
    } else {
        side.ShowStatus(InertialStatus);
        FCraft->SetCorrection(-RouteDelta(FPathDelta, FCurPos.X));
    }
}
