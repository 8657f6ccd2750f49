// A real main window built offscreen in a temporary working directory, with a fixed random
// seed, stopped timers and message boxes recorded instead of shown.
#pragma once

#include "app/CommandLine.h"
#include "app/Translation.h"
#include "app/main/Main.h"
#include "platform/core/Message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class TWorkDir {
  public:
    // Makes a fresh temporary folder the working directory; with craft true it holds craft.bmp.
    explicit TWorkDir(bool craft = true);
    ~TWorkDir();
    TWorkDir(const TWorkDir&) = delete;
    TWorkDir& operator=(const TWorkDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path FPath;
    std::filesystem::path FPrevious;
};

// The trie of the window's map m, once the index build that start-up began has ended.
inline TDerevo* BuiltMapIndex(TEnvironment& env, std::size_t m) {
    env.Terrain().WaitForMapIndex();
    return env.Terrain().MapIndex().at(m);
}

// Reaches the window's and the simulation's private state, for the few tests that must set it.
struct TEnvironmentTestAccess {
    static bool ShowGraph(const TEnvironment& env) { return env.ShowGraph; }
    static TSimulation& Flight(TEnvironment& env) { return env.FFlight; }
    // Waits until the navigator that the window started runs.
    static void SettleNavigator(TEnvironment& env) { env.FNavigator.Settle(); }
};

struct TSimulationTestAccess {
    static void SetCurPos(TSimulation& flight, TPoint p) { flight.FCurPos = p; }
    static void ClearPath(TSimulation& flight) { flight.FPath.clear(); }
};

// The windows in the language the program speaks when started without options.
class AppTest : public ::testing::Test {
  protected:
    AppTest() = default;
    // The windows in the given language (one of DemoLanguages).
    explicit AppTest(std::string language) : FLanguageCode(std::move(language)) {}

    void SetUp() override;
    void TearDown() override;

    // Builds the main window (FormCreate included), with own maps in place of the first built-in
    // ones, and stops its timers, so that only the test drives it.
    TEnvironment& MakeWindow(std::span<const TMapFile> maps = {});
    // Runs n ticks.
    void Tick(int n = 1);
    // The probe height minus the route height at the probe column.
    int OffRoute() const;

    std::unique_ptr<TWorkDir> Dir;
    std::unique_ptr<TEnvironment> Env;
    std::vector<std::string> Messages;

  private:
    std::string FLanguageCode = TDemoOptions{}.Language;
    std::unique_ptr<TTranslation> FLanguage;
    std::unique_ptr<TScopedMessageHandler> FRecorder;
};

// The windows in English, as with --language en.
class EnglishAppTest : public AppTest {
  protected:
    EnglishAppTest() : AppTest("en") {}
};
