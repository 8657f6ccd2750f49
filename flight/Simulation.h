// The simulation without a window: the route, the motion model, the trace, and the tick that
// moves the craft one step. What a tick shows, draws and logs is left to a TTickSide, so that
// the main window and a headless run share every decision.
#pragma once

#include "flight/Craft_Unit.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The steering mode: which of the two mode buttons is pressed, if any.
enum class TMode { None, Inertial, Terrain };

// Status texts of the two ways the craft is steered.
inline constexpr std::string_view InertialStatus = "Инерциальное движение";
inline constexpr std::string_view ReferencingStatus = "Производится привязка";

// What a tick reads from the control panel.
struct TTickControls {
    bool Trace = false;
    bool Wind = false;
    TMode Mode = TMode::None;
};

// The effects of a tick outside the motion model. Each runs at its place in the tick; an
// exception from one ends the tick there.
class TTickSide {
  public:
    virtual ~TTickSide() = default;
    // The trace has a new last point.
    virtual void DrawTrace() {}
    // Terrain referencing: the ordinal of the map under probe (0 over none). located comes in
    // as the probe, the point that steers; a side that steers by another point sets it.
    virtual int32_t LocatePosition(TPoint /*probe*/, TPoint& /*located*/) { return 0; }
    // The mode status changes to text.
    virtual void ShowStatus(std::string_view) {}
    // The craft is about to step by the commanded move: X its speed, Y minus its correction.
    // The wind's drift, which is not commanded, comes on top.
    virtual void Commanded(TPoint /*move*/) {}
    // The craft has moved; the route is drawn again.
    virtual void PaintPath() {}
    // The craft has wrapped around to the route's start.
    virtual void Wrapped() {}
};

class TSimulation {
  public:
    // Where the craft starts: its top is this far above the route's first point.
    static constexpr int32_t StartAboveRoute = 25;

    // Sizes the route to the window's outer width (one point per column) and computes it for
    // the window's outer height.
    void FindPath(int32_t width, int32_t height);
    // Puts the motion model to work on the craft: the controller, then the wind (which reseeds
    // the random generator), an empty trace and gusts of strength 1. Ticks do nothing before.
    void Launch(TCraftBody& craft);
    bool Launched() const { return FCraft != nullptr; }

    // One tick: probe, trace, wind, correction by mode, step, route, wrap-around.
    void Tick(const TTickControls& controls, TTickSide& side);

    const TArrayPoint& Path() const { return FPath; }
    // The craft's top at the route's start (0 before FindPath), where it starts and wraps to.
    int32_t StartTop() const { return FPath.empty() ? 0 : FPath[0].Y - StartAboveRoute; }
    // The probe point of a craft craftHeight tall at the route's start.
    TPoint StartProbe(int32_t craftHeight) const { return TPoint{0, StartTop() + craftHeight / 2}; }
    const TArrayPoint& PathDelta() const { return FPathDelta; }
    // The probe point of the last tick.
    TPoint CurPos() const { return FCurPos; }
    const TArrayPoint& Trace() const { return FTrace; }
    int32_t TraceLen() const { return FTraceLen; }
    const TWind* Wind() const { return FWind ? &*FWind : nullptr; }
    // The wind's phase (TWind::SetPhase), once launched; std::logic_error before.
    void SetWindPhase(int32_t ticks);
    const TController* Controller() const { return FController ? &*FController : nullptr; }

  private:
    friend struct TSimulationTestAccess;

    void TerrainStep(TTickSide& side);

    TArrayPoint FPath;
    TArrayPoint FPathDelta;
    TCraftBody* FCraft = nullptr;
    std::optional<TController> FController;
    std::optional<TWind> FWind;
    TPoint FCurPos;
    TArrayPoint FTrace;
    int32_t FTraceLen = 0;
};
