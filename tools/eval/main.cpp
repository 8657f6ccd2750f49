// terrain-eval: how good is the terrain fix? Tables on standard output, pictures in a folder.
#include "platform/core/Random.h"
#include "terrain/BmpPicture.h"
#include "tools/eval/EvalOptions.h"
#include "tools/eval/Evaluation.h"
#include "tools/eval/NavigationReport.h"
#include "tools/eval/Pictures.h"
#include "tools/eval/Progress.h"
#include "tools/eval/Report.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int Scale = 4;

// The demo's four maps in the order the window walks them.
void AddBuiltInMaps(TMapSet& maps) {
    for (int image : {1, 4, 2, 3}) {
        const QString resource = QStringLiteral(":/maps/map%1.bmp").arg(image);
        const QImage picture(resource, "BMP");
        if (picture.isNull()) {
            throw std::runtime_error("Built-in map " + resource.toStdString() + " is missing");
        }
        maps.Add("Image" + std::to_string(image), [&picture](int x, int y) -> int32_t {
            if (!picture.valid(x, y)) {
                return -1;
            }
            const QRgb c = picture.pixel(x, y);
            return qBlue(c) << 16 | qGreen(c) << 8 | qRed(c);
        });
    }
}

void AddMapFile(TMapSet& maps, const fs::path& file) {
    TBmpPicture picture = [&file] {
        try {
            return TBmpPicture(file);
        } catch (const std::exception& e) {
            throw EUsage(e.what());
        }
    }();
    if (picture.Width() != 100 || picture.Height() != 100) {
        throw EUsage("Map \"" + file.string() + "\" is " + std::to_string(picture.Width()) + " x " +
                     std::to_string(picture.Height()) + " pixels; a map must be 100 x 100");
    }
    maps.Add(file.stem().string(), picture.Reader());
}

// Makes the folder and proves that a file can be written into it.
void PrepareOut(const fs::path& out) {
    std::error_code ec;
    fs::create_directories(out, ec);
    const fs::path probe = out / ".terrain-eval-write-test";
    std::ofstream test(probe);
    if (ec || !test) {
        throw EUsage("Cannot write into the folder \"" + out.string() + "\"" +
                     (ec ? ": " + ec.message() : std::string()));
    }
    test.close();
    fs::remove(probe, ec);
}

void Save(const QImage& image, const fs::path& file) {
    if (!image.save(QString::fromStdString(file.string()), "PNG")) {
        throw std::runtime_error("Cannot write picture \"" + file.string() + "\"");
    }
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error("Cannot write \"" + file.string() + "\"");
    }
}

int Run(const TEvalOptions& options) {
    PrepareOut(options.Out);
    SetFixedRandomSeed(options.Seed); // the maps' random borders
    TMapSet maps;
    if (options.Maps.empty()) {
        AddBuiltInMaps(maps);
    } else {
        for (const fs::path& file : options.Maps) {
            AddMapFile(maps, file);
        }
    }

    TProgressBar bar(std::cerr, isatty(STDERR_FILENO) != 0);
    const TEvaluation e =
        Evaluate(maps, options.Trials, options.Crossings, options.Seed,
                 [&bar](const std::string& step, double done) { bar.Show(step, done); });
    const TNavigationEvaluation navigation =
        EvaluateNavigation(maps, options.Crossings, options.Relocations, options.Seed,
                           [&bar](const std::string& step, double done) { bar.Show(step, done); });
    bar.Finish();

    const std::string fixes = FixTableMarkdown(e);
    const std::string noise = NoiseTableMarkdown(e, options.Trials);
    const std::string flight = FlightTableMarkdown(e, options.Crossings);
    const std::string navigationTables = NavigationTableMarkdown(navigation, options.Crossings) +
                                         "\n" +
                                         RelocationTableMarkdown(navigation, options.Relocations);
    std::cout << "## Fixes\n\n"
              << fixes << "\n## Noise\n\n"
              << noise << "\n## Flight\n\n"
              << flight << "\n## Navigation\n\n"
              << navigationTables;
    WriteText(options.Out / "fixes.md", fixes);
    WriteText(options.Out / "noise.md", noise);
    WriteText(options.Out / "flight.md", flight);
    WriteText(options.Out / "navigation.md", navigationTables);
    WriteText(options.Out / "navigation.csv", NavigationCsv(navigation));
    WriteText(options.Out / "relocation.csv", RelocationCsv(navigation));
    if (options.Csv) {
        WriteText(*options.Csv, FixTableCsv(e));
    }
    for (std::size_t m = 0; m < maps.Maps().size(); ++m) {
        Save(FixQualityPicture(maps.Maps()[m], *e.Quality[m], Scale),
             options.Out / ("fix-" + e.MapNames[m] + ".png"));
    }
    Save(AllMapsPicture(maps, e, Scale), options.Out / "fix-all.png");
    Save(NoisePlot(e), options.Out / "noise.png");
    Save(FlightPlot(e, DemoRoute()), options.Out / "flight.png");
    Save(NavigationPlot(navigation, DemoRoute()), options.Out / "navigation.png");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TEvalOptions options;
    try {
        options = ParseEvalOptions(args);
    } catch (const EUsage& e) {
        std::cerr << "terrain-eval: " << e.what() << "\nTry terrain-eval --help.\n";
        return 2;
    }
    if (options.Help) {
        std::cout << EvalUsage();
        return 0;
    }
    // Pictures and their text need Qt's painting, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt's note that it has no runtime folder concerns a display that this program never opens.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith(QLatin1String("QStandardPaths:"))) {
            std::cerr << (type == QtWarningMsg ? "warning: " : "") << text.toStdString() << "\n";
        }
    });
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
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
