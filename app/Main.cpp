/*
 * Sets up the main window: the constructor looks up the form's controls by name, connects their
 * events to the handlers and then runs FormCreate, which builds the route, the craft and the
 * terrain data in that order. Later resizes compute the route again, and each completed tick
 * recolours the mode buttons.
 */
#include "app/Main.h"
#include "app/FixQualityWindow.h"

#include "platform/core/Random.h"

TEnvironment::TEnvironment()
    : TForm(QStringLiteral(":/forms/Main.json")), MainTimer(FindComponent<TTimer>("MainTimer")),
      SimpleControlBut(FindComponent<TSpeedButton>("SimpleControlBut")),
      TreeControlBut(FindComponent<TSpeedButton>("TreeControlBut")),
      AngleDevBut(FindComponent<TSpeedButton>("AngleDevBut")),
      GroupBox1(FindComponent<TGroupBox>("GroupBox1")),
      AngleGraphTimer(FindComponent<TTimer>("AngleGraphTimer")),
      ClockTimer(FindComponent<TTimer>("ClockTimer")),
      TimeLabel(FindComponent<TLabel>("TimeLabel")),
      ClockLabel(FindComponent<TLabel>("ClockLabel")), Image1(FindComponent<TImage>("Image1")),
      Image2(FindComponent<TImage>("Image2")), Image3(FindComponent<TImage>("Image3")),
      Image4(FindComponent<TImage>("Image4")), Label1(FindComponent<TLabel>("Label1")),
      Label2(FindComponent<TLabel>("Label2")), WindChk(FindComponent<TCheckBox>("WindChk")),
      Label3(FindComponent<TLabel>("Label3")), Label4(FindComponent<TLabel>("Label4")),
      Label5(FindComponent<TLabel>("Label5")), Label6(FindComponent<TLabel>("Label6")),
      TraceChk(FindComponent<TCheckBox>("TraceChk")) {
    SetMainForm(true);
    MainTimer->OnTimer = [this] { MainTimerTimer(); };
    AngleGraphTimer->OnTimer = [this] { AngleGraphTimerTimer(); };
    ClockTimer->OnTimer = [this] { ClockTimerTimer(); };
    AngleDevBut->OnClick = [this] { AngleDevButClick(); };
    OnMouseDown = [this](TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        FormMouseDown(button, shift, x, y);
    };
    OnResize = [this] { FormResize(); };
    // Runs last, when the controls are found and the events connected, since FormCreate uses both
    // the canvas and the buttons.
    RunHandler([this] { FormCreate(); });
}

TEnvironment::~TEnvironment() {
    // The fix-quality window, Qt's child, shows the tally, the rasters and the navigator: it goes
    // first, before the members it shows.
    delete FFixQuality;
}

void TEnvironment::FormCreate() {
    SetColor(0x00660033);
    Canvas().Pen.Color = clRed;
    Canvas().Pen.Width = 3;
    // Gives the simulation its route before StartTop is asked for the craft's place.
    FindPath();

    // Stays null if an earlier step throws; StartProbe and FormMouseDown check for that.
    Craft = new TCraft(this);
    Craft->SetBounds(0, FFlight.StartTop(), 50, 50);
    Craft->SetParent(this);
    Craft->LoadFromFile("craft.bmp");
    Craft->SetTransparent(true);

    // MainTimerTimer returns at once while the flight is not launched, so the craft must be
    // complete by now.
    FFlight.Launch(*Craft);
    // Rasters first: the tries are built from them.
    ConvertImagesToMatrix();
    ConvertToVectors();
    // Mode() reads this button, so the program starts in inertial mode.
    SimpleControlBut->SetDown(true);
    // Seeds Random, which supplies the graph's starting points.
    Randomize();
}

void TEnvironment::FormResize() {
    // The route depends on the window's size, so it is computed again before it is painted.
    FindPath();
    PaintPath();
}

void TEnvironment::RepaintButtons() {
    // Only the two mode buttons take part; the pressed one is green.
    for (TSpeedButton* button : {SimpleControlBut, TreeControlBut}) {
        button->SetFontColor(button->Down() ? clGreen : clBlack);
    }
}
