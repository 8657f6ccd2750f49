/*
 * Turns the navigator's latest report into a picture with text around it. Refresh() takes one copy
 * of the report from the source, lets ChooseMap() pick the map from it and asks for a repaint; the
 * picture, the heading and the text lines then read that copy alone, so what is painted together
 * belongs to one moment. The timer drives this between showEvent() and hideEvent(). paintEvent()
 * walks down the view in the order in which heightForWidth() adds up the heights, so a change to
 * one needs the same change in the other. Terrain pictures are kept per map, while the belief and
 * the marks are drawn afresh for each paint.
 */
#include "app/fixquality/NavigatorView.h"
#include "app/fixquality/CoreNames.h"
#include "app/fixquality/Percent.h"
#include "app/fixquality/ProbeMark.h"

#include "terrain/Raster.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int Gap = 6;
// The most lines FigureLines() returns, and below it the most ModelLines() returns.
// heightForWidth() reserves room for them even while fewer are shown, so a line added to either
// function needs its count raised here.
constexpr int FigureLineCount = 6;
constexpr int ModelLineCount = 5;
constexpr int Swatch = 10;
constexpr int RefreshMs = 100; // ten pictures a second: the tick runs a hundred times

const QColor GroundColour(0xFF, 0xFF, 0xFF);
const QColor TerrainColour(0xA0, 0xA0, 0xA0);

// Pixels per map pixel for a view `width` wide showing maps of mapSide pixels.
int ScaleFor(int width, int mapSide) {
    // Whole pixels only: a view 250 wide with maps of side 100 gets scale 2 and leaves 50 pixels
    // free. A view narrower than the map still gets 1, so its picture is wider than the view.
    return std::max(1, width / mapSide);
}

// The side of the square that holds every map's picture, at least one pixel.
int MapSide(const std::vector<TMapSite>& maps) {
    // Starting at 1 keeps ScaleFor() from dividing by zero when there are no maps or only empty
    // ones.
    int side = 1;
    for (const TMapSite& map : maps) {
        side = std::max({side, map.Rect.Width, map.Rect.Height});
    }
    return side;
}

// A plus through the cell's centre, two cells long each way.
void DrawEstimateMark(QPainter& painter, QPoint centre, int size) {
    // This pen stays on the painter after the call, so a caller that writes text next has to set
    // its own.
    painter.setPen(QPen(TNavigatorView::EstimateColour(), 2));
    painter.drawLine(centre + QPoint(-size, 0), centre + QPoint(size, 0));
    painter.drawLine(centre + QPoint(0, -size), centre + QPoint(0, size));
}

} // namespace

QColor TNavigatorView::BeliefColour() {
    return {0x00, 0x90, 0x30};
}
QColor TNavigatorView::EstimateColour() {
    return {0xE0, 0x10, 0x10};
}

