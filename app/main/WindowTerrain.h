// The main window's terrain: its map pictures become rasters (1.txt) and tries (2.txt, filled on
// a thread of their own while the window shows), and in terrain-referencing mode the craft's
// position is fixed from the terrain under its probe point, each fix counted and logged (3.txt).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/FixTally.h"
#include "terrain/PositionFix.h"
#include "terrain/Raster.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TBackgroundMapIndexBuild;
class TDerevo;
class TForm;
class TImage;
struct TMapFile;

class TWindowTerrain {
  public:
    // The terrain of the map pictures of window, which outlives it.
    explicit TWindowTerrain(const TForm& window);
    ~TWindowTerrain();
    TWindowTerrain(const TWindowTerrain&) = delete;
    TWindowTerrain& operator=(const TWindowTerrain&) = delete;

    // Puts the pictures of maps in place of the first map pictures in walk order, before
    // ConvertImagesToMatrix reads them; raises std::invalid_argument for more maps than pictures.
    void PlaceMaps(std::span<const TMapFile> maps);
    // One line for each own map whose raster has no terrain or no empty ground (GroundNote).
    std::vector<std::string> GroundNotes() const;

    // Reads the map pictures into the rasters and dumps them to 1.txt.
    void ConvertImagesToMatrix();
    // Makes the tries and starts filling them from the rasters; creates 2.txt.
    void ConvertToVectors();
    // Fixes probe P from the maps, counts the fix in the tally and logs it to 3.txt. A fix that
    // gives a referenced point passes it to shown before it is logged.
    TPositionFix LocatePosition(TPoint P, const std::function<void(TPoint)>& shown);

    // The maps as the position fix sees them, in walk order; waits for the index build.
    std::vector<TMapSite> MapSites();
    // The maps' rectangles and rasters in walk order, at once; with the tries when withIndex
    // (which may still be building: MapSites waits for them).
    std::vector<TMapSite> MapRasters(bool withIndex) const;
    // Waits for the tries that start-up left building. A build that failed is reported as
    // start-up errors are, and leaves the maps without tries.
    void WaitForMapIndex();

    // The rasters, the first MapCount() of them read from the pictures.
    const std::array<TRaster, 4>& Matrix() const { return FMatrix; }
    uint8_t MapCount() const { return FMapCount; }
    // The tries (null before ConvertToVectors and after a failed build); they may still be
    // building until WaitForMapIndex has returned.
    const std::array<TDerevo*, 4>& MapIndex() const { return FMapIndex; }
    // The spiral pattern every terrain sample follows.
    const TPointList& Spiral() const { return *FSpiral; }
    // The fixes of this run.
    const TFixTally& FixTally() const { return FFixTally; }

  private:
    // The map pictures in walk order (last child control to first, pictures whose Tag is 1).
    std::vector<TImage*> MapPictures() const;

    const TForm& FWindow;
    // The owner of the tries: it goes last.
    TComponent FComponents{nullptr};
    std::array<TRaster, 4> FMatrix{};
    uint8_t FMapCount = 0;
    // The tries, owned by FComponents.
    std::array<TDerevo*, 4> FMapIndex{};
    std::unique_ptr<TPointList> FSpiral;
    TFixTally FFixTally;
    // The own maps' files as given, in walk order: the first map pictures show them.
    std::vector<std::string> FOwnMaps;
    // The tries' build while it may still run: it reads the rasters and the spiral and fills the
    // tries in FComponents, so it is declared after them and ends before they go.
    std::unique_ptr<TBackgroundMapIndexBuild> FIndexBuild;
};
