/*
 * Turns the command line into a set of options in one pass from left to right, and holds the help
 * text. Values are checked for form as they are met; what depends on the raster, such as whether a
 * window fits in it, is not decided here. Anything malformed ends the parsing with EUsage.
 */
#include "tools/maps/MapsOptions.h"

#include "tools/eval/Usage.h"

#include <cmath>
#include <cstdlib>

namespace {

// strtod stops at the first character it cannot use, so the end must be the end of the text: "10m"
// is refused. It also accepts "inf" and "nan" and turns "1e999" into infinity, which isfinite
// refuses.
double Interval(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (text.empty() || end != begin + text.size() || !std::isfinite(value) || !(value > 0)) {
        throw EUsage("--interval takes a height difference above 0, not \"" + text + "\"");
    }
    return value;
}

} // namespace

// Help and Version just set flags, so a mistake elsewhere on the line is still reported. When an
// option is repeated, its last value stands.
TMapsOptions ParseMapsOptions(const std::vector<std::string>& args) {
    TMapsOptions options;
    bool haveInput = false;
    bool onlyFiles = false; // after "--"
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and counts as a file name, as does an empty
        // argument, which is then refused below.
        const bool option = !onlyFiles && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            if (haveInput) {
                throw EUsage("One elevation model at a time, not \"" + options.Input.string() +
                             "\" and \"" + arg + "\"");
            }
            if (arg.empty()) {
                throw EUsage("The elevation model's name is empty");
            }
            options.Input = arg;
            haveInput = true;
        } else if (arg == "--") {
            // From here on each argument is a file name, even one that starts with a dash or a
            // second "--".
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--out" || arg == "--window" || arg == "--interval") {
            // The next argument is taken as the value whatever it looks like: "--out --help" names
            // a folder "--help". The form "--out=DIR" does not match and ends as an unknown
            // option.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                throw EUsage(arg + " needs a value");
            }
            // Stepping i past the value keeps the loop from reading it again as the input file.
            const std::string& value = args[++i];
            if (arg == "--out") {
                options.Out = value;
            } else if (arg == "--window") {
                options.Window = ParseWindow(value);
            } else {
                options.Interval = Interval(value);
            }
        } else {
            throw EUsage("Unknown option \"" + arg + "\"");
        }
    }
    // Tested after the loop, because the file, --help or --version may come anywhere on the line.
    if (!haveInput && !options.Help && !options.Version) {
        throw EUsage("Which elevation model? Name its file");
    }
    return options;
}

// The text repeats facts that the code holds elsewhere: the default folder in TMapsOptions, the 10
// levels in ContourInterval, the scales and places in CandidateWindows, the least size and the
// maps' dimensions. A change to one of them must be made here by hand as well. The raw string is
// returned as it stands, line breaks included.
std::string MapsUsage() {
    return R"(Usage: terrain-maps [OPTION]... FILE

Makes the demo's four maps from an elevation model: reads a window of the raster
FILE (GeoTIFF, SRTM .hgt, ASCII grid or any other one-band raster GDAL reads),
resamples it to 400 x 100 cells (up bilinearly when the window is smaller, down
by GDAL's nearest-neighbour decimation when larger), draws its contour lines as
light lines on the maps' dark background, and writes the four 100 x 100 24-bit
pictures side by side, left to right, as map-1.bmp .. map-4.bmp. Prints each
map's share of exact fixes, as terrain-eval gives it for them
(terrain-eval --map DIR/map-1.bmp ... --map DIR/map-4.bmp).

Options:
  --out DIR           folder for the maps (default terrain-maps-out)
  --window X0,Y0,W,H  the window to draw, in the raster's pixels: first column,
                      first row, width, height (default: of the whole raster and
                      windows of the maps' 4 : 1 shape at three scales and nine
                      places, the one whose maps have the highest mean share of
                      exact fixes)
  --interval H        contour interval in the raster's height unit (default: the
                      round interval that puts about 10 levels between the
                      window's lowest and highest height)
  -h, --help          show this text and exit
  --version           show the version and exit

A cell is lit when a multiple of the interval lies at or below its height and
above the height of one of its four neighbours; every fifth level is drawn
white, the others light blue. Cells without a height (no-data) stay background.

Refused, with the reason: a raster of several bands, a paletted one, one of
complex numbers, fewer than 2 x 2 cells, a window outside the raster or flat,
an interval with no level between the window's heights.

Exit codes: 0 done; 1 the file cannot be opened or read, or an output file
cannot be written; 2 a bad command line, a raster that is no elevation model, a
window that cannot be drawn, or an output path that cannot be written.
)";
}
