/*
 * Redraws a single line in place by starting it with a carriage return and leaving out the
 * newline, which Finish adds before a later Show can open a new bar.
 */
#include "tools/eval/Progress.h"

#include <algorithm>

void TProgressBar::Show(const std::string& step, double done) {
    if (!FTerminal ||
        (!FShown && std::chrono::steady_clock::now() - FStart < std::chrono::seconds(1))) {
        return;
    }
    const int percent = static_cast<int>(std::clamp(done, 0.0, 1.0) * 100);
    // Only the whole percentage counts here: a new step name at the same percentage is not drawn
    // until the number changes.
    if (FShown && percent == FLastPercent) {
        return;
    }
    FShown = true;
    FLastPercent = percent;
    constexpr int Width = 30;
    const int filled = static_cast<int>(std::clamp(done, 0.0, 1.0) * Width);
    std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(Width - filled), '.') + "] " +
                       std::to_string(percent) + " % " + step;
    // The padding overwrites what a longer line of up to 70 characters left behind.
    line.resize(std::max<std::size_t>(line.size(), 70), ' ');
    FOut << line << std::flush;
}

void TProgressBar::Finish() {
    if (FShown) {
        FOut << "\n";
        FShown = false;
    }
}
