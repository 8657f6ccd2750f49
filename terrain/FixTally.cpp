/*
 * Counts fixes in a table grown to the highest map seen, with a running total beside it.
 */
#include "terrain/FixTally.h"

void TFixTally::Record(int32_t map, TPoint probe, const std::optional<TPoint>& referenced) {
    if (map <= 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(map - 1);
    if (FMaps.size() <= index) {
        FMaps.resize(index + 1);
    }
    // An empty result never equals the probe, so a failed search counts as an attempt only.
    const bool exact = referenced == probe;
    for (TFixCount* count : {&FMaps[index], &FTotal}) {
        ++count->Attempts;
        count->Exact += exact;
    }
    FLast = TFixRecord{map, probe, referenced};
}

TFixCount TFixTally::Map(int32_t map) const {
    const auto index = static_cast<std::size_t>(map - 1);
    return map > 0 && index < FMaps.size() ? FMaps[index] : TFixCount{};
}
