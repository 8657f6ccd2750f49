// The deviation graph: showing and hiding, the scrolling samples, the spacing overflow and the
// window's settings.
#include "AppFixture.h"

#include "app/graph/AngDev.h"
#include "platform/core/ErrorReport.h"

#include <QValueAxis>

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

class GraphTest : public AppTest {
  protected:
    TFastLineSeries& Series() const { return *Env->AngDev_Form->Series1; }

    std::vector<double> Xs() const {
        std::vector<double> xs;
        for (int i = 0; i < Series().Count(); ++i) {
            xs.push_back(Series().XValue(i));
        }
        return xs;
    }

    std::vector<double> Ys() const {
        std::vector<double> ys;
        for (int i = 0; i < Series().Count(); ++i) {
            ys.push_back(Series().YValue(i));
        }
        return ys;
    }

    void ExpectStartValues() const {
        for (double y : Ys()) {
            EXPECT_TRUE(y >= 0 && y <= 19 && y == std::floor(y)) << y;
        }
    }

    // The probe point that the next graph samples read.
    static void SetProbe(TEnvironment& env, TPoint p) {
        TSimulationTestAccess::SetCurPos(TEnvironmentTestAccess::Flight(env), p);
    }

    void GraphTick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Env->AngleGraphTimerTimer();
        }
    }
};

using Xlist = std::vector<double>;

} // namespace

TEST_F(GraphTest, FirstShowingAddsThreePointsAndEachSampleAddsTheSpanBeyondTheLast) {
    TEnvironment& env = MakeWindow();
    GraphTick(); // hidden: nothing happens
    env.AngleDevButClick();
    ASSERT_NE(env.AngDev_Form, nullptr);
    EXPECT_TRUE(TEnvironmentTestAccess::ShowGraph(env));
    EXPECT_TRUE(env.AngDev_Form->isVisible());
    EXPECT_EQ(Xs(), (Xlist{0, 1, 2}));
    ExpectStartValues();
    for (double x : {4, 7, 12, 20, 33}) {
        GraphTick();
        ASSERT_EQ(Series().Count(), 3);
        EXPECT_EQ(Series().LastX(), x);
    }
    EXPECT_EQ(Xs(), (Xlist{12, 20, 33}));
}

TEST_F(GraphTest, SpacingOverflowRestartsFromFivePointsAtThe185thTickAndEvery135thAfter) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    for (int tick = 1; tick <= 184; ++tick) {
        const double last = Series().LastX();
        GraphTick();
        ASSERT_EQ(Series().Count(), 3) << "tick " << tick;
        ASSERT_GT(Series().LastX(), last) << "tick " << tick;
    }
    EXPECT_GT(Series().LastX(), 1e38);
    GraphTick();
    EXPECT_EQ(Xs(), (Xlist{1, 2, 3, 4, 5}));
    ExpectStartValues();
    // From here on 134 samples, each spacing the sum of the four current ones, then the reset.
    const Xlist firstSamples = {9, 16, 29, 54, 103};
    for (int round = 0; round < 2; ++round) {
        for (int tick = 1; tick <= 134; ++tick) {
            const double last = Series().LastX();
            GraphTick();
            ASSERT_EQ(Series().Count(), 5) << "round " << round << " tick " << tick;
            ASSERT_GT(Series().LastX(), last) << "round " << round << " tick " << tick;
            if (round == 0 && tick <= 5) {
                EXPECT_EQ(Series().LastX(), firstSamples[static_cast<std::size_t>(tick - 1)]);
            }
        }
        GraphTick();
        EXPECT_EQ(Xs(), (Xlist{1, 2, 3, 4, 5})) << "round " << round;
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GraphTest, HidingKeepsThePointsAndShowingAgainAddsThreeInFront) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    GraphTick(3);
    EXPECT_EQ(Xs(), (Xlist{4, 7, 12}));
    env.AngleDevButClick();
    EXPECT_FALSE(TEnvironmentTestAccess::ShowGraph(env));
    EXPECT_FALSE(env.AngDev_Form->isVisible());
    GraphTick(5);
    EXPECT_EQ(Xs(), (Xlist{4, 7, 12}));
    env.AngleDevButClick();
    EXPECT_TRUE(env.AngDev_Form->isVisible());
    EXPECT_EQ(Xs(), (Xlist{0, 1, 2, 4, 7, 12}));
    GraphTick(); // spacing: the whole span 0 .. 12
    EXPECT_EQ(Xs(), (Xlist{1, 2, 4, 7, 12, 24}));
}

