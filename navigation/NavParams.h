// The navigator's settings: each a rate of the world it flies in or a budget of its work. The
// model is one Bayesian filter; these are its only numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct TNavParams {
    // The sensor.
    double CellError = 0.03;     // per cell: the chance that a cell of a sound reading reads wrong
    double OutlierShare = 0.05;  // per reading: the chance that its errors come together, a run
                                 // of neighbouring cells of the spiral read the other way
    double StuckRate = 1e-4;     // per step: the chance that the sensor sticks, reading nothing,
                                 // and the same that a stuck one reads again
    double CellFaultRate = 1e-6; // per cell and step: the chance that a cell starts or stops
                                 // reading the other way at every reading (a smudge, a dead cell)
    // The motion.
    int32_t WindPeriod = 5;         // steps from one gust of 1 px down to the next while it blows
    double WindSwitch = 3e-3;       // per step: the chance that the periodic wind starts or stops
    double RandomWindSwitch = 1e-4; // per step: the chance that gusts at random steps (1 in
                                    // WindPeriod each) start or stop
    double SlipRate = 0.005;        // per step: the chance of a slip of 1 px up, and the same down
    double UntoldMoveRate = 5e-6;   // per step: the chance that the craft is moved, unsaid,
                                    // to anywhere in the world
    // The budgets.
    double IntegrityRisk = 2e-4;  // the share of the belief a protection radius may leave out
    int32_t MaxHypotheses = 2000; // the hypotheses (place, wind, sensor) held at most
    double PruneShare = 1e-9;     // hypotheses lighter than this share of the heaviest are
                                  // dropped (their weight is booked elsewhere)
};

// One setting as the tables and the settings panel show it.
struct TNavSetting {
    const char* Name;
    const char* Unit;
    const char* What;
    double Least;
    double Most;
    bool AboveLeast; // the least itself is outside the range
    bool BelowMost;  // the most itself is outside the range
    double TNavParams::*Real = nullptr;
    int32_t TNavParams::*Whole = nullptr;
};

// Every setting, in the order of TNavParams.
std::span<const TNavSetting> NavSettings();
// The setting of that name, or null.
const TNavSetting* FindNavSetting(std::string_view name);
// Whether value lies in the setting's range (NaN never does).
bool InRange(const TNavSetting& setting, double value);
double SettingValue(const TNavParams& params, const TNavSetting& setting);
// Sets the value, rounded for a whole-number setting; no range check (CheckNavParams).
void SetSetting(TNavParams& params, const TNavSetting& setting, double value);

// Raises std::invalid_argument naming the first parameter outside its range.
void CheckNavParams(const TNavParams& params);
