/*
 * Gives each test its own working folder, seed and message recorder, and lets it drive the window
 * by calling the tick handler directly. SetUp prepares these, MakeWindow must come before Tick or
 * OffRoute, and TearDown undoes it all.
 */
#include "AppFixture.h"

#include "ReadFile.h"
#include "platform/core/Random.h"

#include <QApplication>

#include <random>

namespace fs = std::filesystem;

TWorkDir::TWorkDir(bool craft) : FPrevious(fs::current_path()) {
    std::random_device rd;
    FPath = fs::temp_directory_path() / ("terrain_app_test_" + std::to_string(rd()));
    fs::create_directories(FPath);
    if (craft) {
        fs::copy_file(CRAFT_BMP, FPath / "craft.bmp");
    }
    fs::current_path(FPath);
}

TWorkDir::~TWorkDir() {
    // Errors go into ec and are ignored, since a destructor must not throw.
    std::error_code ec;
    fs::current_path(FPrevious, ec);
    fs::remove_all(FPath, ec);
}

std::string TWorkDir::Read(const std::string& name) const {
    return ReadFile(FPath / name);
}

void AppTest::SetUp() {
    FLanguage = std::make_unique<TTranslation>(FLanguageCode);
    SetFixedRandomSeed(12345);
    FRecorder = std::make_unique<TScopedMessageHandler>(
        [this](const std::string& text) { Messages.push_back(text); });
    Dir = std::make_unique<TWorkDir>();
}

void AppTest::TearDown() {
    // The window goes first, while its folder, message handler and language still exist.
    Env.reset();
    Dir.reset();
    FRecorder.reset();
    SetFixedRandomSeed(std::nullopt);
    FLanguage.reset();
}

TEnvironment& AppTest::MakeWindow(std::span<const TMapFile> maps) {
    Env = std::make_unique<TEnvironment>(maps);
    for (TTimer* timer : {Env->MainTimer, Env->AngleGraphTimer, Env->ClockTimer}) {
        timer->SetEnabled(false);
    }
    return *Env;
}

void AppTest::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        Env->MainTimerTimer();
    }
}

int AppTest::OffRoute() const {
    // Example: Top 100 and route Y 120 give 100 + 25 - 120 = 5. A column outside the path,
    // negative ones included, makes at() throw.
    const int x = Env->Craft->Left();
    return Env->Craft->Top() + 25 - Env->Flight().Path().at(static_cast<std::size_t>(x)).Y;
}
