// The main window: every handler of the program, thin over the simulation (flight/), the
// window's terrain (TWindowTerrain), its navigator (TWindowNavigator), its trace drawing
// (TTraceDrawing), the graph window (app/graph) and the fix-quality window (app/fixquality).
#include "app/main/Main.h"

#include "app/fixquality/FixQualityWindow.h"
#include "app/fixquality/NavigatorView.h"
#include "app/graph/AngDev.h"
#include "app/graph/DeviationGraph.h"
#include "app/main/ButtonNames.h"
#include "app/main/PointText.h"
#include "app/main/WindowTickSide.h"
#include "platform/Application.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Random.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>

#include <cmath>

#include <optional>
#include <stdexcept>
#include <string>

TEnvironment::TEnvironment(std::span<const TMapFile> maps)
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
    MainTimer->OnTimer = [this] { MainTimerBeat(); };
    AngleGraphTimer->OnTimer = [this] { AngleGraphTimerTimer(); };
    ClockTimer->OnTimer = [this] { ClockTimerTimer(); };
    AngleDevBut->OnClick = [this] { AngleDevButClick(); };
    OnMouseDown = [this](TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        FormMouseDown(button, shift, x, y);
    };
    OnResize = [this] { FormResize(); };
    FTerrain.PlaceMaps(maps);
    // The panel's choices, as a record tells them.
    for (TSpeedButton* button : {SimpleControlBut, TreeControlBut}) {
        QObject::connect(button, &QAbstractButton::toggled, this, [this, button](bool down) {
            if (down) {
                Tell(TRunEventKind::Mode, [button, this](TRunEvent& e) {
                    e.Mode = button == TreeControlBut ? "terrain" : "inertial";
                });
            }
        });
    }
    for (TCheckBox* box : {WindChk, TraceChk}) {
        QObject::connect(box, &QAbstractButton::toggled, this, [this, box](bool checked) {
            Tell(box == WindChk ? TRunEventKind::Wind : TRunEventKind::Trace,
                 [checked](TRunEvent& e) { e.On = checked; });
        });
    }
    FNavigator.OnBegun = [this] { Tell(TRunEventKind::NavigatorBegan); };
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
    FindPath();

    Craft = new TCraft(this);
    Craft->SetBounds(0, FFlight.StartTop(), 50, 50);
    Craft->SetParent(this);
    Craft->LoadFromFile("craft.bmp");
    Craft->SetTransparent(true);

    FFlight.Launch(*Craft);
    ConvertImagesToMatrix();
    ConvertToVectors();
    SimpleControlBut->SetDown(true);
    Randomize();
}

void TEnvironment::FormResize() {
    FindPath();
    PaintPath();
}

void TEnvironment::RepaintButtons() {
    for (TSpeedButton* button : {SimpleControlBut, TreeControlBut}) {
        button->SetFontColor(button->Down() ? clGreen : clBlack);
    }
}

// The route: computed by the simulation for the window's outer size, drawn with the canvas's
// current pen, on top of the trace.

void TEnvironment::FindPath() {
    FFlight.FindPath(Width(), Height());
}

void TEnvironment::PaintPath() {
    Canvas().PolylineOnTop(FFlight.Path());
}

// The simulation tick, the trace and placing the craft with the mouse.

TMode TEnvironment::Mode() const {
    if (SimpleControlBut->Down()) {
        return TMode::Inertial;
    }
    if (TreeControlBut->Down()) {
        return TMode::Terrain;
    }
    return TMode::None;
}

void TEnvironment::MainTimerTimer() {
    // Without the craft and its motion model (start-up stopped early) there is nothing to fly.
    if (!FFlight.Launched()) {
        return;
    }
    ++FTicks;
    FTickFix.reset();
    FTickMap = 0;
    BeginReckoning();
    TWindowTickSide side(*this, FNavigator);
    try {
        FFlight.Tick(
            TTickControls{.Trace = TraceChk->Checked(), .Wind = WindChk->Checked(), .Mode = Mode()},
            side);
    } catch (...) {
        side.Interrupted();
        Tell(TRunEventKind::Tick);
        throw;
    }
    Tell(TRunEventKind::Tick);
    RepaintButtons();
    Label2->SetCaption(PointText(FFlight.CurPos()));
    if (FFixQuality != nullptr) {
        FFixQuality->Follow(FFlight.CurPos());
    }
}

void TEnvironment::MainTimerBeat() {
    ++FBeats;
    if (!FPaused) {
        MainTimerTimer();
    }
}

void TEnvironment::TogglePause() {
    FPaused = !FPaused;
    Tell(TRunEventKind::Pause, [this](TRunEvent& e) { e.On = FPaused; });
}

void TEnvironment::StepPaused() {
    if (FPaused) {
        Tell(TRunEventKind::Step);
        MainTimerTimer();
    }
}

void TEnvironment::BackToStart() {
    if (Craft == nullptr || !FFlight.Launched()) {
        return;
    }
    Tell(TRunEventKind::Start);
    PaintPath();
    Craft->SetLeft(0);
    Craft->SetTop(FFlight.StartTop());
    FNavigator.Jolted(); // as for a click: it feels the move, not where to
    PaintPath();
}

