/*
 * Keeps one table of ranges, texts and member pointers for the navigator's parameters, and does
 * all reading, writing and checking of them through it. A setting is found by name or by walking
 * the table, then read or written in a TNavParams through its member pointer. Writing checks
 * nothing, so a changed set has to pass CheckNavParams before it is used.
 */
#include "navigation/NavParams.h"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

// Each row fills exactly one of Real and Whole, which the accessors below rely on. WindPeriod's
// upper limit of 100 keeps the phases, 0 to 99, within the int8_t that a hypothesis stores.
const std::array<TNavSetting, 12> Settings = {{
    {"CellError", "per cell", "a cell of a sound reading reads wrong", 0, 0.5, true, true,
     &TNavParams::CellError},
    {"OutlierShare", "per reading",
     "a reading's errors come together: a run of the spiral's cells reads the other way", 0, 1,
     false, true, &TNavParams::OutlierShare},
    {"StuckRate", "per step", "the sensor sticks (reads nothing), or reads again", 0, 0.5, false,
     false, &TNavParams::StuckRate},
    {"CellFaultRate", "per cell and step",
     "a cell starts or stops reading the other way every time", 0, 0.5, false, true,
     &TNavParams::CellFaultRate},
    {"WindPeriod", "steps", "from one gust of 1 px down to the next while the wind blows", 1, 100,
     false, false, nullptr, &TNavParams::WindPeriod},
    {"WindSwitch", "per step", "the periodic wind starts or stops", 0, 1, false, false,
     &TNavParams::WindSwitch},
    {"RandomWindSwitch", "per step", "gusts at random steps start or stop", 0, 1, false, false,
     &TNavParams::RandomWindSwitch},
    {"SlipRate", "per step", "a slip of 1 px up, and the same down", 0, 0.5, false, true,
     &TNavParams::SlipRate},
    {"UntoldMoveRate", "per step", "the craft is moved, unsaid, to anywhere in the world", 0, 1,
     false, true, &TNavParams::UntoldMoveRate},
    {"IntegrityRisk", "share", "of the belief a protection radius may leave out", 0, 1, true, true,
     &TNavParams::IntegrityRisk},
    {"MaxHypotheses", "hypotheses", "held at most (place, wind, sensor)", 1, 1e6, false, false,
     nullptr, &TNavParams::MaxHypotheses},
    {"PruneShare", "of the heaviest",
     "lighter hypotheses are dropped, their weight booked elsewhere", 0, 1, false, true,
     &TNavParams::PruneShare},
}};

} // namespace

std::span<const TNavSetting> NavSettings() {
    return Settings;
}

const TNavSetting* FindNavSetting(std::string_view name) {
    for (const TNavSetting& s : Settings) {
        if (name == s.Name) {
            return &s;
        }
    }
    return nullptr;
}

// The flags open or close each end: CellError refuses both 0 and 0.5, while StuckRate accepts
// both.
bool InRange(const TNavSetting& setting, double value) {
    // Written so that NaN fails.
    const bool low = setting.AboveLeast ? value > setting.Least : value >= setting.Least;
    const bool high = setting.BelowMost ? value < setting.Most : value <= setting.Most;
    return low && high;
}

double SettingValue(const TNavParams& params, const TNavSetting& setting) {
    return setting.Real != nullptr ? params.*setting.Real
                                   : static_cast<double>(params.*setting.Whole);
}

void SetSetting(TNavParams& params, const TNavSetting& setting, double value) {
    if (setting.Real != nullptr) {
        params.*setting.Real = value;
    } else {
        // Halves round away from zero, so 4.5 becomes 5. The value must fit an int32_t, which
        // holds for one that passed InRange.
        params.*setting.Whole = static_cast<int32_t>(std::lround(value));
    }
}

void CheckNavParams(const TNavParams& p) {
    for (const TNavSetting& s : Settings) {
        if (!InRange(s, SettingValue(p, s))) {
            std::ostringstream text;
            text << "Navigator parameters: " << s.Name << " must lie in "
                 << (s.AboveLeast ? "(" : "[") << s.Least << ", " << s.Most
                 << (s.BelowMost ? ")" : "]");
            throw std::invalid_argument(text.str());
        }
    }
    // Each rate can pass alone and the pair still fail: 0.7 and 0.4 would leave a calm hypothesis
    // the weight 1 - 0.7 - 0.4 = -0.1 when the navigator advances it.
    if (p.WindSwitch + p.RandomWindSwitch > 1) {
        throw std::invalid_argument(
            "Navigator parameters: RandomWindSwitch must lie in 0 .. 1 - WindSwitch");
    }
}
