// The main window: the control panel, the shared state of the simulation and every handler
// of the program.
#pragma once

#include "flight/Craft_Unit.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "terrain/Raster.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TAngDev_Form;
class TDerevo;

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

    // Shared state of the simulation. The craft is a child control of the window; the tries
    // are owned by the window's component owner.
    TCraft* Craft = nullptr;
    std::unique_ptr<TController> Controller;
    std::unique_ptr<TWind> Wind;
    TArrayPoint Path;
    TArrayPoint PathDelta;
    TPoint CurPos;
    TArrayPoint Trace;
    int32_t TraceLen = 0;
    bool ShowGraph = false;
    uint8_t Hours = 0;
    uint8_t Minutes = 0;
    uint8_t Seconds = 0;
    std::array<TRaster, 4> Matrix{};
    uint8_t MapCount = 0;
    std::array<TDerevo*, 4> MapIndex{};
    TAngDev_Form* AngDev_Form = nullptr;

  private:
    enum class TMode { None, Inertial, Terrain };
    TMode Mode() const;
    // The route's increment at a column; 0 where the route has no next point.
    int32_t RouteDelta(int32_t column) const;
    // The terrain-referencing case of the tick: fixes the position and sets the correction.
    void TerrainStep();
    // The map pictures in walk order (last child control to first, pictures whose Tag is 1).
    std::vector<TImage*> MapPictures() const;

    TComponent FComponents{nullptr};
};
