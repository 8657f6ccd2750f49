/*
 * Reads, prints, checks and proposes windows, which are rectangles in the raster's pixels. Parsing
 * knows nothing of the raster and settles just the form and the sign of the numbers; CheckWindow
 * compares a window with the raster's actual size. CandidateWindows builds its windows so that
 * they lie inside the raster.
 */
#include "tools/maps/Window.h"

#include "tools/eval/Usage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

constexpr int MapsAcross = 4; // the maps lie side by side: the window is 4 : 1 to keep cells square

// Parsing into 64 bits lets 2147483648 be read and then refused by the range test, while longer
// numbers make from_chars report an error. from_chars skips no spaces and takes no plus sign, so
// "+5" and " 5" are refused.
int WindowNumber(const std::string& text, const std::string& whole, int least) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least ||
        value > INT32_MAX) {
        throw EUsage("--window takes X0,Y0,WIDTH,HEIGHT in the raster's pixels, whole numbers "
                     "up to 2147483647, X0 and Y0 from 0, WIDTH and HEIGHT from 1; not \"" +
                     whole + "\"");
    }
    return static_cast<int>(value);
}

} // namespace

TWindow ParseWindow(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        // After the last comma find returns npos, and the huge count makes substr take the rest of
        // the text. A trailing comma gives a fifth, empty part and so fails the count; "0,,4,1"
        // has four parts, and WindowNumber refuses the empty one.
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (parts.size() != 4) {
        throw EUsage("--window takes four numbers X0,Y0,WIDTH,HEIGHT, not \"" + text + "\"");
    }
    return TWindow{WindowNumber(parts[0], text, 0), WindowNumber(parts[1], text, 0),
                   WindowNumber(parts[2], text, 1), WindowNumber(parts[3], text, 1)};
}

std::string WindowText(const TWindow& w) {
    return std::to_string(w.X) + "," + std::to_string(w.Y) + "," + std::to_string(w.Width) + "," +
           std::to_string(w.Height);
}

void CheckWindow(const TWindow& w, int width, int height) {
    // The sums are made in 64 bits: an X of 2147483647 plus a width of 1 would overflow int.
    const bool inside = w.X >= 0 && w.Y >= 0 && w.Width >= 1 && w.Height >= 1 &&
                        int64_t{w.X} + w.Width <= width && int64_t{w.Y} + w.Height <= height;
    if (!inside) {
        throw EUsage("The window " + WindowText(w) + " reaches outside the raster of " +
                     std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    if (w.Width < MinWindowCells || w.Height < MinWindowCells) {
        throw EUsage("The window " + WindowText(w) + " has too few cells for a contour: it needs " +
                     std::to_string(MinWindowCells) + " x " + std::to_string(MinWindowCells) +
                     " at least");
    }
}

// A raster of 1000 x 600 gives the whole, then windows of 1000 x 250, 500 x 125 and 250 x 62. The
// widest fits in just one column position, so the list has 1 + 3 + 9 + 9 = 22 entries. The whole
// raster comes first.
std::vector<TWindow> CandidateWindows(int width, int height) {
    std::vector<TWindow> windows;
    // Places coincide when a window fills a direction of the raster, and a 4 : 1 raster equals its
    // own largest window, so duplicates are dropped along with windows too small to draw.
    const auto add = [&windows](const TWindow& w) {
        if (w.Width >= MinWindowCells && w.Height >= MinWindowCells &&
            std::find(windows.begin(), windows.end(), w) == windows.end()) {
            windows.push_back(w);
        }
    };
    add(TWindow{0, 0, width, height});
    // The width of the largest 4 : 1 window, bounded by the raster's width or by four times its
    // height. It keeps h at or below the height, so the offsets below cannot be negative.
    const int largest = static_cast<int>(std::min<int64_t>(width, int64_t{height} * MapsAcross));
    for (int share : {1, 2, 4}) {
        const int w = largest / share;
        // Integer division rounds down, so the shape may be slightly flatter than 4 : 1, as 250 x
        // 62 is.
        const int h = w / MapsAcross;
        for (int y : {0, (height - h) / 2, height - h}) {
            for (int x : {0, (width - w) / 2, width - w}) {
                add(TWindow{x, y, w, h});
            }
        }
    }
    return windows;
}