TEST_F(GraphTest, HiddenBeforeTheFirstSampleASecondShowingPutsEachNewPointBehindItsTwin) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    const std::vector<double> first = Ys();
    env.AngleDevButClick();
    env.AngleDevButClick();
    EXPECT_EQ(Xs(), (Xlist{0, 0, 1, 1, 2, 2}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Series().YValue(2 * i), first[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(GraphTest, SampleIsTheRouteStartMinusTheProbeHeight) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    SetProbe(env, TPoint{40, env.Flight().Path()[0].Y - 17});
    GraphTick();
    EXPECT_EQ(Series().YValue(Series().Count() - 1), 17);
    SetProbe(env, TPoint{300, env.Flight().Path()[0].Y +
                                  130}); // below the axis range: kept, drawn clipped
    GraphTick();
    EXPECT_EQ(Series().YValue(Series().Count() - 1), -130);
    EXPECT_EQ(env.AngDev_Form->Chart1->LeftAxis().Minimum(), -90);
    EXPECT_EQ(env.AngDev_Form->Chart1->LeftAxis().Maximum(), 90);
}

// The spacing is last - first in extended precision, rounded to the nearest float; it overflows
// from 2^128 - 2^103 on, halfway between the largest float and 2^128.
TEST_F(GraphTest, SpacingOverflowsExactlyWhereRoundingToAFloatReachesInfinity) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    const double halfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    const double below = std::nextafter(halfway, 0.0); // 2^128 - 2^103 - 2^75
    struct {
        double first, last;
        bool overflows;
    } const cases[] = {
        {0, below, false},
        {0, halfway, true},
        {0, std::ldexp(1.0, 128), true},
        // 2^128 - 2^103 - 2^64 is exact in extended precision and rounds down to the largest
        // float; a difference taken in double precision would round up to the halfway value.
        {std::ldexp(1.0, 64), halfway, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SCOPED_TRACE(c.last);
        Series().Clear();
        Series().Add(c.first, 0);
        Series().Add(c.last, 0);
        GraphTick();
        if (c.overflows) {
            EXPECT_EQ(Xs(), (Xlist{1, 2, 3, 4, 5}));
        } else {
            const long double step = static_cast<long double>(c.last) - c.first;
            ASSERT_EQ(static_cast<float>(step), FLT_MAX);
            EXPECT_EQ(Xs(), (Xlist{c.last, static_cast<double>(c.last + (long double)FLT_MAX)}));
        }
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GraphTest, AnyOtherErrorShowsItsMessageAndTheOldestPointGoesAllTheSame) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    TSimulationTestAccess::ClearPath(TEnvironmentTestAccess::Flight(env));
    GraphTick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_FALSE(Messages[0].empty());
    EXPECT_EQ(Xs(), (Xlist{1, 2}));
}

TEST_F(GraphTest, ErrorInTheSamplingStepIsShownWithItsOwnMessage) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    Series().Clear(); // no point 0 to read the spacing from, nor to delete afterwards
    RunHandler([&] { env.AngleGraphTimerTimer(); });
    // The failed read of point 0 in the box of the sampling step; the failed deletion of point 0
    // that follows in every case, reported by the application object.
    EXPECT_EQ(Messages, (std::vector<std::string>{"List index out of bounds (0)",
                                                  "List index out of bounds (0)"}));
    EXPECT_EQ(Series().Count(), 0);
}

TEST_F(GraphTest, GraphWindowIsASmallBlackToolWindowOnTopAtItsPlace) {
    TEnvironment& env = MakeWindow();
    env.AngDev_Form = new TAngDev_Form(&env); // as the program entry does
    TAngDev_Form& form = *env.AngDev_Form;
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle().toStdString(), "Angular deviation");
    EXPECT_EQ(form.ClientWidth(), 224);
    EXPECT_EQ(form.ClientHeight(), 143);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(form.Chart1->geometry(), QRect(0, 0, 225, 153));

    env.AngleDevButClick();
    EXPECT_EQ(env.AngDev_Form, &form);
    EXPECT_EQ(form.pos(), QPoint(792, 108));
    SetProbe(env, TPoint{0, env.Flight().Path()[0].Y});
    GraphTick(4);
    TChart& chart = *form.Chart1;
    EXPECT_EQ(chart.BottomAxis().Minimum(), 7);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 20);
    EXPECT_EQ(chart.LeftAxis().Minimum(), -90);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 90);

    // Black all over but for the axis text and the orange line.
    const QImage shot = form.grab().toImage();
    const auto near = [](QRgb px, int red, int green, int blue) {
        return std::abs(qRed(px) - red) < 48 && std::abs(qGreen(px) - green) < 48 &&
               std::abs(qBlue(px) - blue) < 48;
    };
    int black = 0, orange = 0, lime = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb px = shot.pixel(x, y);
            black += px == qRgb(0, 0, 0) ? 1 : 0;
            orange += near(px, 0xFF, 0x80, 0x00) ? 1 : 0;
            lime += near(px, 0x00, 0xFF, 0x00) && x < 20 ? 1 : 0; // the left axis labels
        }
    }
    EXPECT_GT(black, shot.width() * shot.height() / 2);
    EXPECT_GT(orange, 150); // two pixels wide across the plot
    EXPECT_GT(lime, 20);
}

