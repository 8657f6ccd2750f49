// The form's canvas: a dotted wide pen draws even square dots along the whole polyline, the
// row of dots running on across the polyline's points; a polyline kept on top gives the pixels
// of drawing it again.
#include "platform/Canvas.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr TColor kLime = 0x0000FF00;

class CanvasTest : public ::testing::Test {
  protected:
    CanvasTest() : FCanvas(&FHost) {
        FHost.resize(80, 80);
        FCanvas.SetSize(FHost.size());
        FCanvas.Pen = TPen{kLime, 3, TPenStyle::psDot};
    }

    TCanvas& Canvas() { return FCanvas; }
    bool Lime(int x, int y) const {
        const QRgb px = FCanvas.Surface().pixel(x, y);
        return qAlpha(px) == 255 && FromQRgb(px) == kLime;
    }
    QImage Drawn() const { return FCanvas.Surface(); }

  private:
    QWidget FHost;
    TCanvas FCanvas;
};

// A straight run of one-pixel steps from (x0, y0), dx and dy each 0 or 1 per step.
TArrayPoint Steps(int x0, int y0, int count, int dx, int dy) {
    TArrayPoint points;
    for (int i = 0; i <= count; ++i) {
        points.push_back(TPoint{x0 + i * dx, y0 + i * dy});
    }
    return points;
}

} // namespace

TEST_F(CanvasTest, DottedWidePenDrawsThreePixelSquaresThreePixelsApart) {
    Canvas().Polyline({{10, 10}, {40, 10}});
    // Dots centred at 10, 16, 22, 28 and 34: runs 9-11, 15-17, 21-23, 27-29, 33-35.
    for (int y = 7; y <= 13; ++y) {
        for (int x = 5; x <= 45; ++x) {
            const bool dot = y >= 9 && y <= 11 && x >= 9 && x <= 35 && (x - 9) % 6 < 3;
            EXPECT_EQ(Lime(x, y), dot) << x << "," << y;
        }
    }
}

TEST_F(CanvasTest, DotsRunOnAcrossThePointsOfAPolylineAndAcrossPolylinesGivenThePhase) {
    Canvas().Polyline({{10, 10}, {40, 10}});
    const QImage oneSegment = Drawn();

    Canvas().Clear();
    Canvas().Polyline(Steps(10, 10, 30, 1, 0));
    EXPECT_EQ(Drawn(), oneSegment) << "thirty one-pixel segments";

    Canvas().Clear();
    double phase = 0;
    Canvas().Polyline({{10, 10}, {23, 10}}, phase);
    Canvas().Polyline({{23, 10}, {40, 10}}, phase);
    EXPECT_EQ(Drawn(), oneSegment) << "two polylines, the second going on from the first";
}

TEST_F(CanvasTest, DotsAlongAStaircaseAreWholeSquaresEvenlySpaced) {
    // A track that sinks one pixel every third step, like the craft's in the wind.
    TArrayPoint track{{5, 5}};
    for (int i = 1; i <= 60; ++i) {
        const TPoint last = track.back();
        track.push_back(i % 3 == 0 ? TPoint{last.X, last.Y + 1} : TPoint{last.X + 1, last.Y});
    }
    Canvas().Polyline(track);

    // Every group of touching lime pixels is one full 3 x 3 square.
    std::vector<std::pair<int, int>> centres;
    std::vector<bool> seen(80 * 80, false);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (!Lime(x, y) || seen[static_cast<std::size_t>(y * 80 + x)]) {
                continue;
            }
            int count = 0, left = x, right = x, top = y, bottom = y;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[static_cast<std::size_t>(y * 80 + x)] = true;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                ++count;
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
                for (const auto& [nx, ny] : {std::pair{px + 1, py}, std::pair{px - 1, py},
                                             std::pair{px, py + 1}, std::pair{px, py - 1}}) {
                    const auto at = static_cast<std::size_t>(ny * 80 + nx);
                    if (nx >= 0 && ny >= 0 && nx < 80 && ny < 80 && !seen[at] && Lime(nx, ny)) {
                        seen[at] = true;
                        todo.emplace_back(nx, ny);
                    }
                }
            }
            EXPECT_EQ(count, 9) << "dot at " << x << "," << y;
            EXPECT_EQ(right - left, 2);
            EXPECT_EQ(bottom - top, 2);
            centres.emplace_back(left + 1, top + 1);
        }
    }
    // Sixty pixels of track hold ten dots, each two pen widths of track beyond the last.
    ASSERT_EQ(centres.size(), 10u);
    std::sort(centres.begin(), centres.end());
    for (std::size_t i = 1; i < centres.size(); ++i) {
        const int dx = centres[i].first - centres[i - 1].first;
        const int dy = centres[i].second - centres[i - 1].second;
        EXPECT_GE(dx, 3) << i;
        EXPECT_LE(dx, 5) << i;
        EXPECT_GE(dy, 1) << i;
        EXPECT_LE(dy, 3) << i;
    }
}

TEST(CanvasOnTop, KeptPolylineGivesThePixelsOfDrawingItAgain) {
    // A wide red zigzag that reaches past the right edge, drawn on top after each change below;
    // a second canvas draws it with Polyline every time.
    QWidget host;
    host.resize(60, 50);
    TCanvas kept(&host), plain(&host);
    const TPen red{0x000000FF, 3, TPenStyle::psSolid};
    const TPen lime{kLime, 3, TPenStyle::psDot};
    const TArrayPoint zigzag{{0, 10}, {20, 40}, {35, 5}, {70, 30}};
    const TArrayPoint other{{5, 45}, {55, 20}};
    struct {
        const char* what;
        std::function<void(TCanvas&)> change;
        TArrayPoint top;
        TPen topPen;
    } const steps[] = {
        {"first drawing", [](TCanvas&) {}, zigzag, red},
        {"nothing drawn since", [](TCanvas&) {}, zigzag, red},
        {"dots across it",
         [&](TCanvas& c) {
             c.Pen = lime;
             c.Polyline({{0, 25}, {60, 25}});
         },
         zigzag, red},
        {"cleared", [](TCanvas& c) { c.Clear(); }, zigzag, red},
        {"other points", [](TCanvas&) {}, other, red},
        {"wider pen", [](TCanvas&) {}, other, TPen{0x000000FF, 5, TPenStyle::psSolid}},
        {"a smaller surface", [](TCanvas& c) { c.SetSize(QSize(40, 30)); }, zigzag, red},
        {"dots after the resize",
         [&](TCanvas& c) {
             c.Pen = lime;
             c.Polyline({{0, 15}, {40, 15}});
         },
         zigzag, red},
    };
    for (const auto& s : steps) {
        for (TCanvas* c : {&kept, &plain}) {
            s.change(*c);
            c->Pen = s.topPen;
        }
        kept.PolylineOnTop(s.top);
        plain.Polyline(s.top);
        ASSERT_EQ(kept.Surface(), plain.Surface()) << s.what;
    }
    // The dots really lie under the kept polyline somewhere: some are covered, some show.
    int limePixels = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb px = kept.Surface().pixel(x, y);
            limePixels += qAlpha(px) == 255 && FromQRgb(px) == kLime ? 1 : 0;
        }
    }
    EXPECT_GT(limePixels, 0);
    EXPECT_LT(limePixels, 7 * 9); // seven dots, the one at x 30 under the zigzag
}
