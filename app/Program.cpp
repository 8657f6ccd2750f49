// Program entry: the command line, then the main window, the hidden graph window and the
// message loop, all in the language the command line names. --help and --version answer before Qt
// starts, so they need no display.
#include "app/CommandLine.h"
#include "app/Translation.h"
#include "app/graph/AngDev.h"
#include "app/main/Main.h"
#include "app/main/ReplayInput.h"
#include "app/main/RunRecorder.h"
#include "app/main/RunReplay.h"
#include "flight/RunRecord.h"
#include "platform/Application.h"
#include "platform/MapFiles.h"
#include "platform/core/Random.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Writes text to stream; false when it did not all get there.
bool WriteAll(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

void Complain(const std::string& what) {
    WriteAll(stderr, std::string(TERRAIN_APP_NAME ": ") + what + "\n");
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    const TCommandLine line = ReadCommandLine(args, TERRAIN_APP_NAME, TERRAIN_VERSION);
    if (line.Exit) {
        if (!WriteAll(stdout, line.Out)) {
            std::perror(TERRAIN_APP_NAME ": standard output");
            return 1;
        }
        WriteAll(stderr, line.Err);
        return *line.Exit;
    }

    // Own maps are read before Qt starts: a picture that cannot be used is a usage error, told
    // with or without a display.
    std::vector<TMapFile> maps;
    try {
        maps = ReadMapFiles(line.Options.Maps);
    } catch (const std::exception& e) {
        WriteAll(stderr, std::string(TERRAIN_APP_NAME ": ") + e.what() + "\nTry '" +
                             TERRAIN_APP_NAME " --help' for the options.\n");
        return 2;
    }

    // The desktop file name lets window managers match the window to its desktop entry; the
    // window class follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral(TERRAIN_APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERRAIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TERRAIN_APP_NAME));
    // A record to play back is read before anything is made; its seeds are the start-up's.
    const TDemoOptions& options = line.Options;
    std::optional<TRunRecord> replayed;
    if (!options.ReplayFile.empty()) {
        try {
            replayed = ReadRunRecord(options.ReplayFile);
        } catch (const std::exception& e) {
            Complain(e.what());
            return 2;
        }
        if (replayed->Cut) {
            Complain(options.ReplayFile + ": the last line is cut short; played up to the line "
                                          "before it");
        }
        ReplayRandomSeeds(replayed->Header.Seeds);
    }

    TApplication application(argc, argv);
    const TTranslation language(line.Options.Language);
    const std::size_t seedsBefore = RandomSeedsUsed().size();
    // Own maps stand in the map pictures' places before start-up reads them.
    auto environment = std::make_unique<TEnvironment>(maps);
    for (const std::string& note : environment->Terrain().GroundNotes()) {
        Complain(note);
    }
    environment->AngDev_Form = new TAngDev_Form(environment.get());
    const bool steer = replayed ? replayed->Header.SteerByNavigator : options.SteerByNavigator;
    environment->SetSteerByNavigator(steer);
    if (replayed) {
        if (const std::string differs = MapMismatch(replayed->Header.Maps, *environment);
            !differs.empty()) {
            Complain(options.ReplayFile + ": " + differs);
            return 2;
        }
    }

    std::unique_ptr<TRunRecorder> recorder;
    if (!options.RecordFile.empty()) {
        const std::vector<uint32_t> used = RandomSeedsUsed();
        const TRunHeader header =
            WindowRunHeader(*environment, TERRAIN_APP_NAME, TERRAIN_VERSION,
                            {used.begin() + static_cast<std::ptrdiff_t>(seedsBefore), used.end()},
                            {args.begin(), args.end()}, steer);
        try {
            recorder = std::make_unique<TRunRecorder>(options.RecordFile, header);
        } catch (const std::exception& e) {
            Complain(e.what());
            return 1;
        }
        environment->SetRunListener(recorder.get());
    }
    std::unique_ptr<TRunReplay> replay;
    std::unique_ptr<TReplayInputGuard> guard;
    if (replayed) {
        replay =
            std::make_unique<TRunReplay>(*environment, std::move(replayed->Events), [&options] {
                Complain(options.ReplayFile + ": played to its end");
            });
        guard = std::make_unique<TReplayInputGuard>();
    }
    environment->show();
    const int status = application.Run();
    // The window goes before what it tells and what drives it.
    environment->SetRunListener(nullptr);
    environment.reset();
    return status;
}
