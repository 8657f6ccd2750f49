// terrain-eval: how good is the terrain fix? Tables on standard output, pictures in a folder.
#include "flight/RunRecord.h"
#include "platform/MapFiles.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "terrain/MapGround.h"
#include "terrain/MapOrder.h"
#include "terrain/PictureHash.h"
#include "tools/eval/EvalOptions.h"
#include "tools/eval/Evaluation.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/IntegrityReport.h"
#include "tools/eval/NavigationReport.h"
#include "tools/eval/OutputFile.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/Pictures.h"
#include "tools/eval/Progress.h"
#include "tools/eval/ReplayEval.h"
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

// Goes to the map pictures alone; the plots and the Stanford diagram take no scale.
constexpr int Scale = 4;

// The pictures of the maps added so far, in walk order, named as the demo's picture controls at
// their places and hashed as its records hash them.
using TPictureHashes = std::vector<TRecordedMap>;

void AddHash(TPictureHashes& hashes, int width, int height, const TPixelReader& pixel) {
    const std::size_t place = hashes.size() % MapWalkOrder.size();
    hashes.push_back(TRecordedMap{"Image" + std::to_string(MapWalkOrder.at(place)),
                                  PictureHashText(PictureHash(width, height, pixel))});
}

// The demo's four maps in the order the window walks them.
void AddBuiltInMaps(TMapSet& maps, TPictureHashes& hashes) {
    for (int image : MapWalkOrder) {
        const QString resource = QStringLiteral(":/maps/map%1.bmp").arg(image);
        const QImage picture(resource, "BMP");
        if (picture.isNull()) {
            throw std::runtime_error("Built-in map " + resource.toStdString() + " is missing");
        }
        const TPixelReader pixel = [&picture](int x, int y) { return PicturePixel(picture, x, y); };
        maps.Add("Image" + std::to_string(image), pixel);
        AddHash(hashes, picture.width(), picture.height(), pixel);
    }
}

// The user's maps, in the order given, read as the demo reads them and hashed over the same
// pixels; a picture that cannot be used is a usage error. Returns a line for each map that has
// no terrain or no empty ground.
std::string AddMapFiles(TMapSet& maps, TPictureHashes& hashes, const std::vector<fs::path>& paths) {
    std::vector<TMapFile> files;
    try {
        files = ReadMapFiles(paths);
    } catch (const EInOutError& e) {
        throw EUsage(e.what());
    }
    std::string notes;
    for (const TMapFile& file : files) {
        const TPixelReader pixel = [&file](int x, int y) { return file.Pixel(x, y); };
        maps.Add(file.Name(), pixel);
        AddHash(hashes, file.Picture.width(), file.Picture.height(), pixel);
        const std::optional<std::string> note =
            GroundNote(file.Path.string(), GroundOf(maps.Maps().back().Raster, maps.Spiral()));
        if (note) {
            notes += *note + "\n";
        }
    }
    return notes;
}

// The maps of the options (the built-in maps without --map, the maps given alone with it),
// their borders drawn from seed, their pictures hashed into hashes. Returns the own maps' lines
// of AddMapFiles.
std::string AddMaps(TMapSet& maps, TPictureHashes& hashes, const TEvalOptions& options,
                    uint32_t seed) {
    SetFixedRandomSeed(seed);
    if (options.Maps.empty()) {
        AddBuiltInMaps(maps, hashes);
        return {};
    }
    return AddMapFiles(maps, hashes, options.Maps);
}

