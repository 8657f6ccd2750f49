/*
 * Lays out and paints the fix-quality window from top to bottom: heading, map picture, legend,
 * lines of figures and an optional footer. Open picks the scale and, like Follow, hands the probe
 * to ShowMapOf, which chooses the map and asks the worker for figures. The worker's callback
 * queues a repaint, and paintEvent collects what is done through ReadyPicture and FigureLines
 * without waiting, while MapPicture does wait. Relayout and paintEvent add up the same heights, so
 * a change to one needs the same change in the other.
 */
#include "app/fixquality/FixQualityWindow.h"
#include "app/fixquality/CoreNames.h"
#include "app/fixquality/FixQualityPicture.h"
#include "app/fixquality/FixQualityWork.h"
#include "app/fixquality/Percent.h"
#include "app/fixquality/ProbeMark.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int Margin = 8;
constexpr int Gap = 6;
constexpr int TextWidth = 210; // the longest line of figures
// FigureLines gives a line for the map shown, a heading, a line per map and a total, so seven
// lines have room for four maps.
constexpr int FigureLineCount = 7;
// Two rows of classes, two to a row, and one row of marks.
constexpr int LegendRows = 3;
constexpr int Swatch = 10;
const QColor ReferencedColour(0xC0, 0x00, 0xC0);
const QColor Ink(0x00, 0x00, 0x00); // text and the swatches' borders

QString CountLine(const QString& name, const TFixCount& count) {
    return TFixQualityWindow::tr("%1: %2 fixes, %3 exact (%4)")
        .arg(name)
        .arg(count.Attempts)
        .arg(count.Exact)
        .arg(Percent(count.ExactShare()));
}

// size is half the side of the cross: 6 spans 12 pixels. The painter keeps this pen afterwards.
void DrawReferencedMark(QPainter& painter, QPoint centre, int size) {
    painter.setPen(QPen(ReferencedColour, 2));
    painter.drawLine(centre + QPoint(-size, -size), centre + QPoint(size, size));
    painter.drawLine(centre + QPoint(-size, size), centre + QPoint(size, -size));
}
} // namespace

