// The map pictures become rasters and tries at start-up; in terrain-referencing mode the
// craft's position is fixed from the terrain under its probe point.
#include "app/Main.h"
#include "platform/core/TextFile.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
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
    const std::unique_ptr<TPointList> pattern = MakeSpiral(100);
    for (std::size_t m = 0; m < MapIndex.size(); ++m) {
        auto* trie = new TDerevo(&FComponents);
        MapIndex[m] = trie;
        trie->OnCost = AbsAndLeveL;
        BuildMapIndex(*trie, Matrix[m], *pattern);
    }
    file.Close();
}

void TEnvironment::LocatePosition(TPoint P, int32_t& Found, TPoint& Located) {
    TTextFile file(DiagnosticPath("c:\\3.txt"));
    int32_t ordinal = 1;
    for (TImage* picture : MapPictures()) {
        const bool contains = picture->Left() < P.X && P.X < picture->Left() + picture->Width() &&
                              picture->Top() < P.Y && P.Y < picture->Top() + picture->Height();
        if (!contains) {
            ++ordinal;
            continue;
        }
        Found = ordinal;
        const std::size_t m = static_cast<std::size_t>(ordinal - 1);
        TDerevo* trie = m < MapIndex.size() ? MapIndex[m] : nullptr;
        if (trie == nullptr) {
            break; // start-up built no index for this map
        }
        const std::unique_ptr<TPointList> pattern = MakeSpiral(100);
        const QPoint q = picture->ScreenToClient(ClientToScreen(QPoint(P.X, P.Y)));
        const std::optional<int32_t> code =
            FixCode(*trie, Matrix[m], *pattern, TPoint{q.x(), q.y()});
        if (code) {
            const TPoint local = DecodePosition(*code);
            const QPoint r = ScreenToClient(picture->ClientToScreen(QPoint(local.X, local.Y)));
            Label1->SetCaption(std::to_string(r.x()) + ";" + std::to_string(r.y()));
            file.Write(int64_t{P.Y});
            file.Write(';');
            file.Write(int64_t{r.y()});
            file.WriteLn();
        }
        break;
    }
    Located = P;
    file.Close();
}

void TEnvironment::TerrainStep() {
    int32_t found = 0;
    TPoint located;
    LocatePosition(CurPos, found, located);
    Controller->Compute(located, Path);
    if (found != 0) {
        Label3->SetCaption("Производится привязка");
        Craft->SetCorrection(Controller->FError);
    } else {
        Label3->SetCaption("Инерциальное движение");
        Craft->SetCorrection(-RouteDelta(CurPos.X));
    }
}