// Encodes the picture in memory first, so a failed encoding throws before anything is staged. The
// format is named outright because a buffer has no file extension to tell it.
void Save(TOutputFiles& files, const QImage& image, const fs::path& file) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        throw std::runtime_error("Cannot make the picture \"" + file.string() + "\"");
    }
    // The length is passed explicitly because PNG data contains zero bytes, which would cut a C
    // string short.
    files.Stage(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

void WriteText(TOutputFiles& files, const fs::path& file, const std::string& text) {
    files.Stage(file, text);
}

// "1 crossing", "20 crossings".
std::string Counted(int64_t count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// What a part of the run that has ended counted, by the step's name.
std::string PartCounts(const std::string& step, const TEvalOptions& options, std::size_t maps) {
    if (step == "fix table") {
        return Counted(static_cast<int64_t>(maps), "map");
    }
    if (step == "noise") {
        return Counted(options.Trials, "trial") + " per map and count of wrong cells";
    }
    if (step == "navigation") {
        return Counted(options.Crossings, "crossing") + " per fix method and noise level";
    }
    if (step == "relocation") {
        return Counted(options.Relocations, "move") + " per fix method and noise level";
    }
    return Counted(options.Crossings, "crossing"); // a flight
}

int Run(const TEvalOptions& options) {
    // Nothing lands under a final name, and a folder made here is removed again, unless the
    // whole run succeeds.
    TOutputFiles files;
    for (const fs::path& map : options.Maps) {
        files.Protect(map);
    }
    files.MakeFolder(options.Out);
    TMapSet maps;
    TPictureHashes hashes;
    // The maps' random borders; the own maps' notes go first on standard output.
    const std::string notes = AddMaps(maps, hashes, options, options.Seed);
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

    // Standard error tells each part as it ends; standard output holds the tables alone.
    TProgressReport progress(std::cerr, isatty(STDERR_FILENO) != 0, options.Quiet);
    const auto part = [&](const std::string& step, double done) {
        progress.Show(step, done);
        if (done >= 1) {
            progress.Done(step + ": " + PartCounts(step, options, maps.Maps().size()));
        }
    };
    const TEvaluation e = Evaluate(maps, options.Trials, options.Crossings, options.Seed, part);
    const TNavigationEvaluation navigation =
        EvaluateNavigation(maps, options.Crossings, options.Relocations, options.Seed, part);
    const std::size_t scenarios = IntegrityScenarioNames().size();
    std::size_t scenariosDone = 0;
    const std::vector<TIntegrityRow> integrity = EvaluateIntegrity(
        maps, options.Crossings, options.Seed, [&](const std::string& scenario, double) {
            progress.Done("integrity scenario " + std::to_string(++scenariosDone) + " of " +
                          std::to_string(scenarios) + ", \"" + scenario +
                          "\": " + Counted(options.Crossings, "crossing"));
        });
    progress.Finish();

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
    const std::string integrityTable = IntegrityMarkdown(integrity, options.Crossings) + "\n" +
                                       IntegrityAlertMarkdown(integrity) + "\n" +
                                       IntegrityRiskMarkdown(integrity);
    WriteText(files, options.Out / "integrity.csv", IntegrityCsv(integrity));
    WriteText(files, options.Out / "integrity.md", integrityTable);
    if (options.Csv) {
        WriteText(files, *options.Csv, FixTableCsv(e));
    }
    for (std::size_t m = 0; m < maps.Maps().size(); ++m) {
        Save(files, FixQualityFigure(maps.Maps()[m], *e.Quality[m], Scale),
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
    progress.Done("tables and pictures written into " + options.Out.string());
    return 0;
}

// One recorded run: its maps with its borders (the seed of start-up's first reseeding), flown as
// recorded and with each fix method.
int RunReplay(const TEvalOptions& options) {
    TRunRecord record;
    try {
        record = ReadRunRecord(options.Replay->string());
    } catch (const std::exception& e) {
        throw EUsage(e.what());
    }
    TOutputFiles files;
    for (const fs::path& map : options.Maps) {
        files.Protect(map);
    }
    files.Protect(*options.Replay);
    files.MakeFolder(options.Out);
    files.Reserve(options.Out / "replay.md");
    TMapSet maps;
    const uint32_t borders = record.Header.Seeds.empty() ? options.Seed : record.Header.Seeds[0];
    TPictureHashes hashes;
    AddMaps(maps, hashes, options, borders);
    if (const std::string differs = MapMismatch(record.Header.Maps, hashes); !differs.empty()) {
        throw EUsage(options.Replay->string() + ": " + differs);
    }
    const std::string table =
        ReplayMarkdown(EvaluateReplay(maps.Sites(), record, options.Seed), record);
    WriteText(files, options.Out / "replay.md", table);
    WriteStandardOutput("## Replay\n\n" + table);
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
        return options.Replay ? RunReplay(options) : Run(options);
    } catch (const EUsage& e) {
        std::cerr << "terrain-eval: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "terrain-eval: " << e.what() << "\n";
        return 1;
    }
}
