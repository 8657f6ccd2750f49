// The run clock's counters: one second per timer event, 8-bit counters, hours wrapping at 256.
#pragma once

#include <cstdint>
#include <string>

class TRunClock {
  public:
    TRunClock() = default;
    TRunClock(uint8_t hours, uint8_t minutes, uint8_t seconds)
        : Hours(hours), Minutes(minutes), Seconds(seconds) {}

    // Advances the clock by one second.
    void Tick();
    // "0", the hours, then minutes and seconds of two digits each: 00:00:01, 010:00:00.
    std::string Text() const;

    uint8_t Hours = 0;
    uint8_t Minutes = 0;
    uint8_t Seconds = 0;
};
