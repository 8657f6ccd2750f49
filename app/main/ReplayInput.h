// While a run is played back, the user's input that would change it goes nowhere: mouse
// presses, keys and the wheel, in every window of the program. Closing a window still works.
#pragma once

#include <QObject>

class TReplayInputGuard final : public QObject {
  public:
    // Filters the input of the whole application while it exists.
    TReplayInputGuard();
    ~TReplayInputGuard() override;
    TReplayInputGuard(const TReplayInputGuard&) = delete;
    TReplayInputGuard& operator=(const TReplayInputGuard&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;
};
