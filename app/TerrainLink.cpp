// The map pictures become rasters and tries at start-up; in terrain-referencing mode the
// craft's position is fixed from the terrain under its probe point.
#include "app/Main.h"
#include "app/PointText.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/TextFile.h"
#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"
#include "terrain/MapIndexBuild.h"
#include "terrain/PositionFix.h"
#include "terrain/RasterDump.h"

#include <string>

void TEnvironment::ConvertImagesToMatrix() {
    TTextFile file(DiagnosticPath("c:\\1.txt"));
    MapCount = 0;
    for (TImage* picture : MapPictures()) {
        if (MapCount >= Matrix.size()) {
            break;
        }
        TRaster& raster = Matrix[MapCount];
        FillRaster(raster, [picture](int x, int y) { return picture->Pixel(x, y); });
        DumpRaster(file, raster);
        ++MapCount;
    }
    file.Close();
}

void TEnvironment::ConvertToVectors() {
    TTextFile file(DiagnosticPath("c:\\2.txt"));
    for (std::size_t m = 0; m < MapIndex.size(); ++m) {
        auto* trie = new TDerevo(&FComponents);
        MapIndex[m] = trie;
        trie->OnCost = AbsAndLeveL;
    }
    // The tries fill while the window shows; whatever reads them waits (MapSites).
    FIndexBuild = std::make_unique<TBackgroundMapIndexBuild>(MapIndex.data(), Matrix.data(),
                                                             MapIndex.size(), *FSpiral);
    file.Close();
}

void TEnvironment::WaitForMapIndex() {
    if (!FIndexBuild) {
        return;
    }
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
    for (TDerevo*& trie : MapIndex) {
        delete trie; // half built: no map is fixed from it
        trie = nullptr;
    }
    ReportError(failure);
}

std::vector<TMapSite> TEnvironment::MapSites() {
    WaitForMapIndex();
    return MapRasters(true);
}

std::vector<TMapSite> TEnvironment::MapRasters(bool withIndex) const {
    std::vector<TMapSite> maps;
    for (TImage* picture : MapPictures()) {
        const std::size_t m = maps.size();
        maps.push_back(
            TMapSite{TMapRect{picture->Left(), picture->Top(), picture->Width(), picture->Height()},
                     m < Matrix.size() ? &Matrix[m] : nullptr,
                     withIndex && m < MapIndex.size() ? MapIndex[m] : nullptr});
    }
    return maps;
}

void TEnvironment::LocatePosition(TPoint P, int32_t& Found, TPoint& Located) {
    TTextFile file(DiagnosticPath("c:\\3.txt"));
    const TPositionFix fix = FixPosition(MapSites(), *FSpiral, P);
    FFixTally.Record(fix.Found, P, fix.Referenced);
    if (fix.Found != 0) {
        Found = fix.Found;
    }
    if (fix.Referenced) {
        const TPoint r = *fix.Referenced;
        Label1->SetCaption(PointText(r));
        file.Write(int64_t{P.Y});
        file.Write(';');
        file.Write(int64_t{r.Y});
        file.WriteLn();
    }
    Located = P;
    file.Close();
}
