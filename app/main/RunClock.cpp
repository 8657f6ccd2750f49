/*
 * Carries seconds into minutes and minutes into hours on reaching 60, so 0:59:59 ticks to 1:00:00,
 * and prints the counters with minutes and seconds zero-padded.
 */
#include "app/main/RunClock.h"

void TRunClock::Tick() {
    ++Seconds;
    if (Seconds == 60) {
        Seconds = 0;
        ++Minutes;
        if (Minutes == 60) {
            Minutes = 0;
            ++Hours; // wraps at 256
        }
    }
}

std::string TRunClock::Text() const {
    std::string text(1, '0');
    text += std::to_string(Hours);
    text += Minutes < 10 ? ":0" : ":";
    text += std::to_string(Minutes);
    text += Seconds < 10 ? ":0" : ":";
    text += std::to_string(Seconds);
    return text;
}