void TEnvironment::DrawTrace() {
    FTraceDrawing.Draw(Canvas(), FFlight.Trace());
}

void TEnvironment::DrawWholeTrace() {
    TTraceDrawing::DrawWhole(Canvas(), FFlight.Trace());
}

void TEnvironment::FormMouseDown(TMouseButton button, Qt::KeyboardModifiers, int X, int Y) {
    if (Craft == nullptr) {
        return;
    }
    // A record keeps where the click ran its pending messages: between its two lines.
    Tell(TRunEventKind::Click, [button, X, Y](TRunEvent& e) {
        e.Button = ButtonName(button);
        e.At = TPoint{X, Y};
    });
    try {
        PaintPath();
        Craft->SetLeft(X);
        Craft->SetTop(Y);
        FNavigator.Jolted(); // it feels the move, not where to
        if (FPendingMessages) {
            FPendingMessages();
        } else {
            TApplication::ProcessMessages();
        }
        PaintPath();
    } catch (...) {
        Tell(TRunEventKind::ClickEnd);
        throw;
    }
    Tell(TRunEventKind::ClickEnd);
}

// Terrain: the map pictures become rasters and tries at start-up; in terrain-referencing mode
// the craft's position is fixed from the terrain under its probe point, and Label1 shows the
// point the terrain gave.

void TEnvironment::ConvertImagesToMatrix() {
    FTerrain.ConvertImagesToMatrix();
}

void TEnvironment::ConvertToVectors() {
    FTerrain.ConvertToVectors();
}

void TEnvironment::LocatePosition(TPoint P, int32_t& Found, TPoint& Located) {
    const TPositionFix fix =
        FTerrain.LocatePosition(P, [this](TPoint r) { Label1->SetCaption(PointText(r)); });
    if (fix.Found != 0) {
        Found = fix.Found;
    }
    FTickMap = fix.Found;
    FTickFix = fix.Referenced;
    Located = P;
}

// The navigator: the choice to steer by it, and its start when it is first needed (the maps
// are sampled by a background job, and the navigator runs once its end arrives; a sampling
// that fails turns the choice off and the fix-quality window says why).

void TEnvironment::SetSteerByNavigator(bool on) {
    Tell(TRunEventKind::Navigator, [on](TRunEvent& e) { e.On = on; });
    FNavigator.SetSteerBy(on);
    if (FNavigatorView != nullptr) {
        FNavigatorView->SetSteering(on);
    }
    StartNavigatorIfWanted();
}

void TEnvironment::SetNavParams(const TNavParams& params) {
    FNavigator.SetNavParams(params);
    if (FNavigatorView != nullptr) {
        FNavigatorView->SettingsChanged();
    }
    Tell(TRunEventKind::NavigatorSettings, [&params](TRunEvent& e) {
        for (const TNavSetting& setting : NavSettings()) {
            e.Settings.emplace_back(setting.Name, SettingValue(params, setting));
        }
    });
}

TPoint TEnvironment::StartProbe() const {
    return FFlight.StartProbe(Craft != nullptr ? Craft->Height() : 0);
}

void TEnvironment::BeginReckoning() {
    // Dead reckoning runs from the first tick, at no cost, so that the navigator can start late.
    if (FFlight.Launched() && !FNavigator.Reckoning()) {
        FNavigator.Restart(StartProbe());
    }
}

void TEnvironment::NavigatorFailed() {
    // The navigator is off: the check box says so, and the view says why.
    if (FNavigatorView != nullptr) {
        FNavigatorView->SetSteering(false);
        FNavigatorView->Refresh();
    }
}

void TEnvironment::StartNavigatorIfWanted() {
    if (!FFlight.Launched()) {
        return;
    }
    BeginReckoning();
    const bool shown = FFixQuality != nullptr && FFixQuality->isVisible();
    if (FNavigator.SteerBy() || shown) {
        FNavigator.Start(FTerrain.MapRasters(false), FTerrain.Spiral());
    }
}

// The fix-quality window: F2 opens and closes it.

void TEnvironment::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && !event->isAutoRepeat()) {
        RunHandler([this] { ToggleFixQuality(); });
        return;
    }
    // The run's own keys: pause and resume, one tick while paused (held down, one a repeat),
    // back to the route's start.
    if (event->key() == Qt::Key_F5 && !event->isAutoRepeat()) {
        RunHandler([this] { TogglePause(); });
        return;
    }
    if (event->key() == Qt::Key_F6) {
        RunHandler([this] { StepPaused(); });
        return;
    }
    if (event->key() == Qt::Key_F7 && !event->isAutoRepeat()) {
        RunHandler([this] { BackToStart(); });
        return;
    }
    // The fix-quality window never takes the focus: the mnemonics of its check box and of its
    // settings button (Alt and the underlined letter of the text, in the language the program
    // speaks) work from here.
    if (FNavigatorView != nullptr && FNavigatorView->isVisible()) {
        const QKeySequence typed(event->keyCombination());
        for (QAbstractButton* button :
             {static_cast<QAbstractButton*>(FNavigatorView->SteeringBox()),
              static_cast<QAbstractButton*>(FNavigatorView->SettingsButton())}) {
            if (button->isEnabled() && typed == QKeySequence::mnemonic(button->text())) {
                button->click();
                return;
            }
        }
    }
    TForm::keyPressEvent(event);
}

