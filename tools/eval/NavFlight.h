// A flight over the demo window steered in terrain mode by a navigation method, as the demo
// steers by the navigator: by the method's accepted estimate, inertially without one.
#pragma once

#include "flight/Craft_Unit.h"
#include "flight/Simulation.h"
#include "navigation/NavigatedSteering.h"
#include "tools/eval/DemoLayout.h"
#include "tools/eval/PlaceSearch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

inline constexpr int32_t CraftHeight = 50;

// The tick's side that steers by the method's accepted estimate, and inertially without one,
// as the tick does over no map.
class TMethodSide final : public TTickSide {
  public:
    TMethodSide(TNavigatedSteering& method, const TCraftBody& craft)
        : FMethod(method), FCraft(craft) {}

    int32_t LocatePosition(TPoint probe, TPoint& located) override {
        Seen = FMethod.Observe(probe);
        if (Observed) {
            Observed(); // before the step's move changes what the method holds
        }
        Estimate = FMethod.SteeringPoint();
        if (Estimate) {
            located = *Estimate;
        }
        return Estimate ? 1 : 0;
    }
    void Commanded(TPoint move) override { FMethod.Commanded(move); }
    void Wrapped() override {
        FMethod.Reset(FCraft.Probe());
        WrappedAround = true;
    }

    std::function<void()> Observed; // called as soon as the method has answered a reading
    std::optional<TPoint> Estimate; // of the last tick
    TNavEstimate Seen;              // the method's answer to the last tick's reading
    bool WrappedAround = false;

  private:
    TNavigatedSteering& FMethod;
    const TCraftBody& FCraft;
};

// A simulation over the demo window with wind, steered in terrain mode by a method.
struct TFlight {
    TFlight(TNavigatedSteering& method) : Side(method, Craft) {
        Sim.FindPath(DemoWidth, DemoHeight);
        Start();
        Sim.Launch(Craft);
        method.Reset(Craft.Probe());
    }
    void Start() {
        Craft.SetLeft(0);
        Craft.SetTop(Sim.StartTop());
    }
    // One tick; with wind, the one the demo's wind box gives.
    void Tick(bool wind = true) {
        Sim.Tick(TTickControls{.Trace = false, .Wind = wind, .Mode = TMode::Terrain}, Side);
    }

    TSimulation Sim;
    TCraftPosition Craft{0, 0, CraftHeight};
    TMethodSide Side;
};

// A background point from which the craft, flying right, reaches a map: up to 40 columns left of
// a map's left edge, on one of the map's rows, over no map; none where the maps leave no such
// point.
inline std::optional<TPoint> PointLeftOfAMap(const TMapAtlas& atlas, std::mt19937& random) {
    constexpr int32_t Reach = 40;
    const auto draw = [&atlas, &random] {
        const int32_t m = std::uniform_int_distribution<int32_t>(0, atlas.MapCount() - 1)(random);
        const TMapRect& rect = atlas.Rect(m);
        return TPoint{rect.Left - std::uniform_int_distribution<int32_t>(1, Reach)(random),
                      rect.Top +
                          std::uniform_int_distribution<int32_t>(1, rect.Height - 1)(random)};
    };
    const auto all = [&atlas] {
        std::vector<TPoint> points;
        for (int32_t m = 0; m < atlas.MapCount(); ++m) {
            const TMapRect& rect = atlas.Rect(m);
            for (int32_t dx = 1; dx <= Reach; ++dx) {
                for (int32_t dy = 1; dy < rect.Height; ++dy) {
                    points.push_back(TPoint{rect.Left - dx, rect.Top + dy});
                }
            }
        }
        return points;
    };
    return FindPlace(random, draw, all, [&atlas](TPoint p) { return p.X >= 0 && !atlas.MapAt(p); });
}
