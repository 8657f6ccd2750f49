// The fast line series: point order by X, bounds checks, and the copy drawn by Qt.
#include "platform/Series.h"
#include "platform/core/Errors.h"

#include <QLineSeries>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

// Reads the points back by index, so the comparisons see the order a caller of the series sees.
std::vector<std::pair<double, double>> Points(const TFastLineSeries& series) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < series.Count(); ++i) {
        points.emplace_back(series.XValue(i), series.YValue(i));
    }
    return points;
}

struct OrderCase {
    const char* Name;
    std::vector<std::pair<double, double>> Added; // (X, Y) in the order of adding
    std::vector<std::pair<double, double>> Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderCase; a failing case is then shown by its name.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.Name;
}

class SeriesOrder : public ::testing::TestWithParam<OrderCase> {};

} // namespace

// Within a case each Y is different, which tells points of equal X apart. In the last case (3, 5)
// arrives after (4, 4) and has to land behind (3, 3), the last point with X not above 3, and
// before (4, 4).
TEST_P(SeriesOrder, NewPointGoesBehindTheLastPointWhoseXIsNotGreater) {
    TFastLineSeries series;
    for (const auto& [x, y] : GetParam().Added) {
        series.Add(x, y);
    }
    EXPECT_EQ(Points(series), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesOrder,
    ::testing::Values(
        OrderCase{"EqualXGoesBehind", {{1, 10}, {1, 11}, {1, 12}}, {{1, 10}, {1, 11}, {1, 12}}},
        OrderCase{"SmallestGoesToTheFront", {{5, 1}, {6, 2}, {2, 3}}, {{2, 3}, {5, 1}, {6, 2}}},
        OrderCase{"BetweenTwo", {{0, 1}, {10, 2}, {5, 3}}, {{0, 1}, {5, 3}, {10, 2}}},
        OrderCase{"SecondRunInterleaves",
                  {{0, 1}, {1, 2}, {2, 3}, {0, 4}, {1, 5}, {2, 6}},
                  {{0, 1}, {0, 4}, {1, 2}, {1, 5}, {2, 3}, {2, 6}}},
        OrderCase{"BehindTheLastOfSeveralEqual",
                  {{1, 1}, {3, 2}, {3, 3}, {4, 4}, {3, 5}},
                  {{1, 1}, {3, 2}, {3, 3}, {3, 5}, {4, 4}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Series, LabelAndColourTravelWithTheirPoint) {
    TFastLineSeries series;
    series.Add(4, 0, "four", 0x00112233);
    // Add returns the index where the point came to rest: 2 goes before 4 and gives 0, then 3 goes
    // between them and gives 1.
    EXPECT_EQ(series.Add(2, 0, "two"), 0);
    EXPECT_EQ(series.Add(3, 0, "three", 0x00445566), 1);
    EXPECT_EQ(series.Point(0).Label, "two");
    // No colour was given for this point, so it carries the default.
    EXPECT_EQ(series.Point(0).Color, clSeriesColor);
    EXPECT_EQ(series.Point(1).Label, "three");
    EXPECT_EQ(series.Point(1).Color, 0x00445566u);
    EXPECT_EQ(series.Point(2).Label, "four");
    EXPECT_EQ(series.Point(2).Color, 0x00112233u);
}

TEST(Series, DeleteClearAndEndsKeepTheOrder) {
    TFastLineSeries series;
    for (double x : {3.0, 1.0, 2.0, 5.0}) {
        series.Add(x, x * 10);
    }
    // The points stand as 1, 2, 3, 5 whatever the order of adding, so index 0 is X = 1 and the
    // ends become 2 and 5.
    series.Delete(0);
    EXPECT_EQ(series.FirstX(), 2);
    EXPECT_EQ(series.LastX(), 5);
    series.Delete(series.Count() - 1);
    EXPECT_EQ(Points(series), (std::vector<std::pair<double, double>>{{2, 20}, {3, 30}}));
    series.Clear();
    EXPECT_EQ(series.Count(), 0);
}

TEST(Series, IndexesOutsideThePointsRaiseListError) {
    TFastLineSeries series;
    EXPECT_THROW(series.FirstX(), EListError);
    EXPECT_THROW(series.LastX(), EListError);
    EXPECT_THROW(series.Delete(0), EListError);
    series.Add(1, 1);
    series.Add(2, 2);
    EXPECT_THROW(series.XValue(2), EListError);
    EXPECT_THROW(series.XValue(-1), EListError);
    EXPECT_THROW(series.Delete(2), EListError);
    EXPECT_THROW(series.Delete(-1), EListError);
    // The refused deletions must leave both points in place.
    EXPECT_EQ(series.Count(), 2);
}

TEST(Series, QtSeriesGetsAllPointsInOneReplaceAfterEveryChange) {
    TFastLineSeries series;
    QLineSeries& line = *series.Line();
    // Qt emits pointsReplaced for a whole replacement and the other three signals for changes to
    // single points or runs of them, so the two counters tell which way the series updated its
    // line.
    int replaced = 0;
    int singly = 0;
    QObject::connect(&line, &QXYSeries::pointsReplaced, [&] { ++replaced; });
    QObject::connect(&line, &QXYSeries::pointAdded, [&] { ++singly; });
    QObject::connect(&line, &QXYSeries::pointRemoved, [&] { ++singly; });
    QObject::connect(&line, &QXYSeries::pointsRemoved, [&] { ++singly; });
    const auto drawn = [&] {
        std::vector<std::pair<double, double>> points;
        for (const QPointF& p : line.points()) {
            points.emplace_back(p.x(), p.y());
        }
        return points;
    };

    series.Add(2, 5);
    series.Add(0, 7);
    series.Add(1, -3);
    EXPECT_EQ(drawn(), Points(series));
    series.Delete(0);
    EXPECT_EQ(drawn(), (std::vector<std::pair<double, double>>{{1, -3}, {2, 5}}));
    series.Clear();
    EXPECT_TRUE(line.points().isEmpty());
    // Three additions, one deletion and the Clear make five changes, each with one replacement.
    EXPECT_EQ(replaced, 5);
    EXPECT_EQ(singly, 0);
}
