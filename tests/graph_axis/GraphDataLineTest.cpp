/*
 * Checks IndexedValues' range queries against plain loops over random data: extremes, first and
 * last positions of ties, sums, runs with gaps and means. It then checks that buildDataLine, which
 * looks values up by range, yields exactly the same GraphDataLine as buildDataLinePointByPoint.
 * The two are compared over many series sizes and views, with gaps, times out of order and a
 * second recording. A few cases pin down exact column output, an empty range and a
 * half-million-point series. GraphSeriesCopies.extractAdded is shown to extend an existing copy
 * after the data set grows. Every build works on a GraphSeriesCopies extracted from the data,
 * never on the data set directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "display/DisplayTestData.h"
#include "graph_axis/GraphDataLine.h"
#include "graph_axis/GraphSeriesCopies.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// Takes a snapshot of the data set's series for the graph builders, which read only this copy.
GraphSeriesCopies copiesOf(const DataSet& data) {
    GraphSeriesCopies copies;
    copies.extract(data);
    return copies;
}

// One channel of kind 20. Point j lies at start + (j − 1)·step and holds values[j − 1].
std::shared_ptr<DataSet> makeSeries(const std::vector<double>& values, double step = ONE_SECOND) {
    return DisplayTestData::make({20}, static_cast<int>(values.size()), DisplayTestData::start(),
                                 step, [&values](int, int j) { return values[j - 1]; });
}

// Every field must match exactly except the average, which may differ by up to 1e-9.
void expectSameLine(const GraphDataLine& a, const GraphDataLine& b, const std::string& what) {
    EXPECT_EQ(a.firstPoint, b.firstPoint) << what;
    EXPECT_EQ(a.drawTo, b.drawTo) << what;
    EXPECT_EQ(a.startPoint, b.startPoint) << what;
    EXPECT_EQ(a.endPoint, b.endPoint) << what;
    EXPECT_EQ(a.minPoint, b.minPoint) << what;
    EXPECT_EQ(a.maxPoint, b.maxPoint) << what;
    EXPECT_NEAR(a.average, b.average, 1e-9) << what;
}

TEST(IndexedValues, RunsAgreeWithAPlainScanWhateverTheirEnds) {
    // Few distinct values, so that ties are everywhere.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> small(0, 5);
    // The sizes sit just below, on and above 16 and 256, and one is far larger, so runs of every
    // length and position relative to those counts are tried.
    for (const int n : {1, 2, 15, 16, 17, 255, 256, 257, 4100}) {
        IndexedValues v;
        // The values are all set before reindex(1), and only then are the range queries made.
        v.resize(0, n, 0);
        for (int p = 1; p <= n; ++p) v.set(p, small(random));
        v.reindex(1);
        std::uniform_int_distribution<int> point(1, n);
        for (int trial = 0; trial < 300; ++trial) {
            int a = point(random), b = point(random);
            if (a > b) std::swap(a, b);
            // Reference scan. The first position of an extreme moves only on a strictly better
            // value; the last moves on an equal one too. For 3, 5, 5 the first maximum is point 2
            // and the last is point 3.
            double max = v[a], min = v[a], sum = 0;
            int firstMax = a, lastMax = a, firstMin = a, lastMin = a;
            for (int p = a; p <= b; ++p) {
                if (v[p] > max) max = v[p], firstMax = p;
                if (v[p] >= max) lastMax = p;
                if (v[p] < min) min = v[p], firstMin = p;
                if (v[p] <= min) lastMin = p;
                sum += v[p];
            }
            ASSERT_EQ(v.max(a, b), max) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.min(a, b), min) << n << ' ' << a << ' ' << b;
            ASSERT_DOUBLE_EQ(v.sum(a, b), sum) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.firstOfMax(a, b), firstMax) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.lastOfMax(a, b), lastMax) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.firstOfMin(a, b), firstMin) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.lastOfMin(a, b), lastMin) << n << ' ' << a << ' ' << b;
        }
    }
}

// A missing point, not-a-number and the infinities are gaps: every figure of
// a run is that of its finite values alone.
TEST(IndexedValues, GapsAreLeftOutOfEveryFigureOfARun) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(5);
    std::uniform_int_distribution<int> small(0, 8);
    for (const int n : {1, 17, 300, 4100}) {
        IndexedValues v;
        v.resize(0, n, 0);
        for (int p = 1; p <= n; ++p) {
            // Codes 0 to 5 are ordinary values; 6, 7 and 8 become NaN, +∞ and −∞.
            const int k = small(random);
            v.set(p, k == 6 ? nan : k == 7 ? inf : k == 8 ? -inf : k);
        }
        v.reindex(1);
        std::uniform_int_distribution<int> point(1, n);
        for (int trial = 0; trial < 300; ++trial) {
            int a = point(random), b = point(random);
            if (a > b) std::swap(a, b);
            int count = 0, firstMax = 0, firstMin = 0;
            double sum = 0;
            for (int p = a; p <= b; ++p) {
                // Non-finite points are skipped, so the reference figures come from finite values
                // only.
                if (!std::isfinite(v[p])) continue;
                // The first finite value starts both extremes; only a strictly greater or smaller
                // one replaces it, so the earliest extreme wins ties.
                if (count == 0 || v[p] > v[firstMax]) firstMax = p;
                if (count == 0 || v[p] < v[firstMin]) firstMin = p;
                sum += v[p];
                ++count;
            }
            const IndexedValues::Block r = v.run(a, b);
            ASSERT_EQ(r.count, count) << n << ' ' << a << ' ' << b;
            // allFinite holds only when every point of the run was counted.
            ASSERT_EQ(v.allFinite(a, b), count == b - a + 1);
            // A run with no finite value must give a NaN mean; its other figures are not checked.
            if (count == 0) {
                EXPECT_TRUE(std::isnan(v.mean(a, b)));
                continue;
            }
            ASSERT_EQ(r.max, v[firstMax]) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(r.min, v[firstMin]) << n << ' ' << a << ' ' << b;
            ASSERT_DOUBLE_EQ(r.sum, sum);
            ASSERT_DOUBLE_EQ(v.mean(a, b), sum / count);
            ASSERT_EQ(v.firstOfMax(a, b), firstMax) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.firstOfMin(a, b), firstMin) << n << ' ' << a << ' ' << b;
        }
    }
    // Values whose sum is beyond the largest double still have their mean.
    IndexedValues huge;
    // max + max overflows to +∞, yet the mean of the two finite values must still be max; the NaN
    // third point is left out.
    const double max = std::numeric_limits<double>::max();
    huge.resize(0, 3, 0);
    huge.set(1, max);
    huge.set(2, max);
    huge.set(3, nan);
    huge.reindex(1);
    EXPECT_EQ(huge.mean(1, 3), max);
}

TEST(GraphDataLine, LooksUpTheSameLineAsVisitingEveryPoint) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> small(0, 9);
    for (const int n : {1, 2, 3, 40, 1000, 5000}) {
        const std::vector<double> values = [&] {
            std::vector<double> v(static_cast<std::size_t>(n));
            for (double& x : v) x = small(random) * 0.5;
            return v;
        }();
        auto data = makeSeries(values);
        // A second recording starts half-way.
        if (n > 2) data->dataType->changeBaseValue(n / 2, 1);
        const GraphSeriesCopies copies = copiesOf(*data);
        const double t1 = DisplayTestData::start();
        const double tn = t1 + (n - 1) * ONE_SECOND;
        // At least one second wide, so a single point still gives non-zero view widths.
        const double span = std::max(tn - t1, ONE_SECOND);
        const struct {
            double left, right, perPixel;
        } views[] = {
            {t1, tn, span / 500},                            // everything, many points a column
            {t1, tn, span / 50000},                          // fewer points than columns
            {t1 + span * 0.3, t1 + span * 0.6, span / 300},  // inside, both edges cut
            {t1 - span, t1 + span * 0.2, span / 100},        // before the first point
            {t1 + span * 0.9, tn + span, span / 700},        // beyond the last point
            {t1 + 0.5 * ONE_SECOND, t1 + 0.7 * ONE_SECOND, ONE_SECOND / 1000},  // between points
            {tn + 1, tn + 2, 0.01},                                             // after every point
            {t1 - 2, t1 - 1, 0.01},  // before every point
            {t1, tn, 0},             // no column width
        };
        for (const auto& view : views) {
            const std::string what = std::to_string(n) + " points, " +
                                     std::to_string(view.left - t1) + " … " +
                                     std::to_string(view.right - t1);
            // Each view is built both ways on channel 1 and every field must agree.
            expectSameLine(
                buildDataLine(copies, 1, view.left, view.right, view.perPixel),
                buildDataLinePointByPoint(copies, 1, view.left, view.right, view.perPixel), what);
        }
    }
}

TEST(GraphDataLine, LooksUpTheSameLineWithGapsAsVisitingEveryPoint) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(13);
    std::uniform_int_distribution<int> small(0, 11);
    for (const int n : {1, 2, 3, 40, 1000, 5000}) {
        for (const bool runs : {false, true}) {
            std::vector<double> values(static_cast<std::size_t>(n));
            for (std::size_t j = 0; j < values.size(); ++j) {
                // Single gaps, or long runs of them that fill whole columns.
                const bool gap = runs ? (j / 97) % 3 == 1 : small(random) >= 9;
                // Gaps cycle through NaN, +∞ and −∞ by position, so all three kinds occur.
                values[j] = !gap ? small(random) * 0.5 : j % 3 == 0 ? nan : j % 3 == 1 ? inf : -inf;
            }
            values[0] = nan;  // the pen starts on a gap
            const GraphSeriesCopies copies = copiesOf(*makeSeries(values));
            const double t1 = DisplayTestData::start();
            const double tn = t1 + (n - 1) * ONE_SECOND;
            const double span = std::max(tn - t1, ONE_SECOND);
            const struct {
                double left, right, perPixel;
            } views[] = {
                {t1, tn, span / 500},
                {t1, tn, span / 50000},
                {t1 + span * 0.3, t1 + span * 0.6, span / 300},
                {t1 - span, t1 + span * 0.2, span / 100},
            };
            for (const auto& view : views) {
                const std::string what = std::to_string(n) + (runs ? " runs " : " single ") +
                                         std::to_string(view.right - view.left);
                const GraphDataLine line =
                    buildDataLine(copies, 1, view.left, view.right, view.perPixel);
                expectSameLine(
                    line,
                    buildDataLinePointByPoint(copies, 1, view.left, view.right, view.perPixel),
                    what);
                // A minPoint of 0 means none was found; any other must name a finite value (values
                // is 0-based, hence −1).
                if (line.minPoint != 0) EXPECT_TRUE(std::isfinite(values[line.minPoint - 1]));
                // The average must stay finite even when infinities lie in the view.
                EXPECT_TRUE(std::isfinite(line.average)) << what;
            }
        }
    }
}

TEST(GraphDataLine, StatisticsAreThoseOfTheFiniteValuesAndNoneWithoutAny) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double max = std::numeric_limits<double>::max();
    const double t1 = DisplayTestData::start();
    const struct {
        const char* what;
        std::vector<double> values;
        int minPoint, maxPoint;
        double average;
    } cases[] = {
        {"a missing point", {20, nan, 30}, 1, 3, 25},
        {"infinities", {inf, 20, -inf, 30}, 2, 4, 25},
        {"nothing finite", {nan, inf, -inf}, 0, 0, 0},
        {"a sum beyond the largest double", {max, nan, max}, 1, 1, max},
    };
    for (const auto& c : cases) {
        const GraphSeriesCopies copies = copiesOf(*makeSeries(c.values));
        const double tn = t1 + (static_cast<double>(c.values.size()) - 1) * ONE_SECOND;
        // Both builders are held to the same expected figures.
        for (const GraphDataLine& line :
             {buildDataLine(copies, 1, t1, tn, ONE_SECOND / 10),
              buildDataLinePointByPoint(copies, 1, t1, tn, ONE_SECOND / 10)}) {
            // The start and end points cover the whole series even where the end points are gaps.
            EXPECT_EQ(line.startPoint, 1) << c.what;
            EXPECT_EQ(line.endPoint, static_cast<int>(c.values.size())) << c.what;
            EXPECT_EQ(line.minPoint, c.minPoint) << c.what;
            EXPECT_EQ(line.maxPoint, c.maxPoint) << c.what;
            EXPECT_EQ(line.average, c.average) << c.what;
        }
    }
}

TEST(GraphDataLine, TimesOutOfOrderAreVisitedPointByPoint) {
    auto data = makeSeries({1, 5, 2, 8, 3});
    // Point 3 is stamped before point 1, so the times are no longer ascending.
    data->recDate->changeBaseValue(3, CellValue::fromDate(DisplayTestData::start() - 1));
    const GraphSeriesCopies copies = copiesOf(*data);
    // The comparison is only meaningful once the copy reports times out of order.
    ASSERT_FALSE(copies.timesAscending());
    const double t1 = DisplayTestData::start();
    expectSameLine(buildDataLine(copies, 1, t1 - 2, t1 + 1, ONE_SECOND),
                   buildDataLinePointByPoint(copies, 1, t1 - 2, t1 + 1, ONE_SECOND), "unordered");
}

TEST(GraphDataLine, EachColumnDrawsItsExtremesInTimeOrderAndTheLaterEqualWins) {
    // Points 2 and 3 hold the column's highest value: the later becomes the
    // bucket's highest point; the statistics take the earlier.
    auto data = makeSeries({1, 9, 9, 0, 4, 4});
    const GraphSeriesCopies copies = copiesOf(*data);
    const double t1 = DisplayTestData::start();
    // One column for points 2 … 5 (4 seconds a column).
    const GraphDataLine line = buildDataLine(copies, 1, t1, t1 + 5 * ONE_SECOND, 4 * ONE_SECOND);
    EXPECT_EQ(line.firstPoint, 1);
    // Point 1 opens the first column at the left edge; the next column closes
    // at point 5 with its highest point 3 and lowest point 4; the last at 6.
    EXPECT_EQ(line.drawTo, (std::vector<int>{1, 1, 3, 4, 4, 6}));
    // The statistics take the earlier of the two 9s, point 2, and the 0 at point 4 is the lowest;
    // the average is (1 + 9 + 9 + 0 + 4 + 4) / 6 = 27/6.
    EXPECT_EQ(line.maxPoint, 2);
    EXPECT_EQ(line.minPoint, 4);
    EXPECT_DOUBLE_EQ(line.average, 27.0 / 6);
    expectSameLine(line,
                   buildDataLinePointByPoint(copies, 1, t1, t1 + 5 * ONE_SECOND, 4 * ONE_SECOND),
                   "columns");
}

TEST(GraphDataLine, ALastPointBeforeTheRangeDrawsNothing) {
    auto data = makeSeries({1, 2, 3});
    const GraphSeriesCopies copies = copiesOf(*data);
    const double after = DisplayTestData::start() + 1;
    // The range opens after the last point, so nothing lies in it.
    const GraphDataLine line = buildDataLine(copies, 1, after, after + 1, 0.001);
    EXPECT_EQ(line.firstPoint, 0);
    EXPECT_TRUE(line.drawTo.empty());
    // An empty range shows as a start point one past the last (4 of 3) and an end point of 0.
    EXPECT_EQ(line.startPoint, 4);
    EXPECT_EQ(line.endPoint, 0);
    EXPECT_EQ(line.minPoint, 0);
    EXPECT_EQ(line.maxPoint, 0);
    EXPECT_EQ(line.average, 0);
}

TEST(GraphDataLine, HalfAMillionPointsKeepASingleSpikeInAFewSegmentsAColumn) {
    // One point of 500 among 20s at index 312345; the view is split into 1000 columns.
    constexpr int n = 500000;
    constexpr int spike = 312345;
    auto data = DisplayTestData::make({20}, n, DisplayTestData::start(), ONE_SECOND,
                                      [](int, int j) { return j == spike ? 500.0 : 20.0; });
    const GraphSeriesCopies copies = copiesOf(*data);
    const double t1 = DisplayTestData::start();
    const double tn = t1 + (n - 1) * ONE_SECOND;
    const GraphDataLine line = buildDataLine(copies, 1, t1, tn, (tn - t1) / 1000);
    // At most two drawn points a column plus a couple of columns' slack, while the lone spike must
    // still be drawn and be the maximum.
    EXPECT_LE(line.drawTo.size(), 2u * 1002u);
    EXPECT_NE(std::find(line.drawTo.begin(), line.drawTo.end(), spike), line.drawTo.end());
    EXPECT_EQ(line.maxPoint, spike);
    EXPECT_EQ(line.startPoint, 1);
    EXPECT_EQ(line.endPoint, n);
}

TEST(GraphSeriesCopies, AddedPointsAreCopiedOnTopOfTheOldOnes) {
    auto data = makeSeries({3, 1, 2});
    GraphSeriesCopies copies = copiesOf(*data);
    DataSet more;
    auto channel = std::make_shared<Series>();
    channel->kind.setCode(20);
    more.dataValueAdd(channel);
    // The time, type and value columns each get one entry so the new row lines up; point 4 lands
    // 10 s after start, after point 3.
    more.recDate->addOneData(CellValue::fromDate(DisplayTestData::start() + 10 * ONE_SECOND));
    more.dataType->addOneData(0);
    channel->addOneData(7.5);
    ASSERT_TRUE(data->appendData(more));
    // Only the added row is copied onto the existing snapshot, which must grow to 4 points.
    copies.extractAdded(*data);
    ASSERT_EQ(copies.size(), 4);
    EXPECT_EQ(copies.values(1)[4], 7.5);
    EXPECT_EQ(copies.values(1).lastOfMax(1, 4), 4);
    // The sum is 3 + 1 + 2 + 7.5 = 13.5 and the new 7.5 is the last maximum, so the range data
    // covers the added point.
    EXPECT_EQ(copies.values(1).sum(1, 4), 13.5);
    EXPECT_TRUE(copies.timesAscending());
    EXPECT_TRUE(copies.startsRecording(1));
    // The appended point carries type value 0 and is expected not to start a recording, while
    // point 1 does.
    EXPECT_FALSE(copies.startsRecording(4));
}

}  // namespace
