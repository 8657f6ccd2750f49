// The chart control: automatic axes follow the points, fixed ones keep their range, and the
// chart owns its series.
#include "platform/Chart.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

TEST(Chart, BottomAxisSpansThePointsPresentAfterEveryChange) {
    TChart chart;
    // SetMinMax turns the automatic range off, so the Y values 500 and -500 added below must leave
    // the left axis at -90 to 90.
    chart.LeftAxis().SetMinMax(-90, 90);
    TFastLineSeries& series = chart.AddSeries();
    series.Add(0, 500);
    series.Add(1, -500);
    series.Add(3, 0);
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 3);
    // Index 0 is the point at X = 0; without it the smallest X left is 1, so the automatic axis
    // has to shrink as well as grow.
    series.Delete(0);
    EXPECT_EQ(chart.BottomAxis().Minimum(), 1);
    series.Add(1e38, 7);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 1e38);
    EXPECT_FALSE(chart.LeftAxis().Automatic());
    EXPECT_EQ(chart.LeftAxis().Minimum(), -90);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 90);
}

TEST(Chart, SeriesIsDrawnAgainstBothAxes) {
    TChart chart;
    TFastLineSeries& series = chart.AddSeries();
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(&chart.Series(0), &series);
    const QList<QAbstractSeries*> drawn = chart.chart()->series();
    ASSERT_EQ(drawn.size(), 1);
    // The pointers are compared, so the chart has to draw the series' own Qt line and not a copy
    // of it.
    EXPECT_EQ(drawn[0], series.Line());
    const QList<QAbstractAxis*> axes = series.Line()->attachedAxes();
    EXPECT_EQ(axes.size(), 2);
    EXPECT_TRUE(axes.contains(&chart.LeftAxis().Axis()));
    EXPECT_TRUE(axes.contains(&chart.BottomAxis().Axis()));
}
