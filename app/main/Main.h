// The main window: the control panel and every handler of the program, thin over the
// simulation of flight/, the window's terrain (TWindowTerrain) and its trace drawing
// (TTraceDrawing).
#pragma once

#include "app/main/Craft.h"
#include "app/main/RunClock.h"
#include "app/main/TraceDrawing.h"
#include "app/main/WindowNavigator.h"
#include "app/main/WindowTerrain.h"
#include "flight/RunRecord.h"
#include "flight/Simulation.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class TAngDev_Form;
struct TMapFile;
class TFixQualityWindow;
class TNavigatorView;

// Hears of every handler that changes the run, at its place among them: a run's record.
class TRunListener {
  public:
    virtual ~TRunListener() = default;
    // The event's kind, what it took, its tick and beat (a tick's facts included); its Seq is
    // the listener's to give.
    virtual void Handled(TRunEvent event) = 0;
};

class TEnvironment : public TForm {
  public:
    // Creates the window from its definition and runs FormCreate. An error in FormCreate is
    // shown in a message box, the rest of FormCreate is skipped and the window still opens.
    // Own maps take the places of the first map pictures in walk order (the order the craft
    // meets them), before FormCreate reads them.
    explicit TEnvironment(std::span<const TMapFile> maps = {});
    ~TEnvironment() override;

    // Components of the window definition.
    TTimer* MainTimer;
    TSpeedButton* SimpleControlBut;
    TSpeedButton* TreeControlBut;
    TSpeedButton* AngleDevBut;
    TGroupBox* GroupBox1;
    TTimer* AngleGraphTimer;
    TTimer* ClockTimer;
    TLabel* TimeLabel;
    TLabel* ClockLabel;
    TImage* Image1;
    TImage* Image2;
    TImage* Image3;
    TImage* Image4;
    TLabel* Label1;
    TLabel* Label2;
    TCheckBox* WindChk;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TCheckBox* TraceChk;

    // Start-up and window.
    void FormCreate();
    void FormResize();
    void RepaintButtons();

    // Route.
    void FindPath();
    void PaintPath();

    // Simulation tick.
    void MainTimerTimer();
    // A beat of MainTimer: the tick, unless the simulation is paused.
    void MainTimerBeat();
    // F5: pauses the simulation or resumes it; F6: one tick while paused; F7: the craft back at
    // the route's start, told to the navigator as a move by the mouse is.
    void TogglePause();
    void StepPaused();
    void BackToStart();
    bool Paused() const { return FPaused; }
    void DrawTrace();
    // The whole trace at once, over whatever lies on the canvas.
    void DrawWholeTrace();
    void FormMouseDown(TMouseButton button, Qt::KeyboardModifiers shift, int X, int Y);

    // Terrain.
    void ConvertImagesToMatrix();
    void ConvertToVectors();
    void LocatePosition(TPoint P, int32_t& Found, TPoint& Located);

    // Instruments.
    void AngleDevButClick();
    void AngleGraphTimerTimer();
    void ShowAngDev();
    void ClockTimerTimer();

    // The fix-quality window (F2): opens it, made at the first call, or closes it.
    void ToggleFixQuality();
    // Null until first opened.
    TFixQualityWindow* FixQualityWindow() const { return FFixQuality; }

    // The craft, a child control of the window, and the graph window.
    TCraft* Craft = nullptr;
    TAngDev_Form* AngDev_Form = nullptr;

    // The simulation: route, motion model, probe point and trace.
    const TSimulation& Flight() const { return FFlight; }

    // The choice to steer by the navigator in terrain-referencing mode (off at start), shown
    // by the check box of the fix-quality window.
    void SetSteerByNavigator(bool on);
    bool SteerByNavigator() const { return FNavigator.SteerBy(); }
    // The navigator's settings, shown and changed by the settings window of the fix-quality
    // window: applied to the running navigator (its belief kept) and kept for one started later.
    // Settings it refuses raise std::invalid_argument and change nothing.
    void SetNavParams(const TNavParams& params);
    const TWindowNavigator& Navigator() const { return FNavigator; }
    // The maps' rasters and tries, the spiral and the fixes of this run.
    const TWindowTerrain& Terrain() const { return FTerrain; }
    TWindowTerrain& Terrain() { return FTerrain; }
    // Where the probe of a craft at the route's start lies.
    TPoint StartProbe() const;

    // The run as a record sees it. The listener (null: none) hears of every handler that
    // changes the run from now on.
    void SetRunListener(TRunListener* listener) { FRunListener = listener; }
    int64_t Ticks() const { return FTicks; }
    int64_t Beats() const { return FBeats; }
    // What the last tick left.
    TTickFacts TickFacts() const;
    // For a replay, which drives the handlers itself: the beat count it has reached; what
    // FormMouseDown runs in its middle instead of processing the pending messages (null: the
    // messages); the navigator starts only when told, by SettleNavigator, where the recorded run
    // had it start.
    void SetBeats(int64_t beats) { FBeats = beats; }
    void SetPendingMessages(std::function<void()> pending) {
        FPendingMessages = std::move(pending);
    }
    void HoldNavigatorStart(bool hold);
    void SettleNavigator();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend struct TEnvironmentTestAccess;

    TMode Mode() const;
    // Starts the navigator when the choice or the open fix-quality window needs it.
    void StartNavigatorIfWanted();
    // Starts the dead reckoning that a navigator started late begins from, once launched.
    void BeginReckoning();
    // The navigator's atlas could not be made: the choice is off.
    void NavigatorFailed();

    TSimulation FFlight;
    TTraceDrawing FTraceDrawing;
    // Tells the listener, if any, of a handler of kind.
    void Tell(TRunEventKind kind, const std::function<void(TRunEvent&)>& what = {});

    bool ShowGraph = false;
    bool FPaused = false;
    TRunListener* FRunListener = nullptr;
    int64_t FTicks = 0;
    int64_t FBeats = 0;
    std::optional<TPoint> FTickFix; // the referenced point of the last tick
    int32_t FTickMap = 0;           // the map under the probe at the last tick
    std::function<void()> FPendingMessages;
    TRunClock FClock;
    // The rasters, the tries and their build, the spiral and the fixes of this run. The
    // navigator and the fix-quality window read them, so both are declared after it and go
    // before it does.
    TWindowTerrain FTerrain{*this};
    // The navigator, made when first needed; the fix-quality window shows it, so it goes after.
    TWindowNavigator FNavigator{this, [this](const std::string&) { NavigatorFailed(); }};
    // The fix-quality window, a child window of this one (Qt's ownership), made when first
    // opened. Its work runs on copies of the rasters and the spiral; it shows the tally, the
    // rasters and the navigator, so the destructor deletes it before them.
    TFixQualityWindow* FFixQuality = nullptr;
    TNavigatorView* FNavigatorView = nullptr; // a child of FFixQuality
};
