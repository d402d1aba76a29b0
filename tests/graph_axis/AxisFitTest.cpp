#include <gtest/gtest.h>

#include "core/DateTimeSerial.h"
#include "data/Series.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"

namespace {

// A temperature channel: measured, rounded to 0.01, no data conversion.
std::shared_ptr<Series> Channel(std::initializer_list<double> values) {
    auto s = std::make_shared<Series>();
    s->SUB_DATA_KIND.setValue_(11);
    for (double v : values) s->AddOneData(v);
    return s;
}

std::shared_ptr<Series> Times(std::initializer_list<double> days) {
    auto s = std::make_shared<Series>();
    s->SUB_DATA_KIND.setValue_(1);
    for (double d : days) s->AddOneData(CellValue::FromDate(d));
    return s;
}

const double MAY_1 = DateTimeSerial::DateSerial(2024, 5, 1);

TEST(AxisFit, ValueRangeIsTheChannelsRangeWithTwoAndAHalfEachSide) {
    const struct {
        std::shared_ptr<Series> channel;
        double top, bottom;
    } cases[] = {
        {Channel({20.0, 20.0, 20.0}), 22.5, 17.5},
        {Channel({3.0, -1.004, 7.456}), 9.96, -3.5},  // read values, rounded to 0.01
        {Channel({}), 2.5, -2.5},
        {nullptr, 2.5, -2.5},
    };
    for (const auto& c : cases) {
        ValueAxis axis;
        axis.SetData(c.channel);
        EXPECT_EQ(axis.Channel, c.channel);
        EXPECT_DOUBLE_EQ(axis.SUB_DATA_DISP_TOP, c.top);
        EXPECT_DOUBLE_EQ(axis.SUB_DATA_DISP_BOTTOM, c.bottom);
    }
}

TEST(AxisFit, DecreasingConversionStillFitsBottomBelowTop) {
    // Result 100 … 0 over measured 0 … 10: the highest stored value is the
    // lowest shown one.
    auto channel = std::make_shared<Series>();
    channel->SUB_DATA_KIND.setValue_(100);
    ScalingRange measured;
    measured.Top = 10;
    measured.Bottom = 0;
    ScalingRange result;
    result.Top = 0;
    result.Bottom = 100;
    channel->SUB_DATA_KIND.ScalingValue->SetData(measured, result, true);
    for (double v : {2.0, 8.0}) channel->AddOneData(v);

    ValueAxis axis;
    axis.SetData(channel);
    EXPECT_DOUBLE_EQ(axis.SUB_DATA_DISP_TOP, 82.5);
    EXPECT_DOUBLE_EQ(axis.SUB_DATA_DISP_BOTTOM, 17.5);

    axis.Set_DispDataVal_AddBrank(80, 20);
    EXPECT_DOUBLE_EQ(axis.SUB_DATA_DISP_TOP, 82.5);
    EXPECT_DOUBLE_EQ(axis.SUB_DATA_DISP_BOTTOM, 17.5);
}

TEST(AxisFit, TimeRangeRunsFromEarliestToLatestPoint) {
    const double end = 73051;  // 2100-01-01
    const struct {
        std::shared_ptr<Series> times;
        double left, right;
    } cases[] = {
        {Times({MAY_1 + 0.5, MAY_1, MAY_1 + 2}), MAY_1, MAY_1 + 2},
        {Times({MAY_1 + 0.25}), MAY_1 + 0.25, end},  // one point: to 2100-01-01
        {Times({MAY_1, MAY_1}), MAY_1, end},
        {Times({}), 0, end},
        {nullptr, 0, end},
        // At or after 2100-01-01 a single point still gets a range that runs forward.
        {Times({end}), end, end + 1},
        {Times({end + 400}), end + 400, end + 401},
    };
    for (const auto& c : cases) {
        TimeAxis axis;
        axis.SetData(c.times);
        EXPECT_EQ(axis.TimeSeries, c.times);
        EXPECT_DOUBLE_EQ(axis.SUB_DATE_DISP_LEFT, c.left);
        EXPECT_DOUBLE_EQ(axis.SUB_DATE_DISP_RIGHT, c.right);
        const int n = c.times ? c.times->size() : 0;
        EXPECT_EQ(axis.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT, n + 1);
        EXPECT_EQ(axis.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT, 0);
    }
}

TEST(AxisFit, NewAxesStartAtTheirLimitsWithoutSteps) {
    TimeAxis date;
    EXPECT_EQ(date.SUB_DATE_DRAW_START, 0);
    EXPECT_EQ(date.SUB_DATE_DRAW_END, 73051);
    EXPECT_EQ(date.SUB_DATE_DISP_LEFT, 0);
    EXPECT_EQ(date.SUB_DATE_DISP_RIGHT, 73051);
    EXPECT_EQ(date.SUB_DATE_BASE_DATE, 0);
    EXPECT_EQ(date.SUB_DATE_MONI_LEVEL, TimeAxis::DateLevel{});
    ValueAxis value;
    EXPECT_EQ(value.SUB_DATA_MONI_LEVEL, 0);
    EXPECT_EQ(value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT, 0);
    EXPECT_EQ(value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT, 0);
    EXPECT_EQ(value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE, 0);
    EXPECT_TRUE(value.SUB_DATA_GRAPH_IMAGE.isNull());
}

TEST(AxisFit, CollectionNumbersAxesFromOneAndFitsEach) {
    ValueAxes all;
    EXPECT_EQ(all.Count(), 0);
    EXPECT_EQ(all.Items(1), nullptr);
    auto first = Channel({1.0, 2.0});
    auto second = Channel({-50.0, 50.0});
    ValueAxis& added = all.AddAndSet(first);
    all.AddAndSet(second);
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.Items(1), &added);
    EXPECT_EQ(all.Items(1)->Channel, first);
    EXPECT_EQ(all.Items(2)->Channel, second);
    EXPECT_DOUBLE_EQ(all.Items(2)->SUB_DATA_DISP_TOP, 52.5);
    EXPECT_DOUBLE_EQ(all.Items(2)->SUB_DATA_DISP_BOTTOM, -52.5);
    for (int outside : {0, -1, 3}) EXPECT_EQ(all.Items(outside), nullptr) << outside;
}

