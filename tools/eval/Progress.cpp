/*
 * Writes timed lines, and on a terminal a bar that redraws itself in place, to one stream. Show
 * draws the bar, Done wipes it and prints a line, and Finish ends the line of a bar still
 * standing. FShown links the three: it tells whether a bar stands on the current line.
 */
#include "tools/eval/Progress.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

void TProgressReport::Show(const std::string& step, double done) {
    if (FQuiet) {
        return;
    }
    if (!FTerminal) {
        // Line renews FLastLine, so the closing line of a part also puts off the next of these.
        if (done < 1 && std::chrono::steady_clock::now() - FLastLine >= FStill) {
            Line(step + ": " + std::to_string(static_cast<int>(std::clamp(done, 0.0, 1.0) * 100)) +
                 " % done");
        }
        return;
    }
    if (!FShown && std::chrono::steady_clock::now() - FStart < std::chrono::seconds(1)) {
        return;
    }
    const int percent = static_cast<int>(std::clamp(done, 0.0, 1.0) * 100);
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
    // Padding to 70 characters overwrites the tail of a longer bar before it, up to that width;
    // Done blanks as many columns as FShownWidth keeps.
    line.resize(std::max<std::size_t>(line.size(), 70), ' ');
    FShownWidth = line.size();
    FOut << line << std::flush;
}

void TProgressReport::Done(const std::string& what) {
    if (FQuiet) {
        return;
    }
    if (FShown) { // the bar's line is cleared for this one
        FOut << "\r" << std::string(FShownWidth, ' ') << "\r";
        FShown = false;
        FLastPercent = -1;
    }
    Line(what);
}

void TProgressReport::Line(const std::string& what) {
    FLastLine = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(FLastLine - FStart).count();
    std::ostringstream line;
    line << "terrain-eval: " << std::fixed << std::setprecision(1) << std::setw(7) << seconds
         << " s  " << what << "\n";
    FOut << line.str() << std::flush;
}

void TProgressReport::Finish() {
    if (FShown) {
        FOut << "\n";
        FShown = false;
    }
}
