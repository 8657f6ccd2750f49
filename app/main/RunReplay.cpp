#include "app/main/RunReplay.h"

#include "app/main/ButtonNames.h"
#include "app/main/Main.h"
#include "navigation/NavParams.h"
#include "platform/Application.h"
#include "platform/core/ErrorReport.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
// Sets and clears a flag over a scope.
class TFlagged {
  public:
    explicit TFlagged(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
    ~TFlagged() { FFlag = FWas; }
    TFlagged(const TFlagged&) = delete;
    TFlagged& operator=(const TFlagged&) = delete;

  private:
    bool& FFlag;
    bool FWas;
};

// The settings a navigator-settings line holds, over those in force; a name no setting has is
// an error of the record.
TNavParams RecordedParams(TNavParams params, const TRunEvent& event) {
    for (const std::pair<std::string, double>& recorded : event.Settings) {
        const std::string& name = recorded.first;
        const TNavSetting* setting = FindNavSetting(name);
        if (setting == nullptr) {
            throw std::runtime_error("The record names no setting of the navigator: " + name);
        }
        SetSetting(params, *setting, recorded.second);
    }
    return params;
}
} // namespace

TRunReplay::TRunReplay(TEnvironment& window, std::vector<TRunEvent> events,
                       std::function<void()> done)
    : FWindow(window), FEvents(std::move(events)), FDone(std::move(done)) {
    FWindow.MainTimer->OnTimer = [this] { Beat(); };
    FWindow.ClockTimer->OnTimer = {};
    FWindow.AngleGraphTimer->OnTimer = {};
    FWindow.SetPendingMessages([this] {
        TApplication::ProcessMessages();
        PlayClickMiddle();
    });
    FWindow.HoldNavigatorStart(true);
}

void TRunReplay::Beat() {
    if (FPlaying || Finished()) {
        return; // a beat that came while a line plays (in a click's pending messages)
    }
    const TFlagged playing(FPlaying);
    ++FBeat;
    while (!Finished() && FEvents[FNext].Beat <= FBeat) {
        PlayNext();
    }
    CheckDone();
}

void TRunReplay::PlayAll() {
    const TFlagged playing(FPlaying);
    while (!Finished()) {
        PlayNext();
    }
    CheckDone();
}

void TRunReplay::CheckDone() {
    if (Finished() && FDone) {
        std::exchange(FDone, {})();
    }
}

void TRunReplay::Expect(TRunEventKind kind) {
    if (Finished() || FEvents[FNext].Kind != kind) {
        return; // the record ends here (cut short), or a line left out: go on with the next
    }
    FBeat = std::max(FBeat, FEvents[FNext].Beat);
    ++FNext;
}

void TRunReplay::PlayClickMiddle() {
    while (!Finished() && FEvents[FNext].Kind != TRunEventKind::ClickEnd) {
        PlayNext();
    }
}

void TRunReplay::PlayNext() {
    const TRunEvent event = FEvents[FNext++];
    FBeat = std::max(FBeat, event.Beat);
    FWindow.SetBeats(event.Beat);
    TEnvironment& w = FWindow;
    // Each line's handler runs as the timer or the input would run it: an error it raises is
    // shown and the replay goes on.
    switch (event.Kind) {
    case TRunEventKind::Tick:
        RunHandler([&w] { w.MainTimerTimer(); });
        break;
    case TRunEventKind::Clock:
        RunHandler([&w] { w.ClockTimerTimer(); });
        break;
    case TRunEventKind::Graph:
        RunHandler([&w] { w.AngleGraphTimerTimer(); });
        break;
    case TRunEventKind::Mode:
        (event.Mode == "terrain" ? w.TreeControlBut : w.SimpleControlBut)->SetDown(true);
        break;
    case TRunEventKind::Wind:
        w.WindChk->SetChecked(event.On);
        break;
    case TRunEventKind::Trace:
        w.TraceChk->SetChecked(event.On);
        break;
    case TRunEventKind::Click:
        RunHandler([&w, &event] {
            w.FormMouseDown(ButtonNamed(event.Button), {}, event.At.X, event.At.Y);
        });
        Expect(TRunEventKind::ClickEnd);
        break;
    case TRunEventKind::ClickEnd:
        break; // of a click whose middle the record holds no more of
    case TRunEventKind::GraphButton:
        RunHandler([&w] { w.AngleDevButClick(); });
        break;
    case TRunEventKind::FixQuality:
        RunHandler([&w] { w.ToggleFixQuality(); });
        break;
    case TRunEventKind::Navigator:
        RunHandler([&w, &event] { w.SetSteerByNavigator(event.On); });
        break;
    case TRunEventKind::NavigatorBegan:
        RunHandler([&w] { w.SettleNavigator(); });
        break;
    case TRunEventKind::NavigatorSettings:
        RunHandler(
            [&w, &event] { w.SetNavParams(RecordedParams(w.Navigator().NavParams(), event)); });
        break;
    case TRunEventKind::Pause:
        if (w.Paused() != event.On) {
            RunHandler([&w] { w.TogglePause(); });
        }
        break;
    case TRunEventKind::Step:
        // The step's tick is the line that follows: StepPaused runs it.
        RunHandler([&w] { w.StepPaused(); });
        Expect(TRunEventKind::Tick);
        break;
    case TRunEventKind::Start:
        RunHandler([&w] { w.BackToStart(); });
        break;
    }
}
