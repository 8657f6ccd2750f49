// The motion model: the craft's step, the wind that pushes it in periodic gusts, and the course
// controller that measures its vertical error against the route. The craft's place lives with
// whoever shows it (a picture control on the window, plain numbers in a headless run); the step
// moves it through that place.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>

class TCraftBody {
  public:
    TCraftBody() = default;
    virtual ~TCraftBody() = default;
    TCraftBody(const TCraftBody&) = delete;
    TCraftBody& operator=(const TCraftBody&) = delete;

    virtual int32_t Left() const = 0;
    virtual int32_t Top() const = 0;
    virtual int32_t Height() const = 0;
    virtual void SetLeft(int32_t left) = 0;
    virtual void SetTop(int32_t top) = 0;

    void SetSpeed(int32_t v) { FSpeed = v; }
    void SetDrift(int32_t v) { FDrift = v; }
    void SetCorrection(int32_t v) { FCorrection = v; }
    int32_t Speed() const { return FSpeed; }
    int32_t Drift() const { return FDrift; }
    int32_t Correction() const { return FCorrection; }

    // One step: right by the speed, down by the drift, up by the correction; three separate
    // moves, each applied at once.
    void Step();
    // The probe point: the left edge, half-way down.
    TPoint Probe() const { return TPoint{Left(), Top() + Height() / 2}; }

  private:
    int32_t FSpeed = 1;
    int32_t FDrift = 0;
    int32_t FCorrection = 0;
};

// A craft that is only numbers: the place of a run without a window.
class TCraftPosition final : public TCraftBody {
  public:
    TCraftPosition(int32_t left, int32_t top, int32_t height)
        : FLeft(left), FTop(top), FHeight(height) {}

    int32_t Left() const override { return FLeft; }
    int32_t Top() const override { return FTop; }
    int32_t Height() const override { return FHeight; }
    void SetLeft(int32_t left) override { FLeft = left; }
    void SetTop(int32_t top) override { FTop = top; }

  private:
    int32_t FLeft;
    int32_t FTop;
    int32_t FHeight;
};

class TWind {
  public:
    // Reseeds the random generator from the clock.
    TWind();

    void SetStrength(int32_t v) { FStrength = v; }
    // Counts one tick; every FPeriod-th tick the force is the gust's strength, otherwise 0.
    void Tick();
    // The ticks counted since the last gust, 0 .. period - 1 (0 at creation): the next gust
    // comes after period - ticks more. Raises std::invalid_argument outside that range.
    void SetPhase(int32_t ticks);
    int32_t Period() const { return FPeriod; }

    int32_t FForce = 0;

  private:
    int32_t FStrength = 0;
    int32_t FPeriod = 5;
    int32_t FCounter = 0;
};

class TController {
  public:
    // The vertical error of point p against the route at p's column (positive: below it). A
    // column the route has no entry for gives no error.
    void Compute(TPoint p, const TArrayPoint& route);

    int32_t FError = 0;
};
