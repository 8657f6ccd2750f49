// The navigator's cost per step, beside the demo's lookup (FixPosition), over the program's own
// maps: one crossing of the window with wind, steered by the navigator, replayed step by step
// (a reading, then the commanded move), and the global look-up after an untold move.
//
// Each benchmark times every step on its own and reports, over all its iterations, the median
// and the slowest step in microseconds, by the clock (step_median_us, step_max_us) and by the
// thread's processor time (step_cpu_median_us, step_cpu_p999_us, step_cpu_max_us: other
// programs' turns left out); the benchmark's own time is that of a whole crossing or of every
// look-up.
#include "flight/Simulation.h"
#include "navigation/NavigatedSteering.h"
#include "platform/core/Random.h"
#include "terrain/MapPictures.h"
#include "tools/eval/DemoLayout.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/MapSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

struct TStep {
    TPoint Probe;   // where the reading is taken
    TPoint Command; // the move commanded after it
};

struct TGround {
    TMapSet Maps;
    std::vector<TMapSite> Sites;
    std::unique_ptr<TMapAtlas> Atlas;
    std::vector<TStep> Crossing; // steered by the navigator, wind on
};

// Records the steps of one crossing steered by the navigator.
class TRecordingSide final : public TTickSide {
  public:
    TRecordingSide(TNavigatedSteering& steering, std::vector<TStep>& steps)
        : FSteering(steering), FSteps(steps) {}
    int32_t LocatePosition(TPoint probe, TPoint& located) override {
        FSteering.Observe(probe);
        const std::optional<TPoint> point = FSteering.SteeringPoint();
        located = point.value_or(probe);
        FSteps.push_back(TStep{probe, {}});
        return point ? 1 : 0;
    }
    void Commanded(TPoint move) override {
        FSteering.Commanded(move);
        FSteps.back().Command = move;
    }

  private:
    TNavigatedSteering& FSteering;
    std::vector<TStep>& FSteps;
};

const TGround& Ground() {
    static const std::unique_ptr<TGround> ground = [] {
        auto g = std::make_unique<TGround>();
        SetFixedRandomSeed(1);
        for (const TBmpPicture& picture : LoadMapPictures(TERRAIN_MAPS_DIR)) {
            g->Maps.Add("map", picture.Reader());
        }
        SetFixedRandomSeed(std::nullopt);
        g->Sites = g->Maps.Sites();
        g->Atlas = std::make_unique<TMapAtlas>(g->Sites, g->Maps.Spiral());
        TSimulation sim;
        sim.FindPath(DemoWidth, DemoHeight);
        TCraftPosition craft(0, sim.StartTop(), 50);
        sim.Launch(craft);
        TNavigatedSteering steering(*g->Atlas);
        steering.Reset(craft.Probe());
        TRecordingSide side(steering, g->Crossing);
        do {
            sim.Tick(TTickControls{.Trace = false, .Wind = true, .Mode = TMode::Terrain}, side);
        } while (craft.Left() != 0);
        return g;
    }();
    return *ground;
}

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times one step, by the clock and by this thread's processor time (which leaves out the
// time other programs took the processor); the durations gathered give the counters.
class TStepTimes {
  public:
    template <class TWork> void Time(TWork work) {
        const double cpu = ThreadCpuMicros();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        const double cpuEnd = ThreadCpuMicros();
        FWall.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        FCpu.push_back(cpuEnd - cpu);
    }
    void Report(benchmark::State& state) {
        std::sort(FWall.begin(), FWall.end());
        std::sort(FCpu.begin(), FCpu.end());
        state.counters["steps"] = static_cast<double>(FWall.size());
        state.counters["step_median_us"] = FWall[FWall.size() / 2];
        state.counters["step_max_us"] = FWall.back();
        state.counters["step_cpu_median_us"] = FCpu[FCpu.size() / 2];
        state.counters["step_cpu_max_us"] = FCpu.back();
        state.counters["step_cpu_p999_us"] = FCpu[FCpu.size() * 999 / 1000];
    }

  private:
    std::vector<double> FWall;
    std::vector<double> FCpu;
};

// The navigator over the recorded crossing; argument: cells of each sample read wrong.
void BM_NavigatorCrossing(benchmark::State& state) {
    const TGround& g = Ground();
    TStepTimes times;
    for (auto _ : state) {
        TNavigatedSteering steering(*g.Atlas, TNavParams{}, static_cast<int>(state.range(0)), 1);
        steering.Reset(g.Crossing.front().Probe);
        for (const TStep& step : g.Crossing) {
            times.Time([&] {
                benchmark::DoNotOptimize(steering.Observe(step.Probe));
                steering.Commanded(step.Command);
            });
        }
    }
    times.Report(state);
}
BENCHMARK(BM_NavigatorCrossing)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// The demo's lookup at the same probe points: the yardstick.
void BM_LookupCrossing(benchmark::State& state) {
    const TGround& g = Ground();
    TStepTimes times;
    for (auto _ : state) {
        for (const TStep& step : g.Crossing) {
            times.Time([&] {
                benchmark::DoNotOptimize(FixPosition(g.Sites, g.Maps.Spiral(), step.Probe));
            });
        }
    }
    times.Report(state);
}
BENCHMARK(BM_LookupCrossing)->Unit(benchmark::kMillisecond);

// After an untold move: the navigator holds nothing and looks the reading up over every map,
// at each step of the crossing that reads a distinctive sample; argument: wrong cells.
void BM_NavigatorRelocation(benchmark::State& state) {
    const TGround& g = Ground();
    TStepTimes times;
    TNavigatedSteering steering(*g.Atlas, TNavParams{}, static_cast<int>(state.range(0)), 1);
    std::vector<TPoint> probes;
    const int reach = TNavigator(*g.Atlas).Reach();
    for (const TStep& step : g.Crossing) {
        const std::optional<TSampleBits> sample = g.Atlas->SampleAt(step.Probe);
        if (sample && sample->Count() > reach) {
            probes.push_back(step.Probe);
        }
    }
    for (auto _ : state) {
        for (const TPoint probe : probes) {
            steering.Method().Forget();
            times.Time([&] { benchmark::DoNotOptimize(steering.Observe(probe)); });
        }
    }
    times.Report(state);
}
BENCHMARK(BM_NavigatorRelocation)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// The integrity scenarios that cost the most: the stripes (the most alike places of any map
// set) and a move into a map it is not told of (a look-up over every map at each contradiction,
// then a belief at its budget while the wind's phases are told apart); 5 crossings each, the
// tick's processor time reported by the scenario's own measure.
void BM_IntegrityScenario(benchmark::State& state, const char* scenario) {
    const TMapSet& maps = Ground().Maps;
    for (auto _ : state) {
        // Each crossing draws its maps' borders from its own stream of seed 1: the same every run.
        const TIntegrityRow row = EvaluateIntegrityScenario(maps, scenario, 5, 1);
        state.counters["step_cpu_median_us"] = row.MedianStepMicroseconds;
        state.counters["step_cpu_p999_us"] = row.P999StepMicroseconds;
    }
}
BENCHMARK_CAPTURE(BM_IntegrityScenario, stripes, "maps: stripes")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_IntegrityScenario, into_map_untold, "move into a map (untold)")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
