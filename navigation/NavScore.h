// A navigator's answers judged against the truth, which it never sees: how often it accepted an
// estimate, over a map and anywhere, and how often an accepted one lay more than 2 px off.
#pragma once

#include "navigation/NavEstimate.h"
#include "platform/core/Types.h"

#include <cstdint>

struct TNavCounters {
    int64_t Steps = 0;          // readings
    int64_t StepsOverMap = 0;   // readings with the true probe over a map
    int64_t StepsLocalised = 0; // readings over a map with an accepted estimate
    int64_t Accepted = 0;       // readings with an accepted estimate, over a map or not
    int64_t AcceptedWrong = 0;  // accepted estimates more than 2 px from the true probe
};

class TNavScore {
  public:
    // One step: the estimate given for a probe at trueProbe, which read a map when overMap.
    void Score(const TNavEstimate& estimate, TPoint trueProbe, bool overMap);
    const TNavCounters& Counters() const { return FCounters; }

  private:
    TNavCounters FCounters;
};