// Members are initialised in the order the class declares them: FMaps comes before FMapSide and
// FTerrain, which read the member and not the parameter it was moved from. FTerrain starts with
// one null image per map, which TerrainPicture() takes to mean not yet made.
TNavigatorView::TNavigatorView(std::vector<TMapSite> maps, TSource source, bool steering,
                               TChoice onChoice, QWidget* parent)
    : QWidget(parent), FMaps(std::move(maps)), FSource(std::move(source)),
      FOnChoice(std::move(onChoice)), FSteering(new QCheckBox(this)),
      FSettingsButton(new QPushButton(this)), FMapSide(MapSide(FMaps)), FTerrain(FMaps.size()) {
    // The window around the view refuses the focus; the check box takes it within it, so that
    // Tab reaches it and Space or the mnemonic (Alt+N in English) flips it.
    FSteering->setText(tr("Steer by the &navigator"));
    FSteering->setToolTip(
        tr("In terrain-referencing mode, steer by the navigator's estimate instead of the probe"));
    FSteering->setFocusPolicy(Qt::StrongFocus);
    // Set before the signal is connected, so the starting state is not reported to FOnChoice as a
    // choice.
    FSteering->setChecked(steering);
    connect(FSteering, &QCheckBox::toggled, this, [this](bool on) {
        if (FOnChoice) {
            FOnChoice(on);
        }
    });
    // A click opens the settings; the mnemonic (Alt+S in English) works from the main window.
    FSettingsButton->setText(tr("&Settings…"));
    FSettingsButton->setToolTip(tr("The navigator's settings, changed while it runs"));
    FSettingsButton->setFocusPolicy(Qt::NoFocus);
    FSettingsButton->setEnabled(false);
    connect(FSettingsButton, &QPushButton::clicked, this, [this] { OpenSettings(); });
    FTimer.setInterval(RefreshMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { Refresh(); });
    // Comes after the texts are set, since the height depends on the size hints of the check box
    // and the button. The width gives scale 2 at the start. The qualified name calls this class's
    // own version, as virtual dispatch in a constructor would not reach a derived one anyway.
    resize(2 * FMapSide, TNavigatorView::heightForWidth(2 * FMapSide));
}

void TNavigatorView::SetSteering(bool on) {
    // Keeps toggled from firing, so that a state set by the program does not go back to FOnChoice
    // as if the user had chosen it.
    const QSignalBlocker quiet(FSteering);
    FSteering->setChecked(on);
}

void TNavigatorView::SetSettings(TNavSettingsWindow::TCurrent current,
                                 TNavSettingsWindow::TApply apply) {
    // Call this before the settings window is first opened: the window is handed both functions
    // when it is made, and a later call here does not pass new ones on to it.
    FSettingsCurrent = std::move(current);
    FSettingsApply = std::move(apply);
    FSettingsButton->setEnabled(FSettingsCurrent && FSettingsApply);
}

void TNavigatorView::OpenSettings() {
    if (!FSettingsCurrent || !FSettingsApply) {
        return;
    }
    if (FSettingsWindow == nullptr) {
        FSettingsWindow = new TNavSettingsWindow(FSettingsCurrent, FSettingsApply, this);
    }
    // Fits the window to its contents first, because the placing below works from its size.
    FSettingsWindow->adjustSize();
    // At the right of the fix-quality window, level with this view, inside the screen.
    const QScreen* screen = window()->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = FSettingsWindow->size();
    // QRect::right() is the last column inside, hence the + 1 on both sides. With a screen of
    // columns 0 to 1919, a right edge at 1799 and settings 300 wide, min(1800, 1620) gives 1620:
    // the window moves left over its neighbour rather than off the screen. The outer max wins for
    // a window wider than the screen, so its left edge stays visible.
    const int x = std::max(area.left(), std::min(window()->frameGeometry().right() + 1,
                                                 area.right() + 1 - size.width()));
    const int y = std::max(
        area.top(), std::min(mapToGlobal(QPoint(0, 0)).y(), area.bottom() + 1 - size.height()));
    FSettingsWindow->move(x, y);
    if (FSettingsWindow->isVisible()) {
        FSettingsWindow->raise();
    }
    FSettingsWindow->show();
    FSettingsWindow->activateWindow();
}

void TNavigatorView::SettingsChanged() {
    if (FSettingsWindow != nullptr && FSettingsWindow->isVisible()) {
        FSettingsWindow->Refresh();
    }
}

int TNavigatorView::Scale() const {
    return ScaleFor(width(), FMapSide);
}

int TNavigatorView::RowHeight() const {
    // The taller of the two, so that neither is cut off in the shared row.
    return std::max(FSteering->sizeHint().height(), FSettingsButton->sizeHint().height());
}

