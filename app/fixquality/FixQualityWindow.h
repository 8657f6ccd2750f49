// The fix-quality window: the map under the craft coloured by how the fix of each probe position
// turns out, the probe and the referenced position marked, and the fixes of this run counted.
// It never takes the keyboard focus; the main window opens and closes it. A map's figures are
// worked out off the window's thread (FixQualityWork.h): until they are ready the window shows
// the map without them, and no tick waits.
#pragma once

#include "terrain/ArrayTypes.h"
#include "terrain/FixQuality.h"
#include "terrain/FixTally.h"
#include "terrain/PositionFix.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class TFixQualityWork;

class TFixQualityWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TFixQualityWindow)

  public:
    // The maps in walk order (ordinal m is entry m - 1), the spiral and the tally belong to the
    // owner, which destroys the window before them.
    TFixQualityWindow(std::vector<TMapSite> maps, const TPointList& spiral, const TFixTally& tally,
                      QWidget* owner);
    ~TFixQualityWindow() override;

    // Shows the window at the left of the screen, beside `beside`, without activating it, with
    // the probe at the given point (window client coordinates of the maps).
    void Open(const QWidget& beside, TPoint probe);
    // Follows the probe after a tick while the window is shown.
    void Follow(TPoint probe);
    // A part of the window's own below the figures, as wide as the map picture; the window
    // sizes it to its width and makes room for its height.
    void SetFooter(QWidget* footer);

    // Pixels per map pixel, chosen when the window opens from the room beside the main window.
    int Scale() const { return FScale; }
    // Ordinal of the map shown; 0 before the window was first opened.
    int ShownMap() const { return FShown; }
    // The fix-quality picture of the map shown; null when that map has no index. It waits for
    // the map's figures when they are not ready yet (the window's own painting never does).
    QImage MapPicture() const;
    // The figures under the picture, as shown: the map's own line reads "Whole map: …" until its
    // figures are ready.
    QStringList FigureLines() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int MapUnder(TPoint p) const;
    void ShowMapOf(TPoint probe);
    bool HasIndex(std::size_t m) const;
    // The picture of map index m at the window's scale once its figures are ready; null before.
    QImage ReadyPicture(std::size_t m);
    QString Heading() const;
    void Relayout();

    std::vector<TMapSite> FMaps;
    const TPointList& FSpiral;
    const TFixTally& FTally;
    std::vector<QImage> FPictures; // at the window's scale, once ready
    QWidget* FFooter = nullptr;    // a child of the window
    int FScale = 3;
    int FShown = 0;
    bool FOverMap = false;
    bool FWasOver = false; // the probe has been over a map while the window was shown
    TPoint FProbe;
    // Works out the maps' figures; it reads the maps and the spiral, and goes first.
    std::unique_ptr<TFixQualityWork> FWork;
};
