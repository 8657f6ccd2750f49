// Program entry: the main window, then the hidden graph window, then the message loop.
#include "app/Main.h"
#include "app/AngDev.h"
#include "platform/Application.h"

#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv) {
    // The desktop file name lets window managers match the window to its desktop entry; the
    // window class follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral(TERRAIN_APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERRAIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TERRAIN_APP_NAME));
    TApplication application(argc, argv);
    auto environment = std::make_unique<TEnvironment>();
    environment->AngDev_Form = new TAngDev_Form(environment.get());
    environment->show();
    return application.Run();
}
