/*
 * Reads user-supplied map files into memory and decodes them there, keeping both the raw bytes and
 * the picture. Each file passes a size limit, a check of its dimensions and the decoding before it
 * is accepted. The first failure raises an exception, so a caller gets all the maps or none.
 */
#include "platform/MapFiles.h"

#include "platform/Colors.h"
#include "platform/core/BitmapFile.h"
#include "platform/core/Errors.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {
// A map picture's side in pixels.
constexpr int MapSide = 100;

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& why) {
    throw EInOutError("Map \"" + path.string() + "\" " + why);
}

void CheckSize(const std::filesystem::path& path, QSize size) {
    if (size != QSize(MapSide, MapSide)) {
        Refuse(path, "is " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                         " pixels; a map must be " + std::to_string(MapSide) + " x " +
                         std::to_string(MapSide));
    }
}

TMapFile ReadMapFile(const std::filesystem::path& path) {
    TMapFile map;
    map.Path = path;
    // Refused unless a regular file (Cannot open picture) of at most MaxMapFileBytes.
    const std::vector<uint8_t> bytes = ReadPictureFile(path.string(), MaxMapFileBytes);
    map.Bytes.assign(bytes.begin(), bytes.end());
    QByteArray data =
        QByteArray::fromRawData(map.Bytes.data(), static_cast<qsizetype>(map.Bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A picture of the wrong size is refused from its header, before its pixels are decoded.
    if (const QSize size = reader.size(); size.isValid()) {
        CheckSize(path, size);
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        Refuse(path, "is no picture that can be read: " + reader.errorString().toStdString());
    }
    // Checks the decoded picture itself, whether or not the header gave a size.
    CheckSize(path, picture.size());
    map.Picture = picture.convertToFormat(QImage::Format_RGB32);
    return map;
}
} // namespace

int32_t PicturePixel(const QImage& picture, int x, int y) {
    // valid() is also false for every coordinate of a null image, so an empty picture yields -1.
    if (!picture.valid(x, y)) {
        return -1;
    }
    return static_cast<int32_t>(FromQRgb(picture.pixel(x, y)));
}

std::vector<TMapFile> ReadMapFiles(std::span<const std::filesystem::path> files) {
    // The count is checked before any file is opened. An empty list passes and gives an empty
    // result.
    if (files.size() > MaxMapFiles) {
        throw EInOutError("At most " + std::to_string(MaxMapFiles) + " maps can be given, not " +
                          std::to_string(files.size()));
    }
    std::vector<TMapFile> maps;
    for (const std::filesystem::path& path : files) {
        maps.push_back(ReadMapFile(path));
    }
    return maps;
}
