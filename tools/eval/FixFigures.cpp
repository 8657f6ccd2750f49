// The fix-quality pictures of terrain-eval (declared in Pictures.h): each map's colours framed
// with a title, axes in map pixels, a legend, a scale bar and a note on how the picture is laid
// out; the maps side by side the same way.
#include "platform/RgbImage.h"
#include "terrain/FixQualityColours.h"
#include "terrain/Raster.h"
#include "tools/eval/Pictures.h"
#include "tools/eval/Shares.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// No alpha is needed: QColor made from a QRgb ignores it and is opaque.
constexpr QRgb Ink = 0x000000;
constexpr QRgb Paper = 0xFFFFFF;
constexpr int TickStep = 20; // map pixels between the axes' ticks
constexpr int ScaleBar = 10; // map pixels the scale bar spans

// Room around a map's picture for its heading, tick labels and axis titles.
constexpr int PanelLeft = 58;
constexpr int PanelRight = 20;
constexpr int PanelTop = 24;
// Below the picture go the tick labels and the axis title, the title starting 8 px plus one text
// height down: 44 px hold both for text up to 18 px high.
constexpr int PanelBottom = 44;
constexpr int Margin = 12; // around the whole figure

// Sized in pixels, not points, so that the text keeps its proportion to the fixed margins whatever
// the screen's resolution. The legend is measured with this font and must be drawn with it too.
QFont FigureFont(bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

QFont TitleFont() {
    QFont font = FigureFont(true);
    font.setPixelSize(14);
    return font;
}

// The picture's side is PictureSpan map pixels at `scale` image pixels each; the margins around it
// do not grow with the scale.
QSize PanelSize(int scale) {
    const int side = PictureSpan * scale;
    return {PanelLeft + side + PanelRight, PanelTop + side + PanelBottom};
}

// One map's picture at `origin` (the panel's top left) under its heading, framed, with ticks
// every TickStep map pixels and the axes named as the probe counts them.
void DrawPanel(QPainter& p, QPoint origin, const QString& heading, const QImage& picture,
               int scale) {
    const int side = PictureSpan * scale;
    const QRect map(origin + QPoint(PanelLeft, PanelTop), QSize(side, side));
    p.setPen(QColor(Ink));
    p.setFont(FigureFont(true));
    // The box ends 6 px above the picture, and the text sits on its lower edge, which leaves that
    // gap under the heading.
    p.drawText(QRect(map.left(), origin.y(), side, PanelTop - 6), Qt::AlignLeft | Qt::AlignBottom,
               heading);
    p.drawImage(map.topLeft(), picture);
    p.setFont(FigureFont());
    // drawRect paints one pixel beyond the rectangle's width and height, so with the top left
    // moved out by one the frame runs just outside the picture and covers none of its pixels.
    p.drawRect(map.adjusted(-1, -1, 0, 0));
    const QFontMetrics metrics(p.font());
    for (int at = 0; at <= PictureSpan - 1; at += TickStep) {
        // At scale 4 the tick for map pixel 20 lies at 20 * 4 + 2 = 82, inside the block 80 .. 83
        // that shows that pixel.
        const int pixel = at * scale + scale / 2; // the middle of map pixel `at`
        const QString label = QString::number(at);
        p.drawLine(map.left() + pixel, map.bottom() + 1, map.left() + pixel, map.bottom() + 5);
        p.drawText(QRect(map.left() + pixel - 20, map.bottom() + 6, 40, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, label);
        p.drawLine(map.left() - 6, map.top() + pixel, map.left() - 2, map.top() + pixel);
        // The label's box ends 8 px left of the picture, clear of the tick that starts at 6. It
        // begins 58 - 40 = 18 px into the panel, which leaves the strip before it to the upright
        // axis title.
        p.drawText(
            QRect(map.left() - 40, map.top() + pixel - metrics.height() / 2, 32, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, label);
    }
    p.drawText(QRect(map.left(), map.bottom() + 8 + metrics.height(), side, metrics.height()),
               Qt::AlignHCenter, QStringLiteral("probe's local x, px = the raster row it reads"));
    p.save();
    // After the turn by -90 degrees, x runs up the page and y to the right. With the zero point at
    // the height of the map's middle, a box from -side / 2 to side / 2 centres the title along the
    // map's side. The save and restore around it keep the turn from what is drawn next.
    p.translate(origin.x() + 4, map.center().y());
    p.rotate(-90);
    p.drawText(QRect(-side / 2, 0, side, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("probe's local y, px (down) = the raster column it reads"));
    p.restore();
}

// The legend entries: a swatch and its words.
struct TLegendEntry {
    QRgb Colour;
    QString Text;
};

std::vector<TLegendEntry> LegendEntries() {
    std::vector<TLegendEntry> entries;
    // Room for the fix classes and the two colours that stand for no class: terrain, and cells
    // without a probe position.
    entries.reserve(FixClasses.size() + 2);
    for (TFixClass c : FixClasses) {
        entries.push_back({QRgb(FixClassRgb(c)), QString::fromUtf8(FixClassName(c))});
    }
    entries.push_back({QRgb(TerrainRgb), QStringLiteral("terrain")});
    entries.push_back({QRgb(OffProbeRgb), QStringLiteral("no probe position")});
    return entries;
}

// One text for both measuring and drawing, so the height reserved for the note fits what is
// painted.
const QString& FooterNote() {
    static const QString note = QStringLiteral(
        "Each cell is coloured by the fix that the probe gets at that local point. The terrain is "
        "drawn as the probe reads it, raster row = x and column = y: the map mirrored across its "
        "diagonal from how the window shows it.");
    return note;
}

constexpr int SwatchSide = 12;
constexpr int LegendRow = 18;

// The legend's entries laid out in rows within `width`, then the scale bar: where each
// entry's swatch goes, relative to the legend's top left, and the legend's height.
struct TLegendLayout {
    std::vector<QPoint> Swatches;
    QPoint Scale;
    int Height = 0;
};

TLegendLayout LayOutLegend(const std::vector<TLegendEntry>& entries, int width,
                           const QString& scaleText, int scaleWidth) {
    const QFontMetrics metrics(FigureFont());
    TLegendLayout layout;
    int x = 0;
    int y = 0;
    // Gives an entry its place and moves on by its width and a gap of 18 px. With a width of 300
    // and entries of 120, the first goes to x 0, the second to 138, and the third, which would end
    // at 396, to x 0 of the next row. The test x > 0 keeps an entry wider than the whole row from
    // leaving an empty row before it.
    const auto place = [&](int entryWidth) {
        if (x > 0 && x + entryWidth > width) {
            x = 0;
            y += LegendRow;
        }
        const QPoint at(x, y);
        x += entryWidth + 18;
        return at;
    };
    for (const TLegendEntry& entry : entries) {
        // The width counted here, swatch, 5 px and text, must match the offsets in TFooter::Draw,
        // or entries would overlap or wrap at the wrong place. The same holds for the scale bar
        // and its 6 px.
        layout.Swatches.push_back(place(SwatchSide + 5 + metrics.horizontalAdvance(entry.Text)));
    }
    layout.Scale = place(scaleWidth + 6 + metrics.horizontalAdvance(scaleText));
    // y is the top of the last row used, so one more row gives the full height.
    layout.Height = y + LegendRow;
    return layout;
}

// Below the maps: the legend, the scale bar and the note, wrapped within `width`.
class TFooter {
  public:
    TFooter(int width, int scale)
        : FWidth(width), FScale(scale), FEntries(LegendEntries()),
          FScaleText(QStringLiteral("%1 px of the map").arg(ScaleBar)),
          FLegend(LayOutLegend(FEntries, width, FScaleText, ScaleBar * scale)) {
        const QFontMetrics metrics(FigureFont());
        // The height of 1000 is only room to wrap in; the rectangle that comes back has the height
        // the wrapped text takes.
        FNoteHeight =
            metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, FooterNote()).height();
    }

    // The 6 px between legend and note appear again in Draw, and both must change together.
    int Height() const { return FLegend.Height + 6 + FNoteHeight; }

    void Draw(QPainter& p, QPoint origin) const {
        p.setFont(FigureFont());
        p.setPen(QColor(Ink));
        for (std::size_t i = 0; i < FEntries.size(); ++i) {
            const QPoint at = origin + FLegend.Swatches[i];
            p.fillRect(at.x(), at.y() + 2, SwatchSide, SwatchSide, QColor(FEntries[i].Colour));
            p.drawRect(at.x(), at.y() + 2, SwatchSide, SwatchSide);
            p.drawText(QRect(at.x() + SwatchSide + 5, at.y(), FWidth, LegendRow),
                       Qt::AlignLeft | Qt::AlignVCenter, FEntries[i].Text);
        }
        const QPoint bar = origin + FLegend.Scale;
        // The length follows the picture's scale: 10 map pixels at scale 4 make a bar of 40 px.
        // The end mark stands at length - 1, on the bar's last pixel.
        const int length = ScaleBar * FScale;
        const int middle = bar.y() + LegendRow / 2;
        p.fillRect(bar.x(), middle - 1, length, 3, QColor(Ink));
        p.drawLine(bar.x(), middle - 5, bar.x(), middle + 5);
        p.drawLine(bar.x() + length - 1, middle - 5, bar.x() + length - 1, middle + 5);
        p.drawText(QRect(bar.x() + length + 6, bar.y(), FWidth, LegendRow),
                   Qt::AlignLeft | Qt::AlignVCenter, FScaleText);
        p.drawText(QRect(origin.x(), origin.y() + FLegend.Height + 6, FWidth, FNoteHeight),
                   Qt::TextWordWrap, FooterNote());
    }

  private:
    // Members are initialised in the order declared here, whatever the constructor's list says.
    // FLegend is laid out from FEntries and FScaleText, so it must stay below them.
    int FWidth;
    int FScale;
    std::vector<TLegendEntry> FEntries;
    QString FScaleText;
    TLegendLayout FLegend;
    int FNoteHeight = 0;
};

constexpr int TitleHeight = 22;

// A figure of `panels` maps side by side under a title, with the footer below them.
QImage MapsFigure(const QString& title, int scale,
                  const std::vector<std::pair<QString, QImage>>& panels) {
    const QSize panel = PanelSize(scale);
    const int width = 2 * Margin + static_cast<int>(panels.size()) * panel.width();
    // Made before the image, because how the legend and the note wrap at this width decides the
    // image's height.
    const TFooter footer(width - 2 * Margin, scale);
    QImage image(width, Margin + TitleHeight + panel.height() + footer.Height() + Margin,
                 QImage::Format_RGB32);
    image.fill(QColor(Paper));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(Ink));
    p.setFont(TitleFont());
    p.drawText(QRect(Margin, Margin, width - 2 * Margin, TitleHeight), Qt::AlignLeft | Qt::AlignTop,
               title);
    for (std::size_t m = 0; m < panels.size(); ++m) {
        // Panels stand edge to edge; the margins inside each panel keep the maps apart.
        DrawPanel(p, QPoint(Margin + static_cast<int>(m) * panel.width(), Margin + TitleHeight),
                  panels[m].first, panels[m].second, scale);
    }
    footer.Draw(p, QPoint(Margin, Margin + TitleHeight + panel.height()));
    return image;
}

QString ExactFigures(const TFixFigures& f) {
    // Each arg() fills the lowest numbered place still open, so the calls must keep this order.
    // The L writes the counts with the locale's digit grouping, and the percent sign at the end is
    // plain text.
    return QStringLiteral("%L1 of %L2 probe positions exact (%3 %)")
        .arg(f.Exact)
        .arg(f.Probes)
        .arg(PercentOf(f.Exact, f.Probes), 0, 'f', 1);
}

} // namespace

QImage FixQualityPicture(const TEvalMap& map, const TMapFixQuality& quality, int scale,
                         TTerrainDrawn terrain) {
    const TRgbPicture rgb =
        FixQualityPixels(quality, map.Raster, PictureSpan, scale, nullptr, terrain);
    return RgbImage(rgb.Pixels, rgb.Side);
}

// Drawn AsProbeReads because the axis titles and the footer's note describe that layout; another
// way of drawing the terrain would make both untrue.
QImage FixQualityFigure(const TEvalMap& map, const TMapFixQuality& quality, int scale) {
    return MapsFigure(QStringLiteral("Fix quality of map %1").arg(QString::fromStdString(map.Name)),
                      scale,
                      {{ExactFigures(quality.Figures()),
                        FixQualityPicture(map, quality, scale, TTerrainDrawn::AsProbeReads)}});
}

QImage AllMapsPicture(const TMapSet& maps, const TEvaluation& e, int scale) {
    std::vector<std::pair<QString, QImage>> panels;
    for (std::size_t m = 0; m < maps.Maps().size(); ++m) {
        // `e` must come from this same set of maps, as names and qualities are matched to the maps
        // by index alone.
        panels.emplace_back(
            QString::fromStdString(e.MapNames[m]) + QStringLiteral(": ") +
                ExactFigures(e.Quality[m]->Figures()),
            FixQualityPicture(maps.Maps()[m], *e.Quality[m], scale, TTerrainDrawn::AsProbeReads));
    }
    return MapsFigure(QStringLiteral("Fix quality of every map"), scale, panels);
}
