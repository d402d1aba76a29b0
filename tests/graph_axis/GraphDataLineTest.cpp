#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "display/DisplayTestData.h"
#include "graph_axis/GraphDataLine.h"
#include "graph_axis/GraphSeriesCopies.h"

namespace {

using DateTimeSerial::ONE_SECOND;

GraphSeriesCopies CopiesOf(const DataSet& data) {
    GraphSeriesCopies copies;
    copies.Extract(data);
    return copies;
}

std::shared_ptr<DataSet> MakeSeries(const std::vector<double>& values, double step = ONE_SECOND) {
    return DisplayTestData::Make({20}, static_cast<int>(values.size()), DisplayTestData::Start(),
                                 step, [&values](int, int j) { return values[j - 1]; });
}

void ExpectSameLine(const GraphDataLine& a, const GraphDataLine& b, const std::string& what) {
    EXPECT_EQ(a.FirstPoint, b.FirstPoint) << what;
    EXPECT_EQ(a.DrawTo, b.DrawTo) << what;
    EXPECT_EQ(a.StartPoint, b.StartPoint) << what;
    EXPECT_EQ(a.EndPoint, b.EndPoint) << what;
    EXPECT_EQ(a.MinPoint, b.MinPoint) << what;
    EXPECT_EQ(a.MaxPoint, b.MaxPoint) << what;
    EXPECT_NEAR(a.Average, b.Average, 1e-9) << what;
}

TEST(IndexedValues, RunsAgreeWithAPlainScanWhateverTheirEnds) {
    // Few distinct values, so that ties are everywhere.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> small(0, 5);
    for (const int n : {1, 2, 15, 16, 17, 255, 256, 257, 4100}) {
        IndexedValues v;
        v.Resize(0, n, 0);
        for (int p = 1; p <= n; ++p) v.Set(p, small(random));
        v.Reindex(1);
        std::uniform_int_distribution<int> point(1, n);
        for (int trial = 0; trial < 300; ++trial) {
            int a = point(random), b = point(random);
            if (a > b) std::swap(a, b);
            double max = v[a], min = v[a], sum = 0;
            int firstMax = a, lastMax = a, firstMin = a, lastMin = a;
            for (int p = a; p <= b; ++p) {
                if (v[p] > max) max = v[p], firstMax = p;
                if (v[p] >= max) lastMax = p;
                if (v[p] < min) min = v[p], firstMin = p;
                if (v[p] <= min) lastMin = p;
                sum += v[p];
            }
            ASSERT_EQ(v.Max(a, b), max) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.Min(a, b), min) << n << ' ' << a << ' ' << b;
            ASSERT_DOUBLE_EQ(v.Sum(a, b), sum) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.FirstOfMax(a, b), firstMax) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.LastOfMax(a, b), lastMax) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.FirstOfMin(a, b), firstMin) << n << ' ' << a << ' ' << b;
            ASSERT_EQ(v.LastOfMin(a, b), lastMin) << n << ' ' << a << ' ' << b;
        }
    }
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
        auto data = MakeSeries(values);
        // A second recording starts half-way.
        if (n > 2) data->DataType->ChangeBaseValue(n / 2, 1);
        const GraphSeriesCopies copies = CopiesOf(*data);
        const double t1 = DisplayTestData::Start();
        const double tn = t1 + (n - 1) * ONE_SECOND;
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
            ExpectSameLine(
                BuildDataLine(copies, 1, view.left, view.right, view.perPixel),
                BuildDataLinePointByPoint(copies, 1, view.left, view.right, view.perPixel), what);
        }
    }
}

TEST(GraphDataLine, TimesOutOfOrderAreVisitedPointByPoint) {
    auto data = MakeSeries({1, 5, 2, 8, 3});
    data->RecDate->ChangeBaseValue(3, CellValue::FromDate(DisplayTestData::Start() - 1));
    const GraphSeriesCopies copies = CopiesOf(*data);
    ASSERT_FALSE(copies.TimesAscending());
    const double t1 = DisplayTestData::Start();
    ExpectSameLine(BuildDataLine(copies, 1, t1 - 2, t1 + 1, ONE_SECOND),
                   BuildDataLinePointByPoint(copies, 1, t1 - 2, t1 + 1, ONE_SECOND), "unordered");
}

