// Finding a place of a kind on the maps by drawing places at random: the draws have a bound, and
// past it every place is looked at, so that a map set with no place of the kind (a map lit under
// every sample has no empty ground) ends the search with none instead of drawing for ever.
#pragma once

#include "platform/core/Types.h"

#include <optional>
#include <random>
#include <vector>

// Draws past which a search looks at every place.
inline constexpr int PlaceDraws = 1000;

// Draws places with draw() until accept takes one, PlaceDraws times at most; then takes one at
// random among the places of all() that accept takes. None when accept takes none of them.
template <class TDraw, class TAll, class TAccept>
std::optional<TPoint> FindPlace(std::mt19937& random, TDraw draw, TAll all, TAccept accept) {
    for (int i = 0; i < PlaceDraws; ++i) {
        const TPoint p = draw();
        if (accept(p)) {
            return p;
        }
    }
    std::vector<TPoint> taken;
    for (const TPoint p : all()) {
        if (accept(p)) {
            taken.push_back(p);
        }
    }
    if (taken.empty()) {
        return std::nullopt;
    }
    return taken[std::uniform_int_distribution<std::size_t>(0, taken.size() - 1)(random)];
}
