/*
 * Turns the window's state and its events into the lines of a run record. The header, with a hash
 * for each map picture, is written on construction, and each event then goes out as a line of its
 * own. The same hashes, compared with a recorded list, tell whether the window holds those maps.
 */
#include "app/main/RunRecorder.h"

#include "platform/core/Message.h"
#include "terrain/PictureHash.h"

#include <utility>

std::vector<TRecordedMap> WindowMaps(const TEnvironment& window) {
    std::vector<TRecordedMap> maps;
    for (const TImage* image : {window.Image1, window.Image2, window.Image3, window.Image4}) {
        const QImage& bitmap = image->Bitmap();
        // The hash is given just the size and the pixels; the component's name is kept beside it.
        const uint64_t hash = PictureHash(bitmap.width(), bitmap.height(),
                                          [image](int x, int y) { return image->Pixel(x, y); });
        maps.push_back(TRecordedMap{image->objectName().toStdString(), PictureHashText(hash)});
    }
    return maps;
}

std::string MapMismatch(const std::vector<TRecordedMap>& recorded, const TEnvironment& window) {
    return MapMismatch(recorded, WindowMaps(window));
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
    // Raised before use, so the first event gets 1, the next 2; a Seq set by the caller is
    // overwritten.
    event.Seq = ++FSeq;
    FWriter.WriteOrStop(EventLine(event), [](const std::string& why) { ShowMessage(why); });
}
