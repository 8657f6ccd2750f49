// A progress bar on a terminal stream, shown only once a run has taken more than a second, and
// only on a terminal.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

class TProgressBar {
  public:
    TProgressBar(std::ostream& out, bool terminal)
        : FOut(out), FTerminal(terminal), FStart(std::chrono::steady_clock::now()) {}

    // The step and its share done, 0 .. 1.
    void Show(const std::string& step, double done);
    // Ends the bar's line, if one was shown.
    void Finish();

  private:
    std::ostream& FOut;
    bool FTerminal;
    int FLastPercent = -1;
    std::chrono::steady_clock::time_point FStart;
    bool FShown = false;
};
