/*
 * Checks GraphMarkers' readings on a series copy with markers A and B. nearestPoint turns a time
 * into a point number, and readChannel reads each marker's value and the difference B − A.
 * statisticsBetween gives the count, extremes and mean of the points the markers enclose. A
 * half-million-point series is checked against a plain scan. Times out of order and non-finite
 * values must give the same figures as visiting every point. durationText is checked with the
 * Japanese catalogue in force.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "catalogue/Catalogue.h"
#include "display/DisplayTestData.h"
#include "graph_axis/GraphMarkers.h"
#include "graph_axis/GraphSeriesCopies.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// Snapshot of the data set that the marker functions read.
GraphSeriesCopies copiesOf(const DataSet& data) {
    GraphSeriesCopies copies;
    copies.extract(data);
    return copies;
}

// Point j (from 1) at start + (j − 1) seconds holding values[j − 1].
std::shared_ptr<DataSet> makeSeries(const std::vector<double>& values) {
    return DisplayTestData::make({20}, static_cast<int>(values.size()), DisplayTestData::start(),
                                 ONE_SECOND, [&values](int, int j) { return values[j - 1]; });
}

// Time of point `point` in a series built by makeSeries.
double at(int point) {
    return DisplayTestData::start() + (point - 1) * ONE_SECOND;
}

TEST(GraphMarkers, TheNearestPointToATimeWhateverTheAxisShows) {
    const GraphSeriesCopies copies = copiesOf(*makeSeries({1, 2, 3, 4, 5}));
    const struct {
        const char* name;
        double t;
        int expected;
    } cases[] = {
        {"on a point", at(3), 3},
        {"before the first", at(1) - 100, 1},
        {"after the last", at(5) + 100, 5},
        {"nearer the later", at(2) + 0.75 * ONE_SECOND, 3},
        {"half way: the earlier", at(2) + 0.5 * ONE_SECOND, 2},
    };
    // A time exactly half way goes to the earlier point, and times outside the series snap to the
    // first or last point.
    for (const auto& c : cases)
        EXPECT_EQ(GraphMarkers::nearestPoint(copies, c.t), c.expected) << c.name;
    // An empty copy has no point to return, so 0.
    EXPECT_EQ(GraphMarkers::nearestPoint(GraphSeriesCopies(), at(1)), 0);
}

TEST(GraphMarkers, ValuesDeltaAndStatisticsBetweenTheMarkers) {
    const GraphSeriesCopies copies = copiesOf(*makeSeries({4, 7, -2, 9, 9, 1, 6}));
    // A on point 2, B on point 6: the run 7, −2, 9, 9, 1 (both ends in).
    const GraphMarkers::ChannelReading r = GraphMarkers::readChannel(copies, 1, at(2), at(6));
    EXPECT_EQ(r.pointA, 2);
    EXPECT_EQ(r.pointB, 6);
    EXPECT_EQ(r.valueA, 7);
    EXPECT_EQ(r.valueB, 1);
    EXPECT_EQ(r.delta, -6);
    EXPECT_EQ(r.between.firstPoint, 2);
    EXPECT_EQ(r.between.lastPoint, 6);
    EXPECT_EQ(r.between.count, 5);
    EXPECT_EQ(r.between.min, -2);
    EXPECT_EQ(r.between.max, 9);
    EXPECT_DOUBLE_EQ(r.between.mean, 24.0 / 5);

    // B before A reads the same run; Δ stays B − A.
    const GraphMarkers::ChannelReading back = GraphMarkers::readChannel(copies, 1, at(6), at(2));
    EXPECT_EQ(back.delta, 6);
    EXPECT_EQ(back.between.min, -2);
    EXPECT_EQ(back.between.count, 5);

    // A marker between points counts only the points inside.
    const GraphMarkers::RunStatistics inside = GraphMarkers::statisticsBetween(
        copies, 1, at(3) - 0.4 * ONE_SECOND, at(4) + 0.4 * ONE_SECOND);
    EXPECT_EQ(inside.firstPoint, 3);
    EXPECT_EQ(inside.lastPoint, 4);
    EXPECT_DOUBLE_EQ(inside.mean, 3.5);

    // Between two points with none in between, and with one marker only.
    EXPECT_TRUE(GraphMarkers::statisticsBetween(copies, 1, at(3) + 0.2 * ONE_SECOND,
                                                at(3) + 0.6 * ONE_SECOND)
                    .isEmpty());
    // With no B marker there is no second value, no difference and no run.
    const GraphMarkers::ChannelReading onlyA = GraphMarkers::readChannel(copies, 1, at(4), {});
    EXPECT_EQ(onlyA.valueA, 9);
    EXPECT_FALSE(onlyA.valueB.has_value());
    EXPECT_FALSE(onlyA.delta.has_value());
    EXPECT_TRUE(onlyA.between.isEmpty());
}

TEST(GraphMarkers, StatisticsOfHalfAMillionPointsAgreeWithAPlainScan) {
    constexpr int n = 500000;
    std::vector<double> values(n);
    // Values rounded to hundredths, so the exact comparisons of min and max hold.
    for (int j = 0; j < n; ++j) values[j] = std::round(1000 * std::sin(j * 0.0013) + (j % 7)) / 100;
    const GraphSeriesCopies copies = copiesOf(*makeSeries(values));
    for (const auto& [a, b] :
         {std::pair{1, n}, std::pair{12345, 400001}, std::pair{250000, 250000}}) {
        double min = values[a - 1], max = values[a - 1], sum = 0;
        for (int j = a; j <= b; ++j) {
            min = std::min(min, values[j - 1]);
            max = std::max(max, values[j - 1]);
            sum += values[j - 1];
        }
        const GraphMarkers::RunStatistics s =
            GraphMarkers::statisticsBetween(copies, 1, at(a), at(b));
        EXPECT_EQ(s.count, b - a + 1);
        EXPECT_EQ(s.min, min);
        EXPECT_EQ(s.max, max);
        EXPECT_NEAR(s.mean, sum / (b - a + 1), 1e-9);
    }
}

TEST(GraphMarkers, TimesOutOfOrderOrValuesThatAreNotNumbersAreVisitedPointByPoint) {
    auto data = makeSeries({5, 1, 8, 3});
    // Point 4 stamped before point 1: it lies between markers at points 1 and 2.
    data->recDate->changeBaseValue(4, CellValue::fromDate(at(1) + 0.5 * ONE_SECOND));
    const GraphSeriesCopies copies = copiesOf(*data);
    ASSERT_FALSE(copies.timesAscending());
    const GraphMarkers::RunStatistics s = GraphMarkers::statisticsBetween(copies, 1, at(1), at(2));
    // 5, 1 and 3 are counted, giving min 1 and max 5, and the highest point number, 4, is the
    // run's last point.
    EXPECT_EQ(s.count, 3) << "points 1, 2 and 4";
    EXPECT_EQ(s.lastPoint, 4);
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.max, 5);
    // At 0.4 s, point 4 (0.1 s away) is nearer than point 1 (0.4 s) or point 2 (0.6 s).
    EXPECT_EQ(GraphMarkers::nearestPoint(copies, at(1) + 0.4 * ONE_SECOND), 4);
}

// The marker table's figures are those of the finite values between the
// markers: a missing point or an infinity is no reading.
TEST(GraphMarkers, StatisticsBetweenTheMarkersLeaveOutPointsWithoutAFiniteValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Between markers on points 1 and 5, five points are enclosed but only 20, 30 and 25 are
    // finite: mean 25, delta 25 − 20 = 5.
    auto data = makeSeries({20, nan, 30, inf, 25, -inf});
    for (const bool ordered : {true, false}) {
        // Out of order, every point is visited: the same figures.
        if (!ordered) data->recDate->changeBaseValue(6, CellValue::fromDate(at(1) - 1));
        const GraphSeriesCopies copies = copiesOf(*data);
        ASSERT_EQ(copies.timesAscending(), ordered);
        const GraphMarkers::ChannelReading r = GraphMarkers::readChannel(copies, 1, at(1), at(5));
        EXPECT_EQ(r.between.count, 5) << ordered;
        EXPECT_EQ(r.between.values, 3) << ordered;
        EXPECT_EQ(r.between.min, 20) << ordered;
        EXPECT_EQ(r.between.max, 30) << ordered;
        EXPECT_DOUBLE_EQ(r.between.mean, 25) << ordered;
        EXPECT_EQ(r.delta, 5);

        // Both markers on the NaN at point 2: the run holds one point but no value, and there is
        // no difference.
        const GraphMarkers::ChannelReading gap = GraphMarkers::readChannel(copies, 1, at(2), at(2));
        EXPECT_FALSE(gap.between.isEmpty());
        EXPECT_EQ(gap.between.values, 0);
        EXPECT_FALSE(gap.delta.has_value()) << "a missing point has no difference";
    }
}

TEST(GraphMarkers, DurationsReadAsTheSummaryShowsThem) {
    // The Japanese catalogue stays in force until the scope ends.
    const CatalogueLanguageScope japanese(Language::Japanese);
    EXPECT_EQ(GraphMarkers::durationText(2), u"2日 00:00:00");
    // The negative 30-second duration must read exactly as DateTimeSerial::durationText gives it.
    EXPECT_EQ(GraphMarkers::durationText(-30 * ONE_SECOND),
              DateTimeSerial::durationText(-30 * ONE_SECOND));
}

}  // namespace
