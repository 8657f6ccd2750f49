#include "app/main/RunRecorder.h"

#include "terrain/PictureHash.h"

#include <algorithm>
#include <utility>

std::vector<TRecordedMap> WindowMaps(const TEnvironment& window) {
    std::vector<TRecordedMap> maps;
    for (const TImage* image : {window.Image1, window.Image2, window.Image3, window.Image4}) {
        const QImage& bitmap = image->Bitmap();
        const uint64_t hash = PictureHash(bitmap.width(), bitmap.height(),
                                          [image](int x, int y) { return image->Pixel(x, y); });
        maps.push_back(TRecordedMap{image->objectName().toStdString(), PictureHashText(hash)});
    }
    return maps;
}

std::string MapMismatch(const std::vector<TRecordedMap>& recorded, const TEnvironment& window) {
    const std::vector<TRecordedMap> held = WindowMaps(window);
    for (const TRecordedMap& map : recorded) {
        const auto here = std::find_if(
            held.begin(), held.end(), [&map](const TRecordedMap& h) { return h.Name == map.Name; });
        if (here == held.end()) {
            return "the record's map " + map.Name + " is not in this window";
        }
        if (here->Hash != map.Hash) {
            return "the record's map " + map.Name + " (" + map.Hash + ") differs from this one (" +
                   here->Hash + ")";
        }
    }
    if (recorded.size() != held.size()) {
        return "the record names " + std::to_string(recorded.size()) + " maps, this window holds " +
               std::to_string(held.size());
    }
    return {};
}

TRunHeader WindowRunHeader(const TEnvironment& window, std::string program, std::string version,
                           std::vector<uint32_t> seeds, std::vector<std::string> args,
                           bool steerByNavigator) {
    TRunHeader header;
    header.Program = std::move(program);
    header.Version = std::move(version);
    header.Seeds = std::move(seeds);
    header.Maps = WindowMaps(window);
    header.Args = std::move(args);
    header.SteerByNavigator = steerByNavigator;
    return header;
}

TRunRecorder::TRunRecorder(const std::string& path, const TRunHeader& header) : FWriter(path) {
    FWriter.Write(HeaderLine(header));
}

void TRunRecorder::Handled(TRunEvent event) {
    event.Seq = ++FSeq;
    FWriter.Write(EventLine(event));
}
