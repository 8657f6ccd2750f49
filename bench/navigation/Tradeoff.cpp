// Availability against integrity: the integrity scenarios flown with the navigator's integrity
// risk set otherwise, one Markdown row per risk; at each risk an estimate is accepted over a map
// with a protection radius at that risk within the 2 px alert limit. Where the readings can tell,
// the wrong accepted estimates must stay none; where a change cannot show at once, the longest
// run of wrong accepted estimates and their share of the accepted ones.
//
//   tradeoff [crossings] [seed]    (defaults 30 and 1)
#include "platform/core/Random.h"
#include "terrain/MapPictures.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/Shares.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

namespace {

// Where a change cannot show in the readings until the terrain differs.
const std::set<std::string> Untellable = {"wind switched",
                                          "gusts at random steps",
                                          "2-px gusts",
                                          "upward gusts",
                                          "move left of a map (untold)",
                                          "move onto a map's edge (untold)",
                                          "move into a map (untold)",
                                          "move onto empty ground (untold)",
                                          "slips of 1-3 px (untold)"};

double Accepted(const TIntegrityRow& r, const std::string& name) {
    return r.Scenario == name ? r.AcceptedPercent() : -1;
}

} // namespace

int main(int argc, char** argv) {
    const int crossings = argc > 1 ? std::atoi(argv[1]) : 30;
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1);
    TMapSet maps;
    SetFixedRandomSeed(seed); // the maps as built; each crossing draws its own borders
    for (const TBmpPicture& picture : LoadMapPictures(TERRAIN_MAPS_DIR)) {
        maps.Add("map", picture.Reader());
    }
    std::cout << "| integrity risk | accepted: nominal / wind switched / random gusts "
                 "| wrong where the readings can tell | longest wrong run | most wrong of "
                 "accepted |\n|---|---|---|---|---|\n";
    for (const double risk : {1e-2, 1e-3, 2e-4, 1e-4, 1e-5}) {
        {
            TNavParams params;
            params.IntegrityRisk = risk;
            const auto rows = EvaluateIntegrity(maps, crossings, seed, {}, params);
            double nominal = 0;
            double switched = 0;
            double gusts = 0;
            int64_t tellable = 0;
            int64_t longest = 0;
            double worst = 0;
            for (const TIntegrityRow& r : rows) {
                nominal = std::max(nominal, Accepted(r, "nominal"));
                switched = std::max(switched, Accepted(r, "wind switched"));
                gusts = std::max(gusts, Accepted(r, "gusts at random steps"));
                if (Untellable.contains(r.Scenario)) {
                    longest = std::max(longest, r.LongestWrongRun);
                    worst = std::max(worst, PercentOf(r.WrongAccepted, r.AcceptedOverMap));
                } else {
                    tellable += r.WrongAccepted;
                }
            }
            std::cout << "| " << risk << " | " << Fixed(nominal, 1) << " / " << Fixed(switched, 1)
                      << " / " << Fixed(gusts, 1) << " % | " << tellable << " | " << longest
                      << " | " << Fixed(worst, 2) << " % |\n";
        }
    }
    std::cout << "\n" << crossings << " crossings per scenario, seed " << seed << ".\n";
    return 0;
}
