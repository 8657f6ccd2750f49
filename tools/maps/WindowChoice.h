// The window drawn when the user names none: of the candidate windows (CandidateWindows), the one
// whose maps fix best.
#pragma once

#include "terrain/FixQuality.h"
#include "tools/maps/ElevationModel.h"
#include "tools/maps/MapDrawing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct TChosenMaps {
    TDrawnMaps Drawn;
    std::vector<TFixFigures> Figures; // per map, MapFixFigures
    std::size_t Tried = 0;            // candidate windows drawn and measured
};

// Draws every candidate window of the model (at the interval, or each at its own chosen one) and
// measures its maps' fixes (MapFixFigures with `seed`); keeps the highest mean share of exact
// fixes, the first of equal ones (the whole raster comes first). A candidate that cannot be drawn
// (flat, no heights, no level of the interval) is passed over; when none can, the whole raster's
// refusal is raised. `done` is told the share of candidates measured, 0 .. 1.
TChosenMaps ChooseWindow(const TElevationModel& model, std::optional<double> interval,
                         uint32_t seed, const std::function<void(double done)>& done = {});
