// The fix-quality window on a screen too short for it: it opens inside the screen's free area,
// at its top-left. Qt's offscreen platform is given one screen of 1024 x 300 pixels.
#include "AppFixture.h"

#include "app/fixquality/FixQualityWindow.h"
#include "platform/Application.h"

#include <QApplication>
#include <QScreen>

#include <filesystem>
#include <fstream>

#include <unistd.h>

TEST_F(AppTest, FixQualityWindowOpensInsideAScreenShorterThanIt) {
    TEnvironment& env = MakeWindow();
    env.show();
    const QRect area = env.screen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 1024, 300)); // the screen this program sets up
    env.ToggleFixQuality();
    const TFixQualityWindow* window = env.FixQualityWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_GT(window->frameGeometry().height(), area.height());
    EXPECT_EQ(window->frameGeometry().topLeft(), area.topLeft());
}

int main(int argc, char** argv) {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() /
        ("terrain_small_screen_" + std::to_string(::getpid()) + ".json");
    std::ofstream(config) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024,)"
                             R"( "height": 300, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                             R"( "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.string().c_str());
    int result = 1;
    {
        QApplication app(argc, argv);
        InitPlatformLook();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove(config);
    return result;
}
