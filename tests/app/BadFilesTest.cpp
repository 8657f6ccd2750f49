// The real main window against files that are not what they should be: a sprite that is a
// FIFO or whose pixel data ends early, diagnostic files replaced by links or folders, and an
// error that recurs at every tick.
#include "AppFixture.h"
#include "BmpCases.h"
#include "FifoWatchdog.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// One tick the way the main timer delivers it.
void TimerTick(TEnvironment& env) {
    RunHandler(env.MainTimer->OnTimer, &env.MainTimer->OnTimer);
}

void WriteBytes(const fs::path& path, const bmp::TBytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}
} // namespace

TEST_F(AppTest, ADismissedRecurringErrorLeavesTheUserFreeAndIsCountedOnStandardError) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    fs::create_directory("3.txt");
    const std::string error =
        "Cannot create file \"" + (fs::current_path() / "3.txt").string() + "\": Is a directory";
    // The box's own message loop goes on ticking; the user presses Enter after three ticks.
    TScopedMessageHandler box([&](const std::string& text) {
        Messages.push_back(text);
        for (int i = 0; i < 3; ++i) {
            TimerTick(env);
        }
    });
    testing::internal::CaptureStderr();
    for (int i = 0; i < 50; ++i) {
        TimerTick(env);
    }
    ASSERT_EQ(Messages, std::vector<std::string>{error});
    // The user is free to switch to inertial motion: the next tick runs clean and ends the run.
    QTest::mouseClick(env.SimpleControlBut, Qt::LeftButton);
    ASSERT_TRUE(env.SimpleControlBut->Down());
    const int left = env.Craft->Left();
    TimerTick(env);
    EXPECT_EQ(env.Craft->Left(), left + 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              error + " (52 times not shown in a message box)\n");
    EXPECT_EQ(Messages.size(), 1u);
    // After a clean tick the same error opens its box again.
    QTest::mouseClick(env.TreeControlBut, Qt::LeftButton);
    TimerTick(env);
    EXPECT_EQ(Messages.size(), 2u);
    // A different error from the same tick opens a box while the first is being held back.
    TimerTick(env);
    ASSERT_EQ(Messages.size(), 2u);
    fs::remove("3.txt");
    fs::create_symlink("elsewhere.txt", "3.txt");
    TimerTick(env);
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_NE(Messages[2].find("3.txt\": it is a symbolic link"), std::string::npos) << Messages[2];
    // And the window can be closed while the error recurs.
    TimerTick(env);
    EXPECT_TRUE(env.close());
    EXPECT_EQ(Messages.size(), 3u);
}

TEST_F(AppTest, ASpriteThatIsAFifoIsRefusedWithoutBlocking) {
    fs::remove("craft.bmp");
    ASSERT_EQ(::mkfifo("craft.bmp", 0600), 0);
    TFifoWatchdog watchdog("craft.bmp", O_RDWR);
    TEnvironment& env = MakeWindow();
    const bool blocked = watchdog.Stop();
    EXPECT_FALSE(blocked) << "start-up blocked on the FIFO";
    EXPECT_EQ(Messages, std::vector<std::string>{
                            "Cannot open picture \"craft.bmp\" in the folder \"" +
                            fs::current_path().string() +
                            "\": not a regular file. Start the program from a folder that holds "
                            "a BMP picture named \"craft.bmp\", or put one there."});
    EXPECT_TRUE(env.Craft->Bitmap().isNull());
}

TEST_F(AppTest, AMissingSpriteNamesTheFolderItWasLookedForInAndHowToProvideOne) {
    // What is in the sprite's place | why it cannot be opened
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nothing", "No such file or directory"},
        {"a folder", "not a regular file"},
    };
    for (const auto& [what, why] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all("craft.bmp");
        if (what == "a folder") {
            fs::create_directory("craft.bmp");
        }
        Messages.clear();
        TEnvironment& env = MakeWindow();
        EXPECT_EQ(Messages, std::vector<std::string>{
                                "Cannot open picture \"craft.bmp\" in the folder \"" +
                                fs::current_path().string() + "\": " + why +
                                ". Start the program from a folder that holds a BMP picture "
                                "named \"craft.bmp\", or put one there."});
        EXPECT_TRUE(env.Craft->Bitmap().isNull());
        EXPECT_FALSE(fs::exists("1.txt")); // start-up stopped at the sprite
    }
}

TEST_F(AppTest, SpritesWhosePixelsTheFileDoesNotHoldAreRefusedNotDrawn) {
    bmp::TBytes cut = bmp::Direct(24).Bytes();
    cut.erase(cut.end() - 30, cut.end()); // the last 30 bytes of pixel data
    bmp::TFile far = bmp::Direct(24);
    far.DataOffset = 100000;
    bmp::TFile huge = bmp::Direct(24);
    huge.Width = 20000;
    huge.Height = 20000;
    const std::vector<std::pair<bmp::TBytes, std::string>> cases = {
        {cut, "Cannot read picture \"craft.bmp\": pixel data ends early"},
        {far.Bytes(),
         "Cannot read picture \"craft.bmp\": pixel data starts past the end of the file"},
        {huge.Bytes(), "Cannot read picture \"craft.bmp\": too large (20000 x 20000 pixels); "
                       "the limit is 16777216 pixels, for example 4096 x 4096"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        Messages.clear();
        WriteBytes("craft.bmp", bytes);
        TEnvironment& env = MakeWindow();
        EXPECT_EQ(Messages, std::vector<std::string>{message});
        EXPECT_TRUE(env.Craft->Bitmap().isNull());
        EXPECT_FALSE(fs::exists("1.txt")); // start-up stopped at the sprite
    }
}

TEST_F(AppTest, DiagnosticFilesAreNeverWrittenThroughALink) {
    std::ofstream("precious.txt") << "keep me";
    fs::create_symlink("precious.txt", "1.txt");
    MakeWindow();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Cannot create file \"" + (fs::current_path() / "1.txt").string() +
                               "\": it is a symbolic link");
    EXPECT_EQ(Dir->Read("precious.txt"), "keep me");
    EXPECT_EQ(Dir->Read("2.txt"), ""); // start-up stopped before it

    fs::remove("1.txt");
    Env.reset();
    Messages.clear();
    MakeWindow();
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    fs::create_symlink("precious.txt", "3.txt");
    Env->TreeControlBut->SetDown(true);
    Env->Craft->SetBounds(50, 200, 50, 50); // over Image1: a fix would be written
    const int left = Env->Craft->Left();
    RunHandler([&] { Env->MainTimerTimer(); });
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Cannot create file \"" + (fs::current_path() / "3.txt").string() +
                               "\": it is a symbolic link");
    EXPECT_EQ(Dir->Read("precious.txt"), "keep me");
    EXPECT_EQ(Env->Craft->Left(), left);
}
