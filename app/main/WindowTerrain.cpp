/*
 * Turns the window's map pictures into rasters and tries and fixes positions from them. The walk
 * order of MapPictures ties everything together: index m means the same map in the pictures,
 * FOwnMaps, FMatrix and FMapIndex. PlaceMaps comes first, then ConvertImagesToMatrix, then
 * ConvertToVectors, whose background build reads the rasters; LocatePosition goes through
 * MapSites, which waits for that build.
 */
#include "app/main/WindowTerrain.h"

#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/MapFiles.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/TextFile.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapGround.h"
#include "terrain/MapIndex.h"
#include "terrain/MapIndexBuild.h"
#include "terrain/RasterDump.h"

#include <stdexcept>
#include <string>

TWindowTerrain::TWindowTerrain(const TForm& window)
    : FWindow(window), FSpiral(MakeSampleSpiral()) {}

TWindowTerrain::~TWindowTerrain() = default;

std::vector<TImage*> TWindowTerrain::MapPictures() const {
    std::vector<TImage*> pictures;
    // Walks from the last control down: with map pictures at controls 1 and 3, the result is 3,
    // then 1. Controls that are not images give null and are passed over.
    for (int i = FWindow.ControlCount() - 1; i >= 0; --i) {
        auto* picture = dynamic_cast<TImage*>(FWindow.Controls(i));
        if (picture != nullptr && picture->Tag == 1) {
            pictures.push_back(picture);
        }
    }
    return pictures;
}

void TWindowTerrain::PlaceMaps(std::span<const TMapFile> maps) {
    const std::vector<TImage*> pictures = MapPictures();
    // Checked before the first SetBitmap, so a refused call changes no picture.
    if (maps.size() > pictures.size()) {
        throw std::invalid_argument("The window has " + std::to_string(pictures.size()) +
                                    " map places, not " + std::to_string(maps.size()));
    }
    FOwnMaps.clear();
    for (std::size_t m = 0; m < maps.size(); ++m) {
        pictures[m]->SetBitmap(maps[m].Picture);
        FOwnMaps.push_back(maps[m].Path.string());
    }
}

std::vector<std::string> TWindowTerrain::GroundNotes() const {
    std::vector<std::string> notes;
    // Bounded by both counts: before ConvertImagesToMatrix has run FMapCount is 0 and there are no
    // notes, and maps beyond the rasters have no ground to judge.
    for (std::size_t m = 0; m < FOwnMaps.size() && m < FMapCount; ++m) {
        if (auto note = GroundNote(FOwnMaps[m], GroundOf(FMatrix[m], *FSpiral))) {
            notes.push_back(std::move(*note));
        }
    }
    return notes;
}

void TWindowTerrain::ConvertImagesToMatrix() {
    TTextFile file(DiagnosticPath("c:\\1.txt"));
    FMapCount = 0;
    for (TImage* picture : MapPictures()) {
        // FMatrix has four places; a fifth map picture is not read.
        if (FMapCount >= FMatrix.size()) {
            break;
        }
        TRaster& raster = FMatrix[FMapCount];
        FillRaster(raster, [picture](int x, int y) { return picture->Pixel(x, y); });
        DumpRaster(file, raster);
        ++FMapCount;
    }
    file.Close();
}

void TWindowTerrain::ConvertToVectors() {
    TTextFile file(DiagnosticPath("c:\\2.txt"));
    // Each of the four places gets a trie, whatever FMapCount is.
    for (std::size_t m = 0; m < FMapIndex.size(); ++m) {
        auto* trie = new TDerevo(&FComponents);
        FMapIndex[m] = trie;
        // Set before the build below starts, as the tries belong to its thread from then on.
        trie->OnCost = AbsAndLeveL;
    }
    // The tries fill while the window shows; whatever reads them waits (MapSites).
    FIndexBuild = std::make_unique<TBackgroundMapIndexBuild>(FMapIndex.data(), FMatrix.data(),
                                                             FMapIndex.size(), *FSpiral);
    file.Close();
}

void TWindowTerrain::WaitForMapIndex() {
    if (!FIndexBuild) {
        return;
    }
    // Taken out of the member first, so the wait and a failure's report happen once; later calls
    // return at once.
    const std::unique_ptr<TBackgroundMapIndexBuild> build = std::move(FIndexBuild);
    std::string failure;
    try {
        build->Wait();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "Unknown error";
    }
    for (TDerevo*& trie : FMapIndex) {
        delete trie; // half built: no map is fixed from it
        // Null makes MapRasters hand out maps without a trie instead of a dangling pointer.
        trie = nullptr;
    }
    ReportError(failure);
}

std::vector<TMapSite> TWindowTerrain::MapSites() {
    // Must come first: a failed build replaces the trie pointers that MapRasters copies.
    WaitForMapIndex();
    return MapRasters(true);
}

std::vector<TMapSite> TWindowTerrain::MapRasters(bool withIndex) const {
    std::vector<TMapSite> maps;
    for (TImage* picture : MapPictures()) {
        // The index of this picture, read before it is added. Pictures past the fourth still give
        // a rectangle, but with null raster and trie. The pointers lead into this object's arrays,
        // so the result must not outlive it.
        const std::size_t m = maps.size();
        maps.push_back(
            TMapSite{TMapRect{picture->Left(), picture->Top(), picture->Width(), picture->Height()},
                     m < FMatrix.size() ? &FMatrix[m] : nullptr,
                     withIndex && m < FMapIndex.size() ? FMapIndex[m] : nullptr});
    }
    return maps;
}

TPositionFix TWindowTerrain::LocatePosition(TPoint P, const std::function<void(TPoint)>& shown) {
    TTextFile file(DiagnosticPath("c:\\3.txt"));
    const TPositionFix fix = FixPosition(MapSites(), *FSpiral, P);
    // Counted whether or not a point was found; only a fix with a referenced point writes a line,
    // such as "120;118" for probe Y 120 and referenced Y 118.
    FFixTally.Record(fix.Found, P, fix.Referenced);
    if (fix.Referenced) {
        const TPoint r = *fix.Referenced;
        shown(r);
        file.Write(int64_t{P.Y});
        file.Write(';');
        file.Write(int64_t{r.Y});
        file.WriteLn();
    }
    file.Close();
    return fix;
}
