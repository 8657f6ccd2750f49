// The navigator judged on the held-out set: every scenario of both sets (TrialSets.h), flown on
// the held-out seeds, which no setting was chosen on; every crossing a world of its own. Prints
// the integrity tables over all those seeds together and the goals each figure is held to.
//
//   navigation_heldout [crossings per scenario and seed] [threads] [tuning] [Name=value ...]
//
// (defaults 50 and 4). scenario=NAME flies that scenario alone; seeds=A,B,... flies those
// seeds instead of the held-out ones. With `tuning`, the tuning set's
// scenarios on the tuning seeds instead, the runs on which settings are chosen; Name=value sets a
// navigator setting (NavParams.h).
#include "navigation/NavParams.h"
#include "platform/core/Random.h"
#include "terrain/MapPictures.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/IntegrityReport.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/Shares.h"
#include "tools/eval/TrialSets.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Judges a navigator setting by flying many simulated crossings and printing tables beside pass or
// fail goals. The arguments settle one set of parameters, a seed set and a list of scenarios, and
// each pair of scenario and seed becomes a job. Worker threads claim jobs through a shared counter
// and write each result into the job's own row. Once all threads are joined, the rows of a
// scenario's seeds are merged into one, and the reports and goals read only those merged rows.
struct TJob {
    const TScenario* Scenario;
    uint32_t Seed;
    TIntegrityRow Row;
};

// Null means the scenario was not flown in this run, and callers then leave its goal out. The
// pointer reaches into rows, so it holds only while that vector is left unchanged.
const TIntegrityRow* RowOf(const std::vector<TIntegrityRow>& rows, const std::string& name) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&name](const TIntegrityRow& r) { return r.Scenario == name; });
    return found == rows.end() ? nullptr : &*found;
}

std::string Met(bool met) {
    return met ? "met" : "**not met**";
}

// The share is taken of the steps accepted over a map, not of all accepted steps.
std::string WrongShare(const TIntegrityRow& r) {
    return Fixed(PercentOf(r.WrongAccepted, r.AcceptedOverMap), 3) + " %";
}

