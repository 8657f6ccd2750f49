// The main window: the control panel and every handler of the program, thin over the
// simulation of flight/ and the terrain fix of terrain/.
#pragma once

#include "app/Craft.h"
#include "app/RunClock.h"
#include "app/TraceDrawing.h"
#include "app/WindowNavigator.h"
#include "flight/Simulation.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/FixTally.h"
#include "terrain/PositionFix.h"
#include "terrain/Raster.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TAngDev_Form;
class TBackgroundMapIndexBuild;
class TDerevo;
class TFixQualityWindow;

class TEnvironment : public TForm {
  public:
    // Creates the window from its definition and runs FormCreate. An error in FormCreate is
    // shown in a message box, the rest of FormCreate is skipped and the window still opens.
    TEnvironment();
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
    TFixQualityWindow* FixQualityWindow() const { return FFixQuality.get(); }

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
    // Where the probe of a craft at the route's start lies.
    TPoint StartProbe() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend struct TEnvironmentTestAccess;

    TMode Mode() const;
    // The map pictures in walk order (last child control to first, pictures whose Tag is 1).
    std::vector<TImage*> MapPictures() const;
    // The maps as the position fix sees them, in walk order; waits for the index build.
    std::vector<TMapSite> MapSites();
    // The maps' rectangles and rasters in walk order, at once; with the tries when withIndex
    // (which may still be building: MapSites waits for them).
    std::vector<TMapSite> MapRasters(bool withIndex) const;
    // Starts the navigator when the choice or the open fix-quality window needs it.
    void StartNavigatorIfWanted();
    // Waits for the tries that start-up left building. A build that failed is reported as
    // start-up errors are, and leaves the maps without tries.
    void WaitForMapIndex();

    TComponent FComponents{nullptr};
    TSimulation FFlight;
    TTraceDrawing FTraceDrawing;
    bool ShowGraph = false;
    TRunClock FClock;
    std::array<TRaster, 4> Matrix{};
    uint8_t MapCount = 0;
    // The tries, owned by FComponents.
    std::array<TDerevo*, 4> MapIndex{};
    // The spiral pattern every terrain sample follows.
    std::unique_ptr<TPointList> FSpiral;
    // The fixes of this run, and the window that shows them: it reads the rasters, the tries,
    // the spiral and the tally, so it is declared after them and goes before they do (a child
    // widget that Qt deleted would outlive them).
    TFixTally FFixTally;
    // The navigator, made when first needed; the fix-quality window shows it, so it goes after.
    TWindowNavigator FNavigator;
    std::unique_ptr<TFixQualityWindow> FFixQuality;
    TNavigatorView* FNavigatorView = nullptr; // a child of FFixQuality
    // The tries' build while it may still run: it reads Matrix and FSpiral and fills the tries
    // in FComponents, so it is declared after them and ends before they go.
    std::unique_ptr<TBackgroundMapIndexBuild> FIndexBuild;
};