TEST(AxisFit, WholeRangeFitsTimeAndEveryChannelAgain) {
    auto times = Times({MAY_1, MAY_1 + 1});
    TimeAxis date;
    date.SetData(times);
    ValueAxes all;
    all.AddAndSet(Channel({20.0, 21.0}));
    all.AddAndSet(Channel({0.0, 100.0}));

    date.Disp_Date_ZoomIn();
    date.Disp_Date_Left();
    for (int i = 1; i <= 2; ++i) {
        all.Items(i)->Disp_Val_ZoomOut();
        all.Items(i)->Disp_Val_Up();
    }
    // Points added since the fit count too.
    times->AddOneData(CellValue::FromDate(MAY_1 + 3));
    all.Items(1)->Channel->AddOneData(30.0);
    all.Items(2)->Channel->AddOneData(50.0);

    date.Disp_Left_Right_Just();
    all.Disp_Top_Bottom_Just();
    EXPECT_DOUBLE_EQ(date.SUB_DATE_DISP_LEFT, MAY_1);
    EXPECT_DOUBLE_EQ(date.SUB_DATE_DISP_RIGHT, MAY_1 + 3);
    EXPECT_DOUBLE_EQ(all.Items(1)->SUB_DATA_DISP_TOP, 32.5);
    EXPECT_DOUBLE_EQ(all.Items(1)->SUB_DATA_DISP_BOTTOM, 17.5);
    EXPECT_DOUBLE_EQ(all.Items(2)->SUB_DATA_DISP_TOP, 102.5);
    EXPECT_DOUBLE_EQ(all.Items(2)->SUB_DATA_DISP_BOTTOM, -2.5);
}

}  // namespace
