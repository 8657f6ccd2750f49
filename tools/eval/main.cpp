// terrain-eval: how good is the terrain fix? Tables on standard output, pictures in a folder.
#include "platform/MapFiles.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "terrain/MapGround.h"
#include "terrain/MapOrder.h"
#include "tools/eval/EvalOptions.h"
#include "tools/eval/Evaluation.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/NavigationReport.h"
#include "tools/eval/OutputFile.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/Pictures.h"
#include "tools/eval/Progress.h"
#include "tools/eval/Report.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string_view>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int Scale = 4;

// The demo's four maps in the order the window walks them.
void AddBuiltInMaps(TMapSet& maps) {
    for (int image : MapWalkOrder) {
        const QString resource = QStringLiteral(":/maps/map%1.bmp").arg(image);
        const QImage picture(resource, "BMP");
        if (picture.isNull()) {
            throw std::runtime_error("Built-in map " + resource.toStdString() + " is missing");
        }
        maps.Add("Image" + std::to_string(image),
                 [&picture](int x, int y) { return PicturePixel(picture, x, y); });
    }
}

// The user's maps, in the order given; a picture that cannot be used is a usage error. Returns
// a line for each map that has no terrain or no empty ground.
std::string AddMapFiles(TMapSet& maps, const std::vector<fs::path>& paths) {
    std::vector<TMapFile> files;
    try {
        files = ReadMapFiles(paths);
    } catch (const EInOutError& e) {
        throw EUsage(e.what());
    }
    std::string notes;
    for (const TMapFile& file : files) {
        maps.Add(file.Name(), [&file](int x, int y) { return file.Pixel(x, y); });
        const std::optional<std::string> note =
            GroundNote(file.Path.string(), GroundOf(maps.Maps().back().Raster, maps.Spiral()));
        if (note) {
            notes += *note + "\n";
        }
    }
    return notes;
}

void Save(TOutputFiles& files, const QImage& image, const fs::path& file) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        throw std::runtime_error("Cannot make the picture \"" + file.string() + "\"");
    }
    files.Stage(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

void WriteText(TOutputFiles& files, const fs::path& file, const std::string& text) {
    files.Stage(file, text);
}

int Run(const TEvalOptions& options) {
    // Nothing lands under a final name, and a folder made here is removed again, unless the
    // whole run succeeds.
    TOutputFiles files;
    for (const fs::path& map : options.Maps) {
        files.Protect(map);
    }
    files.MakeFolder(options.Out);
    SetFixedRandomSeed(options.Seed); // the maps' random borders
    TMapSet maps;
    std::string notes; // of the own maps, first on standard output
    if (options.Maps.empty()) {
        AddBuiltInMaps(maps);
    } else {
        notes = AddMapFiles(maps, options.Maps);
    }
    std::vector<std::string> mapNames;
    for (const TEvalMap& map : maps.Maps()) {
        mapNames.push_back(map.Name);
    }
    const std::vector<std::string> pictureNames = PictureFileNames(mapNames);
    // Every output path is checked before the evaluation's work.
    for (const char* name : {"fixes.md", "noise.md", "flight.md", "navigation.md", "navigation.csv",
                             "relocation.csv", "integrity.csv", "integrity.md", "fix-all.png",
                             "noise.png", "flight.png", "navigation.png", "integrity.png"}) {
        files.Reserve(options.Out / name);
    }
    for (const std::string& name : pictureNames) {
        files.Reserve(options.Out / name);
    }
    if (options.Csv) {
        files.Reserve(*options.Csv);
    }

    TProgressBar bar(std::cerr, isatty(STDERR_FILENO) != 0);
    const TEvaluation e =
        Evaluate(maps, options.Trials, options.Crossings, options.Seed,
                 [&bar](const std::string& step, double done) { bar.Show(step, done); });
    const TNavigationEvaluation navigation =
        EvaluateNavigation(maps, options.Crossings, options.Relocations, options.Seed,
                           [&bar](const std::string& step, double done) { bar.Show(step, done); });
    const std::vector<TIntegrityRow> integrity = EvaluateIntegrity(
        maps, options.Crossings, options.Seed, [&bar](const std::string& scenario, double done) {
            bar.Show("integrity: " + scenario, done);
        });
    bar.Finish();

    const std::string fixes = FixTableMarkdown(e);
    const std::string noise = NoiseTableMarkdown(e, options.Trials);
    const std::string flight = FlightTableMarkdown(e, options.Crossings);
    const std::string navigationTables = NavigationTableMarkdown(navigation, options.Crossings) +
                                         "\n" +
                                         RelocationTableMarkdown(navigation, options.Relocations);
    WriteText(files, options.Out / "fixes.md", fixes);
    WriteText(files, options.Out / "noise.md", noise);
    WriteText(files, options.Out / "flight.md", flight);
    WriteText(files, options.Out / "navigation.md", navigationTables);
    WriteText(files, options.Out / "navigation.csv", NavigationCsv(navigation));
    WriteText(files, options.Out / "relocation.csv", RelocationCsv(navigation));
    const std::string integrityTable = IntegrityMarkdown(integrity, options.Crossings);
    WriteText(files, options.Out / "integrity.csv", IntegrityCsv(integrity));
    WriteText(files, options.Out / "integrity.md", integrityTable);
    if (options.Csv) {
        WriteText(files, *options.Csv, FixTableCsv(e));
    }
    for (std::size_t m = 0; m < maps.Maps().size(); ++m) {
        Save(files, FixQualityPicture(maps.Maps()[m], *e.Quality[m], Scale),
             options.Out / pictureNames[m]);
    }
    Save(files, AllMapsPicture(maps, e, Scale), options.Out / "fix-all.png");
    Save(files, NoisePlot(e), options.Out / "noise.png");
    Save(files, FlightPlot(e, DemoRoute()), options.Out / "flight.png");
    Save(files, NavigationPlot(navigation, DemoRoute()), options.Out / "navigation.png");
    Save(files, StanfordDiagram(integrity), options.Out / "integrity.png");
    WriteStandardOutput((notes.empty() ? "" : notes + "\n") + "## Fixes\n\n" + fixes +
                        "\n## Noise\n\n" + noise + "\n## Flight\n\n" + flight +
                        "\n## Navigation\n\n" + navigationTables + "\n## Integrity\n\n" +
                        integrityTable);
    files.Commit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Before any other thread: an interrupted run removes what it made and ends by the signal.
    TOutputFiles::CleanUpOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    TEvalOptions options;
    try {
        options = ParseEvalOptions(args);
    } catch (const EUsage& e) {
        std::cerr << "terrain-eval: " << e.what() << "\nTry terrain-eval --help.\n";
        return 2;
    }
    if (options.Help || options.Version) {
        try {
            WriteStandardOutput(options.Help ? EvalUsage() : "terrain-eval " TERRAIN_VERSION "\n");
        } catch (const std::exception& e) {
            std::cerr << "terrain-eval: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    // A write beyond a file-size limit or into a closed pipe fails with its reason instead of
    // ending the program unseen.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Pictures and their text need Qt's painting, never a display, whatever the environment
    // asks for; the charts are graphics widgets, which need a QApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's note that it has no runtime folder concerns a display that this program never opens.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith(QLatin1String("QStandardPaths:"))) {
            std::cerr << (type == QtWarningMsg ? "warning: " : "") << text.toStdString() << "\n";
        }
    });
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    try {
        return Run(options);
    } catch (const EUsage& e) {
        std::cerr << "terrain-eval: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "terrain-eval: " << e.what() << "\n";
        return 1;
    }
}
