// libFuzzer target: arbitrary bytes as the sprite file, through the loading the program gives
// "craft.bmp" (open, file checks, header checks, decoding, the Qt image), and as a map picture
// through the same decoder with the maps' checks on top.
#include "platform/BitmapImage.h"
#include "platform/core/BitmapFile.h"
#include "platform/core/Errors.h"
#include "terrain/BmpPicture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {
// The size limit of the fuzz runs: the program's own (16M pixels) would make every input
// that declares a large run-length bitmap cost 128 MB of pixels and slow the run a
// hundredfold; the checks are the same at any limit.
constexpr int64_t FuzzMaxPixels = 256 * 256;

std::string SpritePath() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("sprite_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "craft.bmp").string();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = SpritePath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const TBitmapPixels bitmap = LoadBitmapFile(path, FuzzMaxPixels);
        const QImage image = ToQImage(bitmap);
        const bool whole = bitmap.Width > 0 && bitmap.Height > 0 &&
                           bitmap.Rgb.size() == static_cast<std::size_t>(bitmap.Width) *
                                                    static_cast<std::size_t>(bitmap.Height) &&
                           image.width() == bitmap.Width && image.height() == bitmap.Height;
        if (!whole) {
            std::abort();
        }
    } catch (const EInOutError& e) {
        // Every refusal names the file.
        if (std::string(e.what()).find(path) == std::string::npos) {
            std::abort();
        }
    }
    try {
        const TBmpPicture map(path);
        if (map.Width() != 100 || map.Height() != 100 || map.Pixel(99, 99) < 0) {
            std::abort();
        }
    } catch (const EInOutError& e) {
        if (std::string(e.what()).find(path) == std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