void TEnvironment::ToggleFixQuality() {
    const bool open = FFixQuality != nullptr && FFixQuality->isVisible();
    Tell(TRunEventKind::FixQuality, [open](TRunEvent& e) { e.On = !open; });
    if (open) {
        FFixQuality->hide();
        return;
    }
    if (FFixQuality == nullptr) {
        // The window works out its figures over tries of its own: it does not wait for the
        // program's.
        const std::vector<TMapSite> maps = FTerrain.MapRasters(true);
        FFixQuality = new TFixQualityWindow(maps, FTerrain.Spiral(), FTerrain.FixTally(), this);
        FNavigatorView = new TNavigatorView( // a child of the fix-quality window
            maps, [this] { return FNavigator.Shown(); }, FNavigator.SteerBy(),
            [this](bool on) { RunHandler([this, on] { SetSteerByNavigator(on); }); }, FFixQuality);
        FNavigatorView->SetSettings([this] { return FNavigator.NavParams(); },
                                    [this](const TNavParams& p) { SetNavParams(p); });
        FFixQuality->SetFooter(FNavigatorView);
    }
    FFixQuality->Open(*this, FFlight.CurPos());
    StartNavigatorIfWanted();
    FNavigatorView->Refresh();
}

// The deviation graph: shown and hidden by its button, fed by its timer.

void TEnvironment::AngleDevButClick() {
    Tell(TRunEventKind::GraphButton);
    ShowGraph = !ShowGraph;
    if (ShowGraph) {
        if (AngDev_Form == nullptr) {
            AngDev_Form = new TAngDev_Form(this);
        }
        AngDev_Form->show();
        AddStartPoints(*AngDev_Form->Series1, 3);
    } else if (AngDev_Form != nullptr) {
        AngDev_Form->hide();
    }
}

void TEnvironment::AngleGraphTimerTimer() {
    if (ShowGraph) {
        Tell(TRunEventKind::Graph);
        ShowAngDev();
    }
}

void TEnvironment::ShowAngDev() {
    if (AngDev_Form == nullptr) {
        throw std::logic_error("The graph window does not exist");
    }
    TFastLineSeries& series = *AngDev_Form->Series1;
    // The sampling step reports its own errors, as a source of its own: its box is not the one
    // of the deletion below, which fails to the handler's caller.
    static const char samplingStep = 0;
    RunHandler(
        [&] {
            const long double first = series.FirstX();
            const long double last = series.LastX();
            if (const std::optional<float> step = RoundedToSingle(last - first)) {
                const double x = static_cast<double>(last + *step);
                series.Add(x, FFlight.Path().at(0).Y - FFlight.CurPos().Y, "", clSeriesColor);
            } else {
                // The spacing no longer fits a float: start again from six points.
                series.Clear();
                AddStartPoints(series, 6);
            }
        },
        &samplingStep);
    series.Delete(0);
}

// The run clock.

void TEnvironment::ClockTimerTimer() {
    Tell(TRunEventKind::Clock);
    FClock.Tick();
    ClockLabel->SetCaption(FClock.Text());
}

// The run as a record sees it.

void TEnvironment::Tell(TRunEventKind kind, const std::function<void(TRunEvent&)>& what) {
    if (FRunListener == nullptr) {
        return;
    }
    TRunEvent event;
    event.Kind = kind;
    event.Tick = FTicks;
    event.Beat = FBeats;
    if (what) {
        what(event);
    }
    if (kind == TRunEventKind::Tick) {
        event.Facts = TickFacts();
    }
    FRunListener->Handled(std::move(event));
}

TTickFacts TEnvironment::TickFacts() const {
    TTickFacts f;
    f.Probe = FFlight.CurPos();
    if (Craft != nullptr) {
        f.Craft = TPoint{Craft->Left(), Craft->Top()};
    }
    const TMode mode = Mode();
    f.Mode = mode == TMode::Inertial ? "inertial" : mode == TMode::Terrain ? "terrain" : "none";
    f.Map = FTickMap;
    f.Fix = FTickFix;
    f.WindOn = WindChk->Checked();
    f.WindForce = FFlight.Wind() != nullptr ? FFlight.Wind()->FForce : 0;
    if (const std::optional<TNavEstimate> estimate = FNavigator.Estimate()) {
        f.Navigator = true;
        f.Estimate = estimate->Probe;
        f.State = std::string(NavStateName(estimate->State));
        if (std::isfinite(estimate->ProtectionRadius)) {
            f.Radius = estimate->ProtectionRadius;
        }
        f.Candidates = estimate->Candidates;
    }
    return f;
}

void TEnvironment::HoldNavigatorStart(bool hold) {
    FNavigator.SetHeld(hold);
}

void TEnvironment::SettleNavigator() {
    FNavigator.Settle();
}
