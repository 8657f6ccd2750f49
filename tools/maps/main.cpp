// terrain-maps: an elevation model drawn as the demo's four maps, with how well each fixes.
#include "tools/eval/OutputFile.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/Progress.h"
#include "tools/eval/Report.h"
#include "tools/eval/Usage.h"
#include "tools/maps/BmpWriter.h"
#include "tools/maps/ElevationModel.h"
#include "tools/maps/MapFixes.h"
#include "tools/maps/MapsOptions.h"
#include "tools/maps/WindowChoice.h"

#include <csignal>
#include <filesystem>
#include <iostream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The maps' random borders, as terrain-eval draws them by default.
constexpr uint32_t BorderSeed = 1;

// Builds the whole text before anything is printed. Figures and names are paired by index, so
// MapNames must list the maps in the order in which they were drawn and measured.
std::string Report(const fs::path& input, const TElevationModel& model, const TDrawnMaps& drawn,
                   const std::vector<TFixFigures>& figures, const std::string& how) {
    std::string text = "raster: " + input.string() + ", " + std::to_string(model.Width()) + " x " +
                       std::to_string(model.Height()) + " cells (" + model.Format() + ")\n";
    text += "window: " + WindowText(drawn.Window) + how + "\n";
    text += "heights: " + HeightText(drawn.Range.Low) + " to " + HeightText(drawn.Range.High) +
            "; contour interval " + HeightText(drawn.Interval) + ", " +
            std::to_string(drawn.Levels) + " levels\n";
    const std::vector<std::string> names = MapNames();
    for (std::size_t m = 0; m < figures.size(); ++m) {
        text += names[m] + ".bmp: " + std::to_string(figures[m].Exact) + " of " +
                std::to_string(figures[m].Probes) + " probe positions fix exactly (" +
                PercentText(figures[m].Exact, figures[m].Probes) + ")\n";
    }
    // MeanExactShare gives a fraction: a share of 0.25 is passed on as 25.
    text += "mean share of exact fixes: " + Fixed(100 * MeanExactShare(figures), 1) + " %\n";
    return text;
}

// Output goes in steps: names are reserved, the encoded maps staged, the report written, and
// Commit called last. An exception at any earlier step leaves Commit uncalled and goes to main,
// which turns it into the exit status.
int Run(const TMapsOptions& options) {
    TOutputFiles files;
    // The input is registered before the output folder and names, so files already knows it when
    // they are claimed.
    files.Protect(options.Input);
    files.MakeFolder(options.Out);
    const std::vector<std::string> names = MapNames();
    // Done before the model is read, so a name that is refused ends the run before the slow
    // drawing starts.
    for (const std::string& name : names) {
        files.Reserve(options.Out / (name + ".bmp"));
    }
    const TElevationModel model(options.Input);
    TDrawnMaps drawn;
    std::vector<TFixFigures> figures;
    std::string how;
    // A window the user names has no fallback: if it cannot be drawn, the refusal ends the run
    // instead of moving on to another window.
    if (options.Window) {
        drawn = DrawWindow(model, *options.Window, options.Interval);
        figures = MapFixFigures(drawn.Maps, BorderSeed);
        how = " (as given)";
    } else {
        // The bar goes to standard error, which leaves standard output to the report alone.
        TProgressReport bar(std::cerr, isatty(STDERR_FILENO) != 0, false);
        // Capturing bar by reference is sound because ChooseWindow calls the function only while
        // it runs and does not keep it.
        TChosenMaps chosen = ChooseWindow(model, options.Interval, BorderSeed,
                                          [&bar](double done) { bar.Show("windows", done); });
        bar.Finish();
        drawn = std::move(chosen.Drawn);
        figures = std::move(chosen.Figures);
        // Tried is a plain number, so it is still valid after the two moves out of chosen.
        how = ", the best of " + std::to_string(chosen.Tried) +
              " windows tried (the highest mean share of exact fixes)";
    }
    for (std::size_t m = 0; m < drawn.Maps.size(); ++m) {
        files.Stage(options.Out / (names[m] + ".bmp"),
                    EncodeBmp24(MapPixels, MapPixels, drawn.Maps[m].Pixels));
    }
    // Written before Commit: if standard output fails with an exception, the staged maps are not
    // committed.
    WriteStandardOutput(Report(options.Input, model, drawn, figures, how));
    files.Commit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Before any other thread: an interrupted run removes what it made and ends by the signal.
    TOutputFiles::CleanUpOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    TMapsOptions options;
    // Parsing has its own try so that only a bad command line gets the hint about --help; an
    // EUsage from Run, such as a window that does not fit, gives just its reason.
    try {
        options = ParseMapsOptions(args);
    } catch (const EUsage& e) {
        std::cerr << "terrain-maps: " << e.what() << "\nTry terrain-maps --help.\n";
        return 2;
    }
    // A write beyond a file-size limit or into a closed pipe fails with its reason instead of
    // ending the program unseen.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        if (options.Help || options.Version) {
            // TERRAIN_VERSION must be a string literal, as it is joined to its neighbours at
            // compile time. Help wins when both options are given.
            WriteStandardOutput(options.Help ? MapsUsage() : "terrain-maps " TERRAIN_VERSION "\n");
            return 0;
        }
        return Run(options);
    } catch (const EUsage& e) {
        // Caught ahead of std::exception, so a refused request ends with 2 and other failures with
        // 1.
        std::cerr << "terrain-maps: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "terrain-maps: " << e.what() << "\n";
        return 1;
    }
}