// FMaps is declared before FPictures and FWork and so is filled first; both read the member, as
// the parameter has been moved from by then.
TFixQualityWindow::TFixQualityWindow(std::vector<TMapSite> maps, const TPointList& spiral,
                                     const TFixTally& tally, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus), FMaps(std::move(maps)),
      FSpiral(spiral), FTally(tally), FPictures(FMaps.size()),
      FWork(std::make_unique<TFixQualityWork>(FMaps, spiral, [this] {
          // On the job's thread: the window repaints once the queued call arrives (dropped if
          // the window is gone by then).
          QMetaObject::invokeMethod(
              this, [this] { update(); }, Qt::QueuedConnection);
      })) {
    setWindowTitle(tr("Fix quality"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    // After setFont, because the heights are counted in lines of the window's font.
    Relayout();
}

TFixQualityWindow::~TFixQualityWindow() {
    FWork.reset(); // no worker reads the maps once the window is gone
}

// Has to run again after each change of FScale or the footer. For maps 100 pixels wide, scale 2
// gives 200, so the text's 210 decides and the window is 226 wide; at scale 3 the picture decides,
// with 316.
void TFixQualityWindow::Relayout() {
    const int line = fontMetrics().height();
    const int width = std::max(MapPixels * FScale, TextWidth) + 2 * Margin;
    int height = 2 * Margin + line + Gap + MapPixels * FScale + Gap + LegendRows * line + Gap +
                 FigureLineCount * line;
    if (FFooter != nullptr) {
        const int footerHeight = FFooter->heightForWidth(width - 2 * Margin);
        // height already holds the bottom margin, so the footer starts one Gap below the last line
        // of figures, and the margin ends up below the footer.
        FFooter->setGeometry(Margin, height - Margin + Gap, width - 2 * Margin, footerHeight);
        height += Gap + footerHeight;
    }
    setFixedSize(width, height);
}

void TFixQualityWindow::SetFooter(QWidget* footer) {
    FFooter = footer;
    Relayout();
}

void TFixQualityWindow::Open(const QWidget& beside, TPoint probe) {
    // The largest scale at which the window fits between the screen's left edge and the main
    // window, so that it covers neither the maps nor the graph window at the right.
    const QScreen* screen = beside.screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect main = beside.frameGeometry();
    FScale = 2;
    // Scales 4 and 3 have to fit; 2 is taken unchecked when neither does. With the free area
    // starting at 0 and the main window at x = 350, a width of 416 at scale 4 fails and 316 at
    // scale 3 is kept.
    for (int scale : {4, 3}) {
        FScale = scale;
        Relayout();
        if (area.left() + frameGeometry().width() <= main.left() &&
            frameGeometry().height() <= area.height()) {
            break;
        }
        // Takes back the scale that did not fit; the Relayout after the loop sizes the window for
        // it when no other scale follows.
        FScale = 2;
    }
    Relayout();
    // Level with the main window where the window fits below that; a window taller than the
    // free area opens at its top.
    const int lowest = area.bottom() + 1 - frameGeometry().height();
    // With a free area from 0 to 1000 and the main window at 500, a window 600 high opens at 400.
    // One 1200 high has lowest = -200, and the area's top wins.
    move(area.left(), std::max(area.top(), std::min(main.top(), lowest)));
    // Away from the maps the window opens on the map of the latest fix.
    if (FTally.Last()) {
        // ShowMapOf replaces this when the probe is over a map and keeps it otherwise.
        FShown = FTally.Last()->Map;
    }
    // Before show, so that a map is chosen and its figures asked for by the first paint.
    ShowMapOf(probe);
    show();
}

void TFixQualityWindow::Follow(TPoint probe) {
    // While hidden the window asks for no work and does not note in FWasOver the maps crossed.
    if (!isVisible()) {
        return;
    }
    ShowMapOf(probe);
    update();
}

// Turns the index found into an ordinal from 1, which leaves 0 for no map: index 2 gives 3.
int TFixQualityWindow::MapUnder(TPoint p) const {
    const std::optional<std::size_t> m = ::MapUnder(FMaps, p);
    return m ? static_cast<int>(*m) + 1 : 0;
}

// Off the maps the last map stays shown; with none shown yet, the map of the latest fix is taken,
// or else map 1.
void TFixQualityWindow::ShowMapOf(TPoint probe) {
    FProbe = probe;
    const int under = MapUnder(probe);
    FOverMap = under != 0;
    if (FOverMap) {
        FShown = under;
        FWasOver = true;
    } else if (FShown == 0) {
        FShown = FTally.Last() ? FTally.Last()->Map : 1;
    }
    // An ordinal without an entry, such as 1 when there are no maps, becomes 0, so that nothing
    // later indexes FMaps with it.
    if (FShown < 1 || static_cast<std::size_t>(FShown) > FMaps.size()) {
        FShown = 0;
        return;
    }
    // The map shown first, then the others, so that crossing them finds their figures ready.
    const auto m = static_cast<std::size_t>(FShown - 1);
    FWork->Ask(m, FScale, true);
    // The loop comes to m again, which Ask does not have worked out twice.
    for (std::size_t other = 0; other < FMaps.size(); ++other) {
        FWork->Ask(other, FScale, false);
    }
}

bool TFixQualityWindow::HasIndex(std::size_t m) const {
    return FMaps[m].Raster != nullptr && FMaps[m].Index != nullptr;
}

QImage TFixQualityWindow::ReadyPicture(std::size_t m) {
    const TMapQuality* done = FWork->Done(m);
    if (done == nullptr || done->Quality == nullptr) {
        return {};
    }
    // The cached picture is missing or of another scale. The worker's own picture has the scale at
    // which it was drawn; if the window has since opened at another, the picture is drawn again
    // from the figures, without a new search.
    if (FPictures[m].size() != QSize(MapPixels, MapPixels) * FScale) {
        FPictures[m] = done->Scale == FScale
                           ? done->Picture
                           : FixQualityPicture(*done->Quality, *FMaps[m].Raster, FScale);
    }
    return FPictures[m];
}

QImage TFixQualityWindow::MapPicture() const {
    if (FShown == 0) {
        return {};
    }
    const auto m = static_cast<std::size_t>(FShown - 1);
    // Tested before Wait, so that a map without an index gives a null picture at once.
    if (!HasIndex(m)) {
        return {};
    }
    const TMapQuality& done = FWork->Wait(m, FScale);
    if (done.Quality == nullptr) {
        return {};
    }
    return done.Scale == FScale ? done.Picture
                                : FixQualityPicture(*done.Quality, *FMaps[m].Raster, FScale);
}

QString TFixQualityWindow::Heading() const {
    if (FShown == 0) {
        return tr("No map");
    }
    if (FOverMap) {
        return tr("Map %1: the probe is over it").arg(FShown);
    }
    // A fix in the tally counts as well as FWasOver, since the probe may have crossed a map while
    // the window was hidden.
    return (FWasOver || FTally.Last() ? tr("Map %1: the probe was last over it")
                                      : tr("Map %1: the probe is over no map yet"))
        .arg(FShown);
}

QStringList TFixQualityWindow::FigureLines() const {
    QStringList lines;
    // With FShown 0 this wraps to a huge index, so the uses below test FShown first.
    const auto m = static_cast<std::size_t>(FShown - 1);
    const TMapQuality* done = FShown == 0 || !HasIndex(m) ? nullptr : FWork->Done(m);
    // An indexed map without a result is still to be worked out. A result whose Quality is null
    // goes to the last branch, together with no map and no index.
    if (FShown != 0 && HasIndex(m) && done == nullptr) {
        lines << tr("Whole map: …");
    } else if (done != nullptr && done->Quality != nullptr) {
        const TFixFigures& f = done->Quality->Figures();
        // Cast before dividing, so that the share keeps its fraction: 2450 of 9801 gives about
        // 0.25.
        lines << tr("Whole map: %1 of %2 exact (%3)")
                     .arg(f.Exact)
                     .arg(f.Probes)
                     .arg(Percent(static_cast<double>(f.Exact) / static_cast<double>(f.Probes)));
    } else {
        lines << tr("This map has no index");
    }
    lines << tr("Terrain fixes of this run:");
    // This m is an ordinal from 1 and hides the index m above.
    for (std::size_t m = 1; m <= FMaps.size(); ++m) {
        lines << CountLine(tr("Map %1").arg(m), FTally.Map(static_cast<int32_t>(m)));
    }
    lines << CountLine(tr("Total"), FTally.Total());
    return lines;
}

void TFixQualityWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int line = fontMetrics().height();
    const int ascent = fontMetrics().ascent();
    int y = Margin;
    // drawText takes the baseline, hence the ascent added to the top of the line.
    painter.drawText(Margin, y + ascent, Heading());
    y += line + Gap;

    const QPoint origin(Margin, y);
    const QImage picture =
        FShown == 0 ? QImage() : ReadyPicture(static_cast<std::size_t>(FShown - 1));
    const int side = MapPixels * FScale;
    if (!picture.isNull()) {
        painter.drawImage(origin, picture);
    } else {
        // The plain square is as large as the picture, so nothing below moves when the picture
        // arrives.
        painter.fillRect(QRect(origin, QSize(side, side)), NoProbeColour());
    }
    if (FShown != 0) {
        const TMapRect& rect = FMaps[static_cast<std::size_t>(FShown - 1)].Rect;
        // The middle of a map pixel's cell: at scale 3, pixel 10 covers 30 to 32 and gives 31.
        const auto at = [&](TPoint p) {
            return origin + QPoint((p.X - rect.Left) * FScale + FScale / 2,
                                   (p.Y - rect.Top) * FScale + FScale / 2);
        };
        painter.setRenderHint(QPainter::Antialiasing);
        const std::optional<TFixRecord>& last = FTally.Last();
        // The latest fix is marked only if it was taken at the probe's present position on this
        // map; otherwise the cross would belong to an earlier position.
        if (FOverMap && last && last->Map == FShown && last->Probe == FProbe && last->Referenced) {
            DrawReferencedMark(painter, at(*last->Referenced), 2 * FScale);
        }
        if (FOverMap) {
            // Drawn after the cross, so it lies on top where the two meet.
            DrawProbeMark(painter, at(FProbe), 2 * FScale + 1);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    y += side + Gap;

    // Legend: the four classes in two columns, then the marks and the terrain.
    const int column = (width() - 2 * Margin) / 2;
    const auto swatch = [&](int x, int top, const QColor& colour) {
        const QRect box(x, top + (line - Swatch) / 2, Swatch, Swatch);
        painter.fillRect(box, colour);
        // The pen stays Ink, and the class names after the swatches are written with it.
        painter.setPen(Ink);
        // A one-pixel outline reaches one pixel beyond the rectangle's size, so the rectangle is
        // made smaller to stay on the swatch's edge.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    };
    for (std::size_t i = 0; i < FixClasses.size(); ++i) {
        // Classes fill the rows from left to right: i = 3 lands in the second column of the second
        // row.
        const int x = Margin + static_cast<int>(i % 2) * column;
        const int top = y + static_cast<int>(i / 2) * line;
        swatch(x, top, FixClassColour(FixClasses[i]));
        painter.drawText(x + Swatch + 4, top + ascent, FixClassText(FixClasses[i]));
    }
    const int marks = y + 2 * line;
    const int mid = marks + line / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    // Each mark at its place in the columns, or further right when the text before it would
    // reach it.
    const QString probeText = tr("probe");
    const QString fixText = tr("fix");
    // The first x free after a mark and its text: a text 30 wide beside a mark at 8 gives 8 + 10 +
    // 4 + 30 + 6 = 58.
    const auto after = [&](int x, const QString& text) {
        return x + Swatch + 4 + fontMetrics().horizontalAdvance(text) + Gap;
    };
    const int fixX = std::max(Margin + column / 2, after(Margin, probeText));
    const int terrainX = std::max(Margin + column, after(fixX, fixText));
    DrawProbeMark(painter, QPoint(Margin + Swatch / 2, mid), Swatch / 2);
    DrawReferencedMark(painter, QPoint(fixX + Swatch / 2, mid), Swatch / 2 - 1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The cross has left its own colour in the pen.
    painter.setPen(Ink);
    painter.drawText(Margin + Swatch + 4, marks + ascent, probeText);
    painter.drawText(fixX + Swatch + 4, marks + ascent, fixText);
    swatch(terrainX, marks, OutlineColour());
    painter.drawText(terrainX + Swatch + 4, marks + ascent, tr("terrain"));
    y += LegendRows * line + Gap;

    for (const QString& text : FigureLines()) {
        painter.drawText(Margin, y + ascent, text);
        y += line;
    }
}
