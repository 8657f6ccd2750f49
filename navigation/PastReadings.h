// What was read while no place was held: the readings since the craft was jolted, forgotten or
// found elsewhere, each with the commanded moves made after it. Once a reading can be looked up,
// the places it finds are weighed by what the craft read on its way to each of them.
#pragma once

#include "navigation/SampleBits.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

struct TPastReading {
    std::optional<TSampleBits> Sample; // none where the probe read no map
    TPoint MovedSince;                 // the commanded moves since, summed
    int32_t StepsSince = 0;            // how many
};

class TPastReadings {
  public:
    // Keeps at most the last most readings; 0 keeps none.
    explicit TPastReadings(int32_t most) : FMost(most) {}

    void Clear() { FReadings.clear(); }
    // A commanded step; one made before the first reading kept tells nothing.
    void Moved(TPoint move) {
        if (!FReadings.empty()) {
            FReadings.back().MovedSince.X += move.X;
            FReadings.back().MovedSince.Y += move.Y;
            ++FReadings.back().StepsSince;
        }
    }
    void Read(const std::optional<TSampleBits>& sample) {
        if (FMost == 0) {
            return;
        }
        if (static_cast<int32_t>(FReadings.size()) == FMost) {
            FReadings.pop_front();
        }
        FReadings.push_back(TPastReading{sample, TPoint{}, 0});
    }

    // Oldest first.
    const std::deque<TPastReading>& Readings() const { return FReadings; }

  private:
    int32_t FMost;
    std::deque<TPastReading> FReadings;
};
