// A recorded run played back in the window: the handlers that ran are called again, in the
// order they ran, on the main timer's beats instead of the user's input and the timers' own.
#pragma once

#include "flight/RunRecord.h"

#include <cstddef>
#include <functional>
#include <vector>

class TEnvironment;

class TRunReplay {
  public:
    // Takes over the window's timers (the main timer paces the replay; the clock's and the
    // graph's firings come from the record) and the pending messages of its clicks; the
    // window's navigator starts where the record says. done is told once the last line has
    // been played.
    TRunReplay(TEnvironment& window, std::vector<TRunEvent> events,
               std::function<void()> done = {});
    TRunReplay(const TRunReplay&) = delete;
    TRunReplay& operator=(const TRunReplay&) = delete;

    // A beat of the main timer: plays the lines up to this beat of the recorded run.
    void Beat();
    // Plays the rest at once.
    void PlayAll();
    bool Finished() const { return FNext >= FEvents.size(); }

  private:
    // Plays the next line, with every line that ran inside it.
    void PlayNext();
    // The lines that ran in the middle of a click, up to its end.
    void PlayClickMiddle();
    // Consumes the next line, which must be of kind.
    void Expect(TRunEventKind kind);
    void CheckDone();

    TEnvironment& FWindow;
    std::vector<TRunEvent> FEvents;
    std::function<void()> FDone;
    std::size_t FNext = 0;
    int64_t FBeat = 0;
    bool FPlaying = false;
};