// Lines of width 1 are one pixel wide in their full colour: the left axis red (0x000000FF),
// its inner ticks red, the bottom axis lime (0x0000FF00); the plot reaches the right edge.
TEST_F(GraphTest, AxesAreCrispFullColourLinesWithInnerTicksAndThePlotReachesTheRightEdge) {
    TEnvironment& env = MakeWindow();
    env.AngleDevButClick();
    const QImage shot = env.AngDev_Form->grab().toImage();
    const auto colour = [&](int x, int y) { return FromQRgb(shot.pixel(x, y)); };

    // The column (vertical) or the row with the most pixels of a colour, and their number.
    const auto fullest = [&](TColor wanted, bool vertical) {
        std::pair<int, int> best{-1, 0};
        const int lines = vertical ? shot.width() : shot.height();
        const int length = vertical ? shot.height() : shot.width();
        for (int i = 0; i < lines; ++i) {
            int count = 0;
            for (int j = 0; j < length; ++j) {
                count += (vertical ? colour(i, j) : colour(j, i)) == wanted ? 1 : 0;
            }
            if (count > best.second) {
                best = {i, count};
            }
        }
        return best;
    };
    // The left axis, a red line down most of the window; the bottom axis, a lime row from the
    // left axis to the right edge.
    const auto [axisX, red] = fullest(0x000000FFu, true);
    ASSERT_GE(axisX, 0);
    EXPECT_GT(red, shot.height() * 3 / 4);
    const int axisY = fullest(0x0000FF00u, false).first;
    ASSERT_GE(axisY, 0);
    for (int x = axisX + 5; x < shot.width(); ++x) { // right of the inner tick at -90
        EXPECT_EQ(colour(x, axisY), 0x0000FF00u) << "bottom axis at column " << x;
    }

    // No half-bright copies beside the lines (the labels' smoothed text aside).
    const auto dim = [](QRgb px, int (*channel)(QRgb)) {
        const int others = qRed(px) + qGreen(px) + qBlue(px) - channel(px);
        return channel(px) >= 0x40 && channel(px) <= 0xC0 && others < 0x40;
    };
    for (int y = axisY - 100; y < axisY; ++y) {
        EXPECT_FALSE(dim(shot.pixel(axisX - 1, y), qRed)) << "left of the left axis, row " << y;
        EXPECT_FALSE(dim(shot.pixel(axisX + 1, y), qRed)) << "right of the left axis, row " << y;
    }
    for (int x = axisX + 5; x < shot.width(); ++x) {
        EXPECT_FALSE(dim(shot.pixel(x, axisY - 1), qGreen)) << "above the bottom axis, " << x;
        EXPECT_FALSE(dim(shot.pixel(x, axisY + 1), qGreen)) << "below the bottom axis, " << x;
    }

    // Inner ticks: red runs into the plot right of the axis at five evenly spaced rows, the
    // values -90, -45, 0, 45 and 90.
    std::vector<int> tickRows;
    for (int y = 0; y < shot.height(); ++y) {
        if (colour(axisX + 1, y) == 0x000000FFu && colour(axisX + 3, y) == 0x000000FFu) {
            tickRows.push_back(y);
        }
    }
    ASSERT_EQ(tickRows.size(), 5u);
    EXPECT_EQ(tickRows.back(), axisY);
    for (std::size_t i = 2; i < tickRows.size(); ++i) {
        const int step = tickRows[i] - tickRows[i - 1];
        EXPECT_LE(std::abs(step - (tickRows[1] - tickRows[0])), 1) << i;
    }
}
