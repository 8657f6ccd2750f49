/*
 * Turns a window point into a map's local point, has the map's index look up its terrain, and
 * shifts the answer back.
 */
#include "terrain/PositionFix.h"

#include "terrain/MapIndex.h"

TPositionFix FixPosition(std::span<const TMapSite> maps, const TPointList& spiral, TPoint p) {
    TPositionFix fix;
    if (const std::optional<std::size_t> i = MapUnder(maps, p)) {
        const TMapSite& map = maps[*i];
        // Set before the index is checked, so a map without one still reports its ordinal.
        fix.Found = static_cast<int32_t>(*i + 1);
        if (map.Index != nullptr && map.Raster != nullptr) {
            const TPoint local{p.X - map.Rect.Left, p.Y - map.Rect.Top};
            if (const std::optional<int32_t> code =
                    FixCode(*map.Index, *map.Raster, spiral, local)) {
                const TPoint r = DecodePosition(*code);
                fix.Referenced = TPoint{r.X + map.Rect.Left, r.Y + map.Rect.Top};
            }
        }
    }
    return fix;
}