TEST(GraphDataLine, EachColumnDrawsItsExtremesInTimeOrderAndTheLaterEqualWins) {
    // Points 2 and 3 hold the column's highest value: the later becomes the
    // bucket's highest point; the statistics take the earlier.
    auto data = MakeSeries({1, 9, 9, 0, 4, 4});
    const GraphSeriesCopies copies = CopiesOf(*data);
    const double t1 = DisplayTestData::Start();
    // One column for points 2 … 5 (4 seconds a column).
    const GraphDataLine line = BuildDataLine(copies, 1, t1, t1 + 5 * ONE_SECOND, 4 * ONE_SECOND);
    EXPECT_EQ(line.FirstPoint, 1);
    // Point 1 opens the first column at the left edge; the next column closes
    // at point 5 with its highest point 3 and lowest point 4; the last at 6.
    EXPECT_EQ(line.DrawTo, (std::vector<int>{1, 1, 3, 4, 4, 6}));
    EXPECT_EQ(line.MaxPoint, 2);
    EXPECT_EQ(line.MinPoint, 4);
    EXPECT_DOUBLE_EQ(line.Average, 27.0 / 6);
    ExpectSameLine(line,
                   BuildDataLinePointByPoint(copies, 1, t1, t1 + 5 * ONE_SECOND, 4 * ONE_SECOND),
                   "columns");
}

TEST(GraphDataLine, ALastPointBeforeTheRangeDrawsNothing) {
    auto data = MakeSeries({1, 2, 3});
    const GraphSeriesCopies copies = CopiesOf(*data);
    const double after = DisplayTestData::Start() + 1;
    const GraphDataLine line = BuildDataLine(copies, 1, after, after + 1, 0.001);
    EXPECT_EQ(line.FirstPoint, 0);
    EXPECT_TRUE(line.DrawTo.empty());
    EXPECT_EQ(line.StartPoint, 4);
    EXPECT_EQ(line.EndPoint, 0);
    EXPECT_EQ(line.MinPoint, 0);
    EXPECT_EQ(line.MaxPoint, 0);
    EXPECT_EQ(line.Average, 0);
}

TEST(GraphDataLine, HalfAMillionPointsKeepASingleSpikeInAFewSegmentsAColumn) {
    constexpr int n = 500000;
    constexpr int spike = 312345;
    auto data = DisplayTestData::Make({20}, n, DisplayTestData::Start(), ONE_SECOND,
                                      [](int, int j) { return j == spike ? 500.0 : 20.0; });
    const GraphSeriesCopies copies = CopiesOf(*data);
    const double t1 = DisplayTestData::Start();
    const double tn = t1 + (n - 1) * ONE_SECOND;
    const GraphDataLine line = BuildDataLine(copies, 1, t1, tn, (tn - t1) / 1000);
    EXPECT_LE(line.DrawTo.size(), 2u * 1002u);
    EXPECT_NE(std::find(line.DrawTo.begin(), line.DrawTo.end(), spike), line.DrawTo.end());
    EXPECT_EQ(line.MaxPoint, spike);
    EXPECT_EQ(line.StartPoint, 1);
    EXPECT_EQ(line.EndPoint, n);
}

TEST(GraphSeriesCopies, AddedPointsAreCopiedOnTopOfTheOldOnes) {
    auto data = MakeSeries({3, 1, 2});
    GraphSeriesCopies copies = CopiesOf(*data);
    DataSet more;
    auto channel = std::make_shared<Series>();
    channel->SUB_DATA_KIND.setValue_(20);
    more.DataValueAdd(channel);
    more.RecDate->AddOneData(CellValue::FromDate(DisplayTestData::Start() + 10 * ONE_SECOND));
    more.DataType->AddOneData(0);
    channel->AddOneData(7.5);
    ASSERT_TRUE(data->DataAdd(more));
    copies.ExtractAdded(*data);
    ASSERT_EQ(copies.size(), 4);
    EXPECT_EQ(copies.Values(1)[4], 7.5);
    EXPECT_EQ(copies.Values(1).LastOfMax(1, 4), 4);
    EXPECT_EQ(copies.Values(1).Sum(1, 4), 13.5);
    EXPECT_TRUE(copies.TimesAscending());
    EXPECT_TRUE(copies.StartsRecording(1));
    EXPECT_FALSE(copies.StartsRecording(4));
}

}  // namespace
