// The window the maps show: as the user names it, its checks, and the candidates tried.
#include "tools/maps/Window.h"

#include "tools/eval/Usage.h"

#include <gtest/gtest.h>

namespace {

// Runs the action and turns its outcome into text: the message of the EUsage it throws, or
// "(accepted)" if it returns. Accepted and refused cases can then share one table and one
// comparison. An exception of another type is not caught here and fails the test.
std::string RefusalOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EUsage& e) {
        return e.what();
    }
    return "(accepted)";
}

} // namespace

TEST(Window, ParsedFromFourWholeNumbers) {
    // The parentheses around the expected window keep the macro from splitting its arguments at
    // the commas inside the braces.
    EXPECT_EQ(ParseWindow("0,0,400,100"), (TWindow{0, 0, 400, 100}));
    EXPECT_EQ(ParseWindow("12,7,3,2"), (TWindow{12, 7, 3, 2}));
    EXPECT_EQ(WindowText(TWindow{12, 7, 3, 2}), "12,7,3,2");
}

TEST(Window, MalformedOnesAreRefusedWithTheReason) {
    struct {
        const char* text;
        const char* reason;
    } const cases[] = {
        {"1,2,3", "four numbers X0,Y0,WIDTH,HEIGHT, not \"1,2,3\""},
        {"1,2,3,4,5", "four numbers"},
        {"0,0,5,", "whole numbers"},
        {"a,0,5,5", "whole numbers"},
        {"-1,0,5,5", "X0 and Y0 from 0"},
        {"0,0,0,5", "WIDTH and HEIGHT from 1; not \"0,0,0,5\""},
        {" 1,0,5,5", "whole numbers"},
        {"0,0,5,2147483648", "up to 2147483647"},
    };
    for (const auto& c : cases) {
        // The reason need only occur somewhere in the message, so the wording around it may
        // change. An accepted text yields "(accepted)", which holds none of these reasons, and
        // fails. The second call runs only on a failure, to print the message.
        EXPECT_NE(RefusalOf([&] { ParseWindow(c.text); }).find(c.reason), std::string::npos)
            << c.text << ": " << RefusalOf([&] { ParseWindow(c.text); });
    }
}

TEST(Window, AWindowMustLieInsideTheRasterAndHoldTwoByTwoCells) {
    struct {
        // The far edge may touch the raster's: 398 + 2 = 400 and 98 + 2 = 100 pass, while 399 + 2
        // = 401 is one pixel too far.
        TWindow window;
        const char* reason;
    } const cases[] = {
        {{0, 0, 400, 100}, "(accepted)"},
        {{398, 98, 2, 2}, "(accepted)"},
        {{0, 0, 401, 100}, "reaches outside the raster of 400 x 100 pixels"},
        {{399, 0, 2, 2}, "reaches outside"},
        {{0, 99, 2, 2}, "reaches outside"},
        {{0, 0, 1, 5}, "too few cells for a contour"},
        {{0, 0, 5, 1}, "too few cells for a contour"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(RefusalOf([&] { CheckWindow(c.window, 400, 100); }).find(c.reason),
                  std::string::npos)
            << WindowText(c.window);
    }
}

TEST(Window, CandidatesAreTheWholeRasterAndFourToOneWindowsAtThreeScales) {
    const std::vector<TWindow> wide = CandidateWindows(400, 100);
    // The largest 4 : 1 window is the whole raster; then 9 of half and 9 of a quarter its width.
    ASSERT_EQ(wide.size(), 19u);
    EXPECT_EQ(wide[0], (TWindow{0, 0, 400, 100}));
    EXPECT_EQ(wide[1], (TWindow{0, 0, 200, 50}));
    // The middle one of the nine half-width windows, at half the free space: (400 - 200) / 2 = 100
    // and (100 - 50) / 2 = 25.
    EXPECT_EQ(wide[5], (TWindow{100, 25, 200, 50}));
    EXPECT_EQ(wide[9], (TWindow{200, 50, 200, 50}));
    EXPECT_EQ(wide[10], (TWindow{0, 0, 100, 25}));
    EXPECT_EQ(wide[18], (TWindow{300, 75, 100, 25}));

    const std::vector<TWindow> tile = CandidateWindows(1201, 1201);
    // Full-width bands at the top, middle and bottom, then 9 + 9.
    ASSERT_EQ(tile.size(), 22u);
    EXPECT_EQ(tile[1], (TWindow{0, 0, 1201, 300}));
    // Odd sizes round down: 1201 / 4 gives a height of 300, and (1201 - 300) / 2 gives 450.
    EXPECT_EQ(tile[2], (TWindow{0, 450, 1201, 300}));
    EXPECT_EQ(tile[3], (TWindow{0, 901, 1201, 300}));
    EXPECT_EQ(tile[4], (TWindow{0, 0, 600, 150}));
    // The last window ends flush with the raster's far corner: 901 + 300 = 1201 and 1126 + 75 =
    // 1201.
    EXPECT_EQ(tile[21], (TWindow{901, 1126, 300, 75}));

    // Too small for any 4 : 1 window of 2 x 2 cells: the whole raster alone.
    EXPECT_EQ(CandidateWindows(3, 3), (std::vector<TWindow>{{0, 0, 3, 3}}));
    // Covers the candidates between the indices compared above too: each must pass the check a
    // user's window gets.
    for (const TWindow& w : tile) {
        EXPECT_EQ(RefusalOf([&] { CheckWindow(w, 1201, 1201); }), "(accepted)") << WindowText(w);
    }
}