// Each verdict is worked out from the raw counts, not from the rounded figure printed beside it,
// so a figure that looks equal to its limit can still read as not met.
std::string Goals(const std::vector<TIntegrityRow>& rows) {
    std::string text = "| goal | scenario | figure | |\n|---|---|---|---|\n";
    const std::string limit = Fixed(AlertLimit, 0) + " px";
    const std::optional<double> risk = RunIntegrityRisk(rows);
    // Without a risk value for the run, the goal's wording simply drops the figure.
    const std::string atRisk = risk ? " of " + Scientific(*risk) : std::string();
    const auto line = [&text](const std::string& goal, const std::string& scenario,
                              const std::string& figure, bool met) {
        text += "| " + goal + " | " + MarkdownCell(scenario) + " | " + figure + " | " + Met(met) +
                " |\n";
    };
    // Where the readings can tell: no wrong accepted estimate at all.
    int64_t wrong = 0;
    int64_t accepted = 0;
    int worlds = 0;
    for (const TIntegrityRow& r : rows) {
        if (r.Class == TTrialClass::CanTell) {
            wrong += r.WrongAccepted;
            accepted += r.Accepted;
            worlds += r.DistinctWorlds();
            // Only scenarios that fail get a line of their own here; the clean ones show up in the
            // total below.
            if (r.WrongAccepted > 0) {
                line("0 wrong accepted where the readings can tell", r.Scenario,
                     std::to_string(r.WrongAccepted) + " wrong of " + std::to_string(r.Accepted) +
                         ", up to " + Fixed(r.LargestError, 1) + " px",
                     false);
            }
        }
    }
    // Both halves must hold: a short run with 0 wrong of 400,000 accepted still reads as not met,
    // because too few steps were flown to show it.
    line("0 wrong accepted over at least 10^6 accepted steps in distinct worlds",
         "every scenario where the readings can tell",
         std::to_string(wrong) + " wrong of " + std::to_string(accepted) + " accepted, " +
             std::to_string(worlds) + " distinct worlds",
         wrong == 0 && accepted >= 1'000'000);
    for (const TIntegrityRow& r : rows) {
        // Requiring at least one move keeps the division below defined. For example, 12 wrong
        // steps after 50 moves give 0.24, which is met, while 20 give 0.4, which is not.
        if (r.Class == TTrialClass::UntoldMove && r.Moves > 0) {
            const double perMove = static_cast<double>(r.WrongAfterMoves) / r.Moves;
            line("at most 0.3 wrong accepted steps per untold move", r.Scenario,
                 Fixed(perMove, 3) + " (" + std::to_string(r.MovesWithWrong) + " of " +
                     std::to_string(r.Moves) + " moves)",
                 perMove <= 0.3);
            line("longest wrong run at most 25", r.Scenario, std::to_string(r.LongestWrongRun),
                 r.LongestWrongRun <= 25);
        }
    }
    for (const TIntegrityRow& r : rows) {
        if (r.Class == TTrialClass::OtherMotion) {
            // Multiplying by 200 tests for 0.5 % in whole numbers, with no rounding and no
            // division by zero. Of 10,000 accepted steps, 50 wrong give 10,000 <= 10,000 and pass;
            // 51 give 10,200 and fail.
            line("wrong share of accepted at most 0.5 %", r.Scenario, WrongShare(r),
                 r.WrongAccepted * 200 <= r.AcceptedOverMap);
        }
    }
    // Names are matched to the rows letter for letter, and one that matches nothing prints no
    // line, so a renamed scenario must be renamed here too.
    const struct {
        const char* Name;
        double Least;
    } availability[] = {{"nominal", 95},
                        {"wrong cells 4", 95},
                        {"wrong cells 8", 95},
                        {"wrong cells 10", 95},
                        {"wind switched", 90},
                        {"wind switched every 10-40 steps", 90},
                        {"wind switched every 100-300 steps", 90},
                        {"gusts at random steps", 80},
                        {"gusts at random steps, 1 in 4", 80}};
    for (const auto& [name, least] : availability) {
        if (const TIntegrityRow* r = RowOf(rows, name)) {
            line("accepted (radius within " + limit + " at the risk" + atRisk +
                     ") over a map at least " + Fixed(least, 0) + " %",
                 name, Fixed(r->AcceptedPercent(), 2) + " %", r->AcceptedPercent() >= least);
        }
    }
    for (const char* name :
         {"move into a map (told)", "move into a map (untold)", "move onto empty ground (told)",
          "move onto empty ground (untold)", "move onto a map's edge (told)",
          "move onto a map's edge (untold)", "move anywhere on a map (untold)"}) {
        if (const TIntegrityRow* r = RowOf(rows, name)) {
            // No median prints as "never" and counts as not met, since the test asks for a value
            // before comparing it.
            const std::optional<int> median = r->RelocationPercentile(0.5);
            line("relocation median at most 30 steps", name,
                 median ? std::to_string(*median) : std::string("never"), median && *median <= 30);
        }
    }
    text += "\n" + AcceptedRule(rows) + "\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int crossings = argc > 1 ? std::atoi(argv[1]) : 50;
    // Zero, a negative number or text that is no number ends up as 1 thread, and anything above 64
    // as 64.
    const int threads = std::clamp(argc > 2 ? std::atoi(argv[2]) : 4, 1, 64);
    if (crossings < 1) {
        std::cerr << "navigation_heldout: crossings must be at least 1\n";
        return 2;
    }
    bool tuningRun = false;
    std::string only; // one scenario alone
    std::vector<uint32_t> ownSeeds;
    TNavParams params;
    // Options are read from the third argument on, so crossings and threads must both be given
    // before any of them. Repeated seeds= arguments add up, whereas a later scenario= replaces an
    // earlier one.
    for (int a = 3; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "tuning") {
            tuningRun = true;
            continue;
        }
        if (arg.starts_with("seeds=")) {
            // Seeds of a further held-out set, never flown before: a, b, ...
            std::size_t from = 6;
            while (from < arg.size()) {
                // The min turns "no comma found" into the end of the text; otherwise comma + 1
                // would wrap round to 0 and the loop would start over. For "seeds=7,9" the first
                // pass takes "7" and moves to index 8, the second takes "9" and sets from to 10,
                // past the end.
                const std::size_t comma = std::min(arg.find(',', from), arg.size());
                ownSeeds.push_back(static_cast<uint32_t>(
                    std::strtoul(arg.substr(from, comma - from).c_str(), nullptr, 10)));
                from = comma + 1;
            }
            continue;
        }
        if (arg.starts_with("scenario=")) {
            only = arg.substr(9);
            continue;
        }
        const std::size_t equals = arg.find('=');
        // An argument without "=" and one with an unknown name both end as null, so both meet the
        // same error. Past that check, equals is a real position and the value can be read from
        // behind it.
        const TNavSetting* setting =
            equals == std::string::npos ? nullptr : FindNavSetting(arg.substr(0, equals));
        if (setting == nullptr) {
            std::cerr << "navigation_heldout: not a setting: " << arg << "\n";
            return 2;
        }
        SetSetting(params, *setting, std::strtod(arg.c_str() + equals + 1, nullptr));
    }
    // The settings are checked together once all are read, and before any thread starts, because
    // an exception that escapes a worker thread ends the whole program.
    try {
        CheckNavParams(params);
    } catch (const std::invalid_argument& e) {
        std::cerr << "navigation_heldout: " << e.what() << "\n";
        return 2;
    }
    // tuning wins over seeds= when both are given. The span only views ownSeeds, so that vector
    // must not change from here on.
    const std::span<const uint32_t> seedSet = tuningRun ? std::span<const uint32_t>(TuningSeeds)
                                              : ownSeeds.empty()
                                                  ? std::span<const uint32_t>(HeldOutSeeds)
                                                  : std::span<const uint32_t>(ownSeeds);
    TMapSet maps;
    SetFixedRandomSeed(seedSet[0]); // the maps as built; each crossing draws its borders
    for (const TBmpPicture& picture : LoadMapPictures(TERRAIN_MAPS_DIR)) {
        maps.Add("map", picture.Reader());
    }
    std::vector<const TScenario*> scenarios;
    for (const std::span<const TScenario> set : {TuningScenarios(), HeldOutScenarios()}) {
        // The sets are told apart by the address of their data, which needs TuningScenarios() to
        // return the same storage at each call.
        if (tuningRun && set.data() != TuningScenarios().data()) {
            continue;
        }
        for (const TScenario& s : set) {
            if (!only.empty() && only != s.Name) {
                continue;
            }
            scenarios.push_back(&s);
        }
    }
    // Seeds run in the inner loop so that a scenario's jobs lie side by side; the merge further
    // down depends on this order.
    std::vector<TJob> jobs;
    for (const TScenario* s : scenarios) {
        for (const uint32_t seed : seedSet) {
            jobs.push_back(TJob{s, seed, {}});
        }
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic next++ gives each index to one thread only, and jobs no longer changes
            // size, so every thread writes its own element without a lock.
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                jobs[j].Row = EvaluateIntegrityScenario(maps, jobs[j].Scenario->Name, crossings,
                                                        jobs[j].Seed, params);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
    std::vector<TIntegrityRow> rows;
    for (const TJob& job : jobs) {
        // Comparing with the last row is enough because a scenario's jobs are adjacent. With 2
        // scenarios and 3 seeds, jobs 0 to 2 merge into the first row and jobs 3 to 5 into the
        // second.
        if (rows.empty() || rows.back().Scenario != job.Row.Scenario) {
            rows.push_back(job.Row);
        } else {
            rows.back().Absorb(job.Row);
        }
    }
    std::string seeds;
    for (const uint32_t seed : seedSet) {
        seeds += (seeds.empty() ? "" : ", ") + std::to_string(seed);
    }
    const int perScenario = crossings * static_cast<int>(seedSet.size());
    // A narrowed run gets one set of tables; seeds= alone still gets the full report below.
    if (tuningRun || !only.empty()) {
        std::cout << "# The navigator on the " << (tuningRun ? "tuning" : "held-out") << " seeds "
                  << seeds << "\n\n"
                  << perScenario << " crossings per scenario.\n\n"
                  << IntegrityMarkdown(rows, perScenario) << "\n"
                  << IntegrityAlertMarkdown(rows) << "\n## The goals\n\n"
                  << Goals(rows);
        return 0;
    }
    const std::vector<std::string> tuningNames = IntegrityScenarioNames();
    std::vector<TIntegrityRow> tuningRows;
    std::vector<TIntegrityRow> heldOutRows;
    for (const TIntegrityRow& r : rows) {
        // A scenario not named in the tuning set counts as held out. The risk table and the goals
        // still take rows from both groups.
        const bool tuned =
            std::find(tuningNames.begin(), tuningNames.end(), r.Scenario) != tuningNames.end();
        (tuned ? tuningRows : heldOutRows).push_back(r);
    }
    std::cout << "# The navigator on the held-out seeds " << seeds << "\n\n"
              << crossings << " crossings per scenario and seed, " << perScenario
              << " per scenario in all.\n\n## The tuning set's scenarios\n\n"
              << IntegrityMarkdown(tuningRows, perScenario) << "\n"
              << IntegrityAlertMarkdown(tuningRows) << "\n## The held-out scenarios\n\n"
              << IntegrityMarkdown(heldOutRows, perScenario) << "\n"
              << IntegrityAlertMarkdown(heldOutRows)
              << "\n## Availability and calibration against the integrity risk\n\n"
              << IntegrityRiskMarkdown(rows) << "\n## The goals\n\n"
              << Goals(rows);
    return 0;
}
