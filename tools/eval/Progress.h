// What terrain-eval tells on a stream while it works: a line as each part of the run ends,
// with the seconds since the start; on a terminal also a bar within the part under way, shown
// once the run has taken more than a second. Quiet, it tells nothing.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

class TProgressReport {
  public:
    TProgressReport(std::ostream& out, bool terminal, bool quiet)
        : FOut(out), FTerminal(terminal), FQuiet(quiet), FStart(std::chrono::steady_clock::now()) {}

    // The bar: the step under way and its share done, 0 .. 1.
    void Show(const std::string& step, double done);
    // A part done: "terrain-eval:" , the seconds so far and `what`, on a line of its own (over
    // the bar, which the next Show draws again).
    void Done(const std::string& what);
    // Ends the bar's line, if one is shown.
    void Finish();

  private:
    std::ostream& FOut;
    bool FTerminal;
    bool FQuiet;
    int FLastPercent = -1;
    std::chrono::steady_clock::time_point FStart;
    bool FShown = false;
    std::size_t FShownWidth = 0;
};