int TNavigatorView::heightForWidth(int width) const {
    // With a row of 24, lines of 16, maps of side 100 and a width of 200: 24 + 6 + 16 + 6 + 200 +
    // 6 + 16 + 6 + 96 + 6 + 80 = 462.
    const int line = fontMetrics().height();
    return RowHeight() + Gap + line + Gap + FMapSide * ScaleFor(width, FMapSide) + Gap + line +
           Gap + FigureLineCount * line + Gap + ModelLineCount * line;
}

void TNavigatorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The check box at the left, the settings button at the right of the same row.
    const QSize button = FSettingsButton->sizeHint();
    const int row = RowHeight();
    FSettingsButton->setGeometry(width() - button.width(), 0, button.width(), row);
    // The button takes its full width first and the check box gets what is left, never less than
    // zero. paintEvent() starts its text below the height set here.
    FSteering->setGeometry(0, 0, std::max(0, width() - button.width() - Gap), row);
}

void TNavigatorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Reads the source at once; otherwise the first picture would show the state from before the
    // view was hidden until the timer's first beat.
    Refresh();
    FTimer.start();
}

void TNavigatorView::hideEvent(QHideEvent* event) {
    FTimer.stop();
    // The settings are a window of their own, which Qt does not hide along with the view as it
    // does an ordinary child.
    if (FSettingsWindow != nullptr) {
        FSettingsWindow->hide();
    }
    QWidget::hideEvent(event);
}

void TNavigatorView::Refresh() {
    // Without a source the view shows a default-made report.
    FShown = FSource ? FSource() : TNavigatorShown{};
    ChooseMap();
    update();
}

void TNavigatorView::ChooseMap() {
    // FShownMap keeps its value here, so the last map stays in the picture after the navigator
    // stops.
    if (!FShown.Running) {
        return;
    }
    // The map under the estimate; away from the maps, the one under the probe; else the last.
    for (TPoint p : {FShown.Estimate.Probe, FShown.Probe}) {
        if (const std::optional<std::size_t> m = MapUnder(FMaps, p)) {
            FShownMap = m;
            return;
        }
    }
}

const QImage& TNavigatorView::TerrainPicture(std::size_t map) const {
    QImage& picture = FTerrain[map];
    // Each picture is made once, at one pixel per map pixel, and is scaled only when drawn, so
    // resizing the view does not remake it. The reference returned stays good because FTerrain is
    // never resized.
    if (!picture.isNull()) {
        return picture;
    }
    const TMapRect& rect = FMaps[map].Rect;
    // At least one pixel each way, even for an empty rectangle: a picture without pixels would be
    // null, and the test above would never see it as made.
    picture = QImage(std::max(rect.Width, 1), std::max(rect.Height, 1), QImage::Format_RGB32);
    picture.fill(GroundColour);
    if (const TRaster* raster = FMaps[map].Raster) {
        // The raster holds the picture's first PictureSpan pixels each way.
        const int rows = std::min(picture.height(), PictureSpan);
        const int columns = std::min(picture.width(), PictureSpan);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                // At() takes the row first. Picture pixel (0, 0) is raster cell (RasterMargin,
                // RasterMargin).
                if (IsTerrainCell(raster->At(y + RasterMargin, x + RasterMargin))) {
                    picture.setPixelColor(x, y, TerrainColour);
                }
            }
        }
    }
    return picture;
}

