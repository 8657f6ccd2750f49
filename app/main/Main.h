// The main window: the control panel and every handler of the program, thin over the
// simulation of flight/, the window's terrain (TWindowTerrain) and its trace drawing
// (TTraceDrawing).
#pragma once

#include "app/main/Craft.h"
#include "app/main/RunClock.h"
#include "app/main/TraceDrawing.h"
#include "app/main/WindowNavigator.h"
#include "app/main/WindowTerrain.h"
#include "flight/Simulation.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TAngDev_Form;
struct TMapFile;
class TFixQualityWindow;
class TNavigatorView;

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
    const TWindowNavigator& Navigator() const { return FNavigator; }
    // The maps' rasters and tries, the spiral and the fixes of this run.
    const TWindowTerrain& Terrain() const { return FTerrain; }
    TWindowTerrain& Terrain() { return FTerrain; }
    // Where the probe of a craft at the route's start lies.
    TPoint StartProbe() const;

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
    bool ShowGraph = false;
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
