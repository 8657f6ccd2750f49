// Program entry: the command line, then the main window, the hidden graph window and the
// message loop. --help and --version answer before Qt starts, so they need no display.
#include "app/CommandLine.h"
#include "app/graph/AngDev.h"
#include "app/main/Main.h"
#include "platform/Application.h"
#include "platform/MapFiles.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Writes text to stream; false when it did not all get there.
bool WriteAll(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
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
    TApplication application(argc, argv);
    auto environment = std::make_unique<TEnvironment>(maps);
    for (const std::string& note : environment->Terrain().GroundNotes()) {
        WriteAll(stderr, std::string(TERRAIN_APP_NAME ": ") + note + "\n");
    }
    environment->AngDev_Form = new TAngDev_Form(environment.get());
    environment->SetSteerByNavigator(line.Options.SteerByNavigator);
    environment->show();
    return application.Run();
}
