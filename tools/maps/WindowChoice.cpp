/*
 * Draws and measures the candidate windows in order, holding only the best result so far, so a
 * beaten window's maps are dropped at once. An EUsage from a candidate skips it; any other
 * exception ends the search and reaches the caller.
 */
#include "tools/maps/WindowChoice.h"

#include "tools/eval/Usage.h"
#include "tools/maps/MapFixes.h"

#include <exception>

TChosenMaps ChooseWindow(const TElevationModel& model, std::optional<double> interval,
                         uint32_t seed, const std::function<void(double done)>& done) {
    const std::vector<TWindow> candidates = CandidateWindows(model.Width(), model.Height());
    std::optional<TChosenMaps> best;
    // Below a share of 0, so the first window that draws is kept even if none of its positions fix
    // exactly.
    double bestShare = -1;
    std::exception_ptr wholeRefusal;
    std::size_t tried = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        try {
            TDrawnMaps drawn = DrawWindow(model, candidates[i], interval);
            std::vector<TFixFigures> figures = MapFixFigures(drawn.Maps, seed);
            ++tried;
            const double share = MeanExactShare(figures);
            if (share > bestShare) {
                bestShare = share;
                // The 0 stands in until the loop ends, when the full count is known.
                best = TChosenMaps{std::move(drawn), std::move(figures), 0};
            }
        } catch (const EUsage&) {
            if (i == 0) {
                wholeRefusal = std::current_exception();
            }
        }
        // Refused candidates count as done too, so the last call reports 1.
        if (done) {
            done(static_cast<double>(i + 1) / static_cast<double>(candidates.size()));
        }
    }
    if (!best) {
        if (wholeRefusal) {
            std::rethrow_exception(wholeRefusal);
        }
        throw EUsage("No window of the raster can be drawn");
    }
    best->Tried = tried;
    return *std::move(best);
}
