// Program entry: the main window, then the hidden graph window, then the message loop.
#include "app/Main.h"
#include "app/AngDev.h"
#include "platform/Application.h"

#include <memory>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    auto environment = std::make_unique<TEnvironment>();
    environment->AngDev_Form = new TAngDev_Form(environment.get());
    environment->show();
    return application.Run();
}
