/*
 * Checks how setData fits an axis to a series. ValueAxis takes a channel's lowest and highest
 * finite values and widens them by 2.5 each side. TimeAxis runs from the earliest to the latest
 * time, reaching out to 73051 when there is no second distinct time. ValueAxes numbers its axes
 * from 1 and fits each one as it is added. dispLeftRightJust and dispTopBottomJust fit again after
 * zoom and shift steps, reading the series as they are then, so points added later count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/DateTimeSerial.h"
#include "data/Series.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"

namespace {

// A temperature channel: measured, rounded to 0.01, no data conversion.
std::shared_ptr<Series> channel(std::initializer_list<double> values) {
    auto s = std::make_shared<Series>();
    s->kind.setCode(11);
    for (double v : values) s->addOneData(v);
    return s;
}

// Each day number goes in as a date cell, so times are serial days and fractions are parts of a
// day (0.25 is six hours).
std::shared_ptr<Series> timeSeries(std::initializer_list<double> days) {
    auto s = std::make_shared<Series>();
    s->kind.setCode(1);
    for (double d : days) s->addOneData(CellValue::fromDate(d));
    return s;
}

const double MAY_1 = DateTimeSerial::dateSerial(2024, 5, 1);

// Traced: three 20s give 20 … 20, widened to 22.5 … 17.5. In the second row the channel keeps
// −1.00 and 7.46, so 7.46 + 2.5 = 9.96 and −1.00 − 2.5 = −3.5. An empty or null channel fits as if
// its range were 0 … 0.
TEST(AxisFit, ValueRangeIsTheChannelsRangeWithTwoAndAHalfEachSide) {
    const struct {
        std::shared_ptr<Series> channel;
        double top, bottom;
    } cases[] = {
        {channel({20.0, 20.0, 20.0}), 22.5, 17.5},
        {channel({3.0, -1.004, 7.456}), 9.96, -3.5},  // read values, rounded to 0.01
        {channel({}), 2.5, -2.5},
        {nullptr, 2.5, -2.5},
    };
    for (const auto& c : cases) {
        ValueAxis axis;
        axis.setData(c.channel);
        // The axis keeps the very pointer it was given, null included.
        EXPECT_EQ(axis.channel, c.channel);
        EXPECT_DOUBLE_EQ(axis.shownTop, c.top);
        EXPECT_DOUBLE_EQ(axis.shownBottom, c.bottom);
    }
}

// Missing points, not-a-number and the infinities take no room on the axis;
// values at the ends of the double's range still fit to a range the picture
// can be measured and gridded in, instead of leaving it without a plot.
TEST(AxisFit, ValuesThatAreNoFiniteNumberOrAtTheEndsOfTheRangeStillGiveAPicture) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* what;
        std::shared_ptr<Series> channel;
        // Left empty where only finiteness and order are checked, for inputs whose exact fit the
        // test does not fix.
        std::optional<double> top, bottom;
    } cases[] = {
        {"every point missing", channel({nan, nan, nan}), 2.5, -2.5},
        {"every point infinite (±1.8e308 read)", channel({inf, -inf}), 2.5, -2.5},
        {"a missing first point", channel({nan, 20, 30}), 32.5, 17.5},
        {"infinities among the values", channel({20, inf, -inf, 30, nan}), 32.5, 17.5},
        {"the largest doubles", channel({max, -max}), {}, {}},
        {"the largest double alone", channel({max, max}), {}, {}},
        {"far from zero", channel({1e300, 1e300}), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ValueAxis axis;
        // NaN and the infinities are skipped, so the third row fits 20 … 30 to 32.5 … 17.5, and a
        // channel with nothing finite fits like an empty one.
        axis.setData(c.channel);
        EXPECT_TRUE(std::isfinite(axis.shownTop) && std::isfinite(axis.shownBottom))
            << axis.shownBottom << " … " << axis.shownTop;
        EXPECT_LT(axis.shownBottom, axis.shownTop);
        if (c.top) EXPECT_DOUBLE_EQ(axis.shownTop, *c.top);
        if (c.bottom) EXPECT_DOUBLE_EQ(axis.shownBottom, *c.bottom);
        // Geometry and grid step must both succeed on a 300-pixel picture, so even the largest
        // doubles leave a span that can be measured without overflow.
        ASSERT_TRUE(axis.moniValSet(300, 13));
        ASSERT_TRUE(axis.valLevelSet(300, 10));
        EXPECT_FALSE(axis.valueGridLines().empty());
    }
}

TEST(AxisFit, DecreasingConversionStillFitsBottomBelowTop) {
    // Result 100 … 0 over measured 0 … 10: the highest stored value is the
    // lowest shown one.
    auto channel = std::make_shared<Series>();
    channel->kind.setCode(100);
    ScalingRange measured;
    measured.top = 10;
    measured.bottom = 0;
    ScalingRange result;
    result.top = 0;
    result.bottom = 100;
    // Stored 2 and 8 convert to 80 and 20 on the line through measured 10 → 0 and 0 → 100, so the
    // fit is 20 … 80 plus 2.5 each side, with the bottom below the top.
    channel->kind.scalingValue->setData(measured, result, true);
    for (double v : {2.0, 8.0}) channel->addOneData(v);

    ValueAxis axis;
    axis.setData(channel);
    EXPECT_DOUBLE_EQ(axis.shownTop, 82.5);
    EXPECT_DOUBLE_EQ(axis.shownBottom, 17.5);

    // Given the higher value first, the call still puts that value plus 2.5 on top.
    axis.setDispDataValAddBrank(80, 20);
    EXPECT_DOUBLE_EQ(axis.shownTop, 82.5);
    EXPECT_DOUBLE_EQ(axis.shownBottom, 17.5);
}

TEST(AxisFit, TimeRangeRunsFromEarliestToLatestPoint) {
    const double end = 73051;  // 2100-01-01
    const struct {
        std::shared_ptr<Series> times;
        double left, right;
    } cases[] = {
        {timeSeries({MAY_1 + 0.5, MAY_1, MAY_1 + 2}), MAY_1, MAY_1 + 2},
        {timeSeries({MAY_1 + 0.25}), MAY_1 + 0.25, end},  // one point: to 2100-01-01
        {timeSeries({MAY_1, MAY_1}), MAY_1, end},
        {timeSeries({}), 0, end},
        {nullptr, 0, end},
        // At or after 2100-01-01 a single point still gets a range that runs forward.
        {timeSeries({end}), end, end + 1},
        {timeSeries({end + 400}), end + 400, end + 401},
    };
    // Traced: unordered times fit their minimum and maximum. One time, or two equal ones, run from
    // that time to 73051, and no times run 0 … 73051. A lone time at or past 73051 gets one day
    // after it, so the start stays below the end.
    for (const auto& c : cases) {
        TimeAxis axis;
        axis.setData(c.times);
        EXPECT_EQ(axis.timeSeries, c.times);
        EXPECT_DOUBLE_EQ(axis.shownStart, c.left);
        EXPECT_DOUBLE_EQ(axis.shownEnd, c.right);
        const int n = c.times ? c.times->size() : 0;
        // After a fit the shown-point window is empty: the first point is one past the last point,
        // and the last is zero.
        EXPECT_EQ(axis.firstShownPoint, n + 1);
        EXPECT_EQ(axis.lastShownPoint, 0);
    }
}

// Before any setData, the time axis shows its whole limit range and the value axis has no grid
// step, no shown points, no mean and no channel image.
TEST(AxisFit, NewAxesStartAtTheirLimitsWithoutSteps) {
    TimeAxis date;
    EXPECT_EQ(date.limitStart, 0);
    EXPECT_EQ(date.limitEnd, 73051);
    EXPECT_EQ(date.shownStart, 0);
    EXPECT_EQ(date.shownEnd, 73051);
    EXPECT_EQ(date.origin, 0);
    EXPECT_EQ(date.gridStep, TimeAxis::DateLevel{});
    ValueAxis value;
    EXPECT_EQ(value.gridStep, 0);
    EXPECT_EQ(value.lowestShownPoint, 0);
    EXPECT_EQ(value.highestShownPoint, 0);
    EXPECT_EQ(value.shownMean, 0);
    EXPECT_TRUE(value.channelImage.isNull());
}

TEST(AxisFit, CollectionNumbersAxesFromOneAndFitsEach) {
    ValueAxes all;
    EXPECT_EQ(all.count(), 0);
    EXPECT_EQ(all.items(1), nullptr);
    auto first = channel({1.0, 2.0});
    auto second = channel({-50.0, 50.0});
    // addAndSet returns the stored axis, and the second add leaves it at the same address.
    ValueAxis& added = all.addAndSet(first);
    all.addAndSet(second);
    ASSERT_EQ(all.count(), 2);
    EXPECT_EQ(all.items(1), &added);
    EXPECT_EQ(all.items(1)->channel, first);
    EXPECT_EQ(all.items(2)->channel, second);
    EXPECT_DOUBLE_EQ(all.items(2)->shownTop, 52.5);
    EXPECT_DOUBLE_EQ(all.items(2)->shownBottom, -52.5);
    for (int outside : {0, -1, 3}) EXPECT_EQ(all.items(outside), nullptr) << outside;
}

TEST(AxisFit, WholeRangeFitsTimeAndEveryChannelAgain) {
    auto times = timeSeries({MAY_1, MAY_1 + 1});
    TimeAxis date;
    date.setData(times);
    ValueAxes all;
    all.addAndSet(channel({20.0, 21.0}));
    all.addAndSet(channel({0.0, 100.0}));

    // Zooming and shifting first moves both axes off their fit, so the refit below has something
    // to undo.
    date.dispDateZoomIn();
    date.dispDateLeft();
    for (int i = 1; i <= 2; ++i) {
        all.items(i)->dispValZoomOut();
        all.items(i)->dispValUp();
    }
    // Points added since the fit count too.
    times->addOneData(CellValue::fromDate(MAY_1 + 3));
    all.items(1)->channel->addOneData(30.0);
    all.items(2)->channel->addOneData(50.0);

    // Refit traced: the times span MAY_1 … MAY_1 + 3, counting the added point. The channels, now
    // 20 … 30 and 0 … 100, become 32.5 … 17.5 and 102.5 … −2.5.
    date.dispLeftRightJust();
    all.dispTopBottomJust();
    EXPECT_DOUBLE_EQ(date.shownStart, MAY_1);
    EXPECT_DOUBLE_EQ(date.shownEnd, MAY_1 + 3);
    EXPECT_DOUBLE_EQ(all.items(1)->shownTop, 32.5);
    EXPECT_DOUBLE_EQ(all.items(1)->shownBottom, 17.5);
    EXPECT_DOUBLE_EQ(all.items(2)->shownTop, 102.5);
    EXPECT_DOUBLE_EQ(all.items(2)->shownBottom, -2.5);
}

}  // namespace
