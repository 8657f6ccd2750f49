/*
 * Turns navigator states and refusal reasons into fixed texts; the views point at string literals,
 * so they stay valid for the whole run.
 */
#include "navigation/NavEstimate.h"

std::string_view NavStateName(TNavState s) {
    switch (s) {
    case TNavState::Localised:
        return "localised";
    case TNavState::Localising:
        return "localising";
    case TNavState::Lost:
        return "lost";
    }
    // Reached only by a value outside the enumerators; without a default, compilers can warn about
    // an unhandled state.
    return "?";
}

std::string_view RefusalName(TRefusal r) {
    switch (r) {
    case TRefusal::None:
        return "none";
    case TRefusal::EmptySample:
        return "empty sample";
    case TRefusal::Ambiguous:
        return "ambiguous";
    case TRefusal::Inconsistent:
        return "inconsistent with the motion";
    case TRefusal::OffTheMaps:
        return "off the maps";
    case TRefusal::Coasting:
        return "not confirmed lately";
    }
    return "?";
}
