/*
 * Compares a recorded run with the same run steered by each fix method, and sets the results out
 * as a Markdown table. Recorded reads its figures straight from the facts in the tick events,
 * while Flown drives a new simulation through the same events in their order. Both gather a row
 * and a route deviation tick by tick and close with Finish, so their figures stand side by side.
 * EvaluateReplay puts the recorded row first and the methods after it in NavMethods order.
 */
#include "tools/eval/ReplayEval.h"

#include "navigation/MapAtlas.h"
#include "terrain/Home.h"
#include "terrain/Near.h"
#include "tools/eval/FixMethods.h"
#include "tools/eval/FlightEval.h"
#include "tools/eval/NavFlight.h"

#include <cstdio>
#include <memory>

namespace {
// A name other than the two known ones, an empty one included, gives TMode::None.
TMode ModeNamed(const std::string& name) {
    if (name == "inertial") {
        return TMode::Inertial;
    }
    return name == "terrain" ? TMode::Terrain : TMode::None;
}

// The deviation's figures cover the whole run, so this comes after the last tick has been added.
TReplayRow Finish(TReplayRow row, const TRouteDeviation& deviation) {
    row.RootMeanSquare = deviation.RootMeanSquare();
    row.Largest = deviation.Largest();
    return row;
}

// The run as its tick lines tell it.
TReplayRow Recorded(const TRunRecord& record) {
    TReplayRow row;
    row.Method = "recorded";
    const TArrayPoint route = DemoRoute();
    TRouteDeviation deviation(route);
    for (const TRunEvent& e : record.Events) {
        if (e.Kind != TRunEventKind::Tick) {
            continue;
        }
        const TTickFacts& f = e.Facts;
        ++row.Ticks;
        deviation.Add(f.Probe, false);
        // The condition adds 0 or 1: a tick counts when it was flown in terrain mode and its map
        // number is not 0.
        row.OverMap += f.Mode == "terrain" && f.Map != 0;
        if (f.Fix) {
            ++row.Accepted;
            row.AcceptedWrong += !IsNear(*f.Fix, f.Probe);
        }
        row.End = f.Probe;
    }
    return Finish(row, deviation);
}

// Takes the clicks, starts, wind and modes from the record, but the probe positions and fixes from
// its own simulation. Each call builds its own method and flight, so nothing carries over from one
// row to the next.
TReplayRow Flown(TNavMethod method, const std::vector<TMapSite>& sites, const TMapAtlas& atlas,
                 const TRunRecord& record, uint32_t seed) {
    const std::unique_ptr<TNavigatedSteering> fix = MakeFixMethod(method, atlas, sites, 0, seed);
    TFlight flight(*fix);
    TRouteDeviation deviation(flight.Sim.Path());
    TReplayRow row;
    row.Method = std::string(NavMethodName(method));
    for (const TRunEvent& e : record.Events) {
        switch (e.Kind) {
        case TRunEventKind::Click: // the mouse moves the craft: the method feels it, no more
            flight.Craft.SetLeft(e.At.X);
            flight.Craft.SetTop(e.At.Y);
            // The position was set from outside the simulation, so the method is told of the jump;
            // a start does the same below.
            fix->Jolted();
            break;
        case TRunEventKind::Start: // F7, told as a click is
            flight.Start();
            fix->Jolted();
            break;
        case TRunEventKind::Tick: {
            const TMode mode = ModeNamed(e.Facts.Mode);
            // Cleared before each tick, so that an estimate found afterwards is from this tick;
            // one left standing would be counted again as a fix taken.
            flight.Side.Estimate.reset();
            flight.Sim.Tick(TTickControls{.Trace = false, .Wind = e.Facts.WindOn, .Mode = mode},
                            flight.Side);
            // Read after the tick, so the estimate is judged against the position the craft has
            // just reached.
            const TPoint probe = flight.Sim.CurPos();
            ++row.Ticks;
            deviation.Add(probe, false);
            // Map coverage and fixes count in terrain mode alone, while Ticks and the deviation
            // take in the ticks of every mode.
            if (mode == TMode::Terrain) {
                row.OverMap += atlas.SampleAt(probe).has_value();
                if (flight.Side.Estimate) {
                    ++row.Accepted;
                    row.AcceptedWrong += !IsNear(*flight.Side.Estimate, probe);
                }
            }
            row.End = probe;
            break;
        }
        default:
            break;
        }
    }
    return Finish(row, deviation);
}

std::string Fixed(double value) {
    std::string text(32, '\0');
    // snprintf returns the length without the closing null, so the resize cuts the buffer to the
    // text: 3.14159 leaves the 4 characters 3.14.
    text.resize(static_cast<std::size_t>(std::snprintf(text.data(), text.size(), "%.2f", value)));
    return text;
}
} // namespace

std::vector<TReplayRow> EvaluateReplay(const std::vector<TMapSite>& sites, const TRunRecord& record,
                                       uint32_t seed) {
    const std::unique_ptr<TPointList> spiral = MakeSampleSpiral();
    const TMapAtlas atlas(sites, *spiral);
    std::vector<TReplayRow> rows = {Recorded(record)};
    for (const TNavMethod method : NavMethods) {
        // The atlas, record and seed are the same for every method, so the rows differ by the
        // method alone.
        rows.push_back(Flown(method, sites, atlas, record, seed));
    }
    return rows;
}

std::string ReplayMarkdown(const std::vector<TReplayRow>& rows, const TRunRecord& record) {
    int64_t clicks = 0;
    int64_t starts = 0;
    for (const TRunEvent& e : record.Events) {
        clicks += e.Kind == TRunEventKind::Click;
        starts += e.Kind == TRunEventKind::Start;
    }
    std::string text = "One recorded run (seeds";
    for (const uint32_t seed : record.Header.Seeds) {
        text.append(" ").append(std::to_string(seed));
    }
    text.append("; ").append(std::to_string(clicks)).append(" clicks, ");
    text.append(std::to_string(starts)).append(" returns to the start");
    if (record.Cut) {
        text.append("; the record's last line was cut short");
    }
    text.append("), flown as recorded and with each fix method steering in terrain mode:\n\n");
    text.append("| method | ticks | terrain ticks over a map | fixes taken | more than 2 px off | "
                "RMS from the route | largest | probe at the end |\n");
    text.append("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const TReplayRow& r : rows) {
        text.append("| ").append(r.Method);
        // The order here must match the column titles above.
        for (const int64_t count : {r.Ticks, r.OverMap, r.Accepted, r.AcceptedWrong}) {
            text.append(" | ").append(std::to_string(count));
        }
        text.append(" | ").append(Fixed(r.RootMeanSquare)).append(" px | ");
        text.append(std::to_string(r.Largest)).append(" px | ");
        text.append(std::to_string(r.End.X)).append(";").append(std::to_string(r.End.Y));
        text.append(" |\n");
    }
    return text;
}