QImage TNavigatorView::MapPicture() const {
    if (!FShownMap) {
        QImage picture(FMapSide * Scale(), FMapSide * Scale(), QImage::Format_RGB32);
        picture.fill(GroundColour);
        return picture;
    }
    const std::size_t map = *FShownMap;
    const TMapRect& rect = FMaps[map].Rect;
    const QImage& terrain = TerrainPicture(map);
    // The area follows this map's own size, so a map smaller than the largest gives a smaller
    // picture.
    const QRect area(QPoint(0, 0), terrain.size() * Scale());
    QImage picture(area.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.drawImage(area, terrain);

    // The belief over this map, each held position (summed over its wind phases) shaded by its
    // weight against the heaviest. Weights span orders of magnitude: the shade deepens with the
    // logarithm of the share, from a millionth of the heaviest (faint) to the heaviest (solid).
    const int columns = terrain.width();
    const int rows = terrain.height();
    std::vector<double> weights(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                                0.0);
    const auto cell = [columns](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(x);
    };
    for (const THypothesis& h : FShown.Belief) {
        if (rect.Contains(h.Probe)) { // within the picture: 1 .. Width - 1 from its corner
            weights[cell(h.Probe.X - rect.Left, h.Probe.Y - rect.Top)] += h.Weight;
        }
    }
    // There is at least one cell, as the terrain picture is never empty. With no belief over this
    // map the result is 0, and the loop below is skipped before anything is divided by it.
    const double heaviest = *std::max_element(weights.begin(), weights.end());
    QImage belief(columns, rows, QImage::Format_ARGB32);
    belief.fill(Qt::transparent);
    for (int y = 0; y < rows && heaviest > 0; ++y) {
        for (int x = 0; x < columns; ++x) {
            const double weight = weights[cell(x, y)];
            // An empty cell stays transparent and lets the terrain show; the lower limit below
            // would otherwise give it the faintest shade.
            if (weight <= 0) {
                continue;
            }
            const double decades = std::log10(std::max(weight / heaviest, 1e-6));
            QColor shade = BeliefColour();
            // The heaviest cell gets 90 + 165 = 255. A hundredth of it is -2 decades, which gives
            // 90 + 110 = 200, and a millionth or less gives 90.
            shade.setAlpha(90 + static_cast<int>(std::lround(165 * (1 + decades / 6))));
            belief.setPixelColor(x, y, shade);
        }
    }
    painter.drawImage(area, belief);

    const auto at = [&](TPoint p) {
        // The middle of the cell's block: at scale 3 a cell 4 from the left covers pixels 12 to
        // 14, and its centre is 4 * 3 + 1 = 13.
        return QPoint((p.X - rect.Left) * Scale() + Scale() / 2,
                      (p.Y - rect.Top) * Scale() + Scale() / 2);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    if (rect.Contains(FShown.Probe)) {
        DrawProbeMark(painter, at(FShown.Probe), 2 * Scale() + 1);
    }
    if (rect.Contains(FShown.Estimate.Probe)) {
        DrawEstimateMark(painter, at(FShown.Estimate.Probe), 2 * Scale());
        // The protection radius: the circle that holds the true probe as far as the navigator
        // knows (none while it holds a single place, or nothing).
        const double radius = FShown.Estimate.ProtectionRadius;
        // The radius is in map pixels: 2.5 at scale 3 is drawn as 7.5. An infinite radius has no
        // circle, and ModelLines() writes it as endless.
        if (radius > 0 && std::isfinite(radius)) {
            painter.setPen(QPen(EstimateColour(), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            const double r = radius * Scale();
            painter.drawEllipse(QPointF(at(FShown.Estimate.Probe)), r, r);
        }
    }
    return picture;
}

QString TNavigatorView::Heading() const {
    if (!FShown.Running) {
        return tr("Navigator: not running");
    }
    if (!FShownMap) {
        return tr("Navigator: over no map yet");
    }
    const TMapRect& rect = FMaps[*FShownMap].Rect;
    // Tests the points in the order ChooseMap() tries them, so the text names the reason this map
    // was picked. Maps are counted from 1 on screen and from 0 in FShownMap.
    const QString heading = rect.Contains(FShown.Estimate.Probe)
                                ? tr("Navigator, map %1: the estimate's")
                            : rect.Contains(FShown.Probe) ? tr("Navigator, map %1: the probe's")
                                                          : tr("Navigator, map %1: the last one");
    return heading.arg(*FShownMap + 1);
}

QStringList TNavigatorView::FigureLines() const {
    QStringList lines;
    // A failed start is told before the plain note that the navigator is not running, which would
    // hide the reason.
    if (!FShown.Running && !FShown.Failure.empty()) {
        lines << tr("The navigator could not start:") << QString::fromStdString(FShown.Failure);
        return lines;
    }
    if (!FShown.Running) {
        lines << tr("The navigator runs while this window is open")
              << tr("or the craft steers by it.");
        return lines;
    }
    const TNavEstimate& e = FShown.Estimate;
    lines << tr("State: %1, %2 within 2 px").arg(NavStateText(e.State), Percent(e.Confidence));
    lines << tr("Last refusal: %1")
                 .arg(FShown.LastRefusal ? RefusalText(*FShown.LastRefusal) : tr("none yet"));
    lines << tr("Candidates held: %1").arg(e.Candidates);
    lines << tr("Steps localised: %1 of %2 over a map")
                 .arg(FShown.StepsLocalised)
                 .arg(FShown.StepsOverMap);
    lines << tr("Fixes accepted: %1").arg(FShown.Accepted);
    lines << tr("Accepted, over 2 px off: %1").arg(FShown.AcceptedWrong);
    return lines;
}

QStringList TNavigatorView::ModelLines() const {
    // Short lines: they fit the view at the fix-quality window's smallest scale.
    QStringList lines;
    if (!FShown.Running) {
        return lines;
    }
    if (const std::optional<TNavModes>& m = FShown.Modes) {
        // FinePercent() keeps small masses readable: a share of 0.00002 reads "0.0020 %", where
        // Percent() would print "0.0 %".
        lines
            << tr("Wind: calm %1, periodic %2").arg(FinePercent(m->Calm), FinePercent(m->Periodic));
        lines << tr("Gusts at random steps: %1").arg(FinePercent(m->Random));
        lines << tr("Sensor stuck %1, elsewhere %2")
                     .arg(FinePercent(m->Stuck), FinePercent(m->Elsewhere));
    }
    const TNavEstimate& e = FShown.Estimate;
    lines << tr("Protection radius: %1")
                 .arg(std::isfinite(e.ProtectionRadius)
                          ? tr("%1 px").arg(QString::number(e.ProtectionRadius))
                          : tr("endless"));
    lines << (e.Accepted() ? tr("Alert limit 2 px: estimate accepted")
                           : tr("Alert limit 2 px: estimate not accepted"));
    return lines;
}

void TNavigatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int line = fontMetrics().height();
    const int ascent = fontMetrics().ascent();
    int y = FSteering->height() + Gap;

    // drawText() takes the baseline, so the ascent is added to the top of the line.
    painter.drawText(0, y + ascent, Heading());
    y += line + Gap;

    painter.drawImage(0, y, MapPicture());
    // Moves on by the largest map's side whatever the size of the picture just drawn, so the lines
    // below stay in place when the map changes.
    y += FMapSide * Scale() + Gap;

    // Legend: the belief's shade, the estimate's and the probe's marks.
    const int column = width() / 3;
    const int mid = y + line / 2;
    painter.fillRect(QRect(0, mid - Swatch / 2, Swatch, Swatch), BeliefColour());
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEstimateMark(painter, QPoint(column + Swatch / 2, mid), Swatch / 2);
    DrawProbeMark(painter, QPoint(2 * column + Swatch / 2, mid), Swatch / 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The marks have left their own pens on the painter; without this the captions and all the
    // lines below would take the last mark's colour.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(Swatch + 4, y + ascent, tr("belief"));
    painter.drawText(column + Swatch + 4, y + ascent, tr("estimate"));
    painter.drawText(2 * column + Swatch + 4, y + ascent, tr("probe"));
    y += line + Gap;

    for (const QString& text : FigureLines()) {
        painter.drawText(0, y + ascent, text);
        y += line;
    }
    y += Gap;
    for (const QString& text : ModelLines()) {
        painter.drawText(0, y + ascent, text);
        y += line;
    }
}
