// What terrain-eval tells on a stream while it works: a line as each part of the run ends,
// with the seconds since the start; on a terminal also a bar within the part under way, shown
// once the run has taken more than a second. Off a terminal, a part that runs long tells its share
// done on a line of its own once every `still` seconds. Quiet, it tells nothing.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

class TProgressReport {
  public:
    TProgressReport(std::ostream& out, bool terminal, bool quiet,
                    std::chrono::steady_clock::duration still = std::chrono::seconds(5))
        : FOut(out), FTerminal(terminal), FQuiet(quiet), FStill(still),
          FStart(std::chrono::steady_clock::now()), FLastLine(FStart) {}

    // The bar: the step under way and its share done, 0 .. 1 (off a terminal, the line that says
    // the part is still under way).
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
    std::chrono::steady_clock::duration FStill;
    int FLastPercent = -1;
    std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FLastLine; // the last line written, or the start
    bool FShown = false;

    void Line(const std::string& what);
    std::size_t FShownWidth = 0;
};
