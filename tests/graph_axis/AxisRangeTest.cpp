/*
 * Checks the zoom and shift steps of both axes and the limits they stop at. Value steps zoom by
 * 1.05 about the centre to no less than a span of 0.5, stay inside −100000 … 100000 and shift by 5
 * % of the span. Time steps zoom by 1.05 to no less than one minute, stay inside limitStart …
 * limitEnd and shift by 5 %. Each step returns whether it changed the range, and a range with a
 * NaN or infinite end is left alone. dispAreaSet sets both axes from a dragged rectangle with no
 * limit applied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graph_axis/GraphAxis.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

namespace {

using GraphAxis::ONE_MINUTE;

// Sets the shown ends directly, without the 2.5 widening.
ValueAxis Values(double top, double bottom) {
    ValueAxis axis;
    axis.shownTop = top;
    axis.shownBottom = bottom;
    return axis;
}

// No baseDateSet here: the origin stays as constructed until a test sets it.
TimeAxis dates(double left, double right) {
    TimeAxis axis;
    axis.setDispDate(left, right);
    return axis;
}

enum class ValueOp { ZoomIn, ZoomOut, Up, Down };

// Dispatches so the cases can be tables; the final return only runs for a value outside the enum.
bool step(ValueAxis& axis, ValueOp op) {
    switch (op) {
        case ValueOp::ZoomIn:
            return axis.dispValZoomIn();
        case ValueOp::ZoomOut:
            return axis.dispValZoomOut();
        case ValueOp::Up:
            return axis.dispValUp();
        case ValueOp::Down:
            return axis.dispValDown();
    }
    return false;
}

enum class DateOp { ZoomIn, ZoomOut, Left, Right };

bool step(TimeAxis& axis, DateOp op) {
    switch (op) {
        case DateOp::ZoomIn:
            return axis.dispDateZoomIn();
        case DateOp::ZoomOut:
            return axis.dispDateZoomOut();
        case DateOp::Left:
            return axis.dispDateLeft();
        case DateOp::Right:
            return axis.dispDateRight();
    }
    return false;
}

TEST(AxisRange, ValueStepsZoomAboutTheCentreAndShiftByAFifth) {
    const struct {
        ValueOp op;
        double top, bottom;
        double newTop, newBottom;
        bool changed;
    } cases[] = {
        // Zoom in by 1.05 about the centre, never below a span of 0.5.
        {ValueOp::ZoomIn, 30, 10, 20 + 10 / 1.05, 20 - 10 / 1.05, true},
        {ValueOp::ZoomIn, 20.26, 19.74, 20.25, 19.75, true},
        {ValueOp::ZoomIn, 20.25, 19.75, 20.25, 19.75, false},
        {ValueOp::ZoomIn, 0.2, 0, 0.2, 0, false},
        // Zoom out by 1.05, held inside −100000 … 100000 with the new span.
        {ValueOp::ZoomOut, 30, 10, 20 + 10.5, 20 - 10.5, true},
        {ValueOp::ZoomOut, 99999, 99000, 100000, 100000 - 999 * 1.05, true},
        {ValueOp::ZoomOut, -99000, -99999, -100000 + 999 * 1.05, -100000, true},
        {ValueOp::ZoomOut, 195000, 0, 100000, -100000, true},
        {ValueOp::ZoomOut, 190000, 0, 100000, 100000 - 199500, true},
        {ValueOp::ZoomOut, 100000, -100000, 100000, -100000, false},
        // Shift by 5 % of the span up to 100000 or down to −100000, keeping the span.
        {ValueOp::Up, 30, 10, 31, 11, true},
        {ValueOp::Up, 99990, 99790, 100000, 99800, true},
        {ValueOp::Up, 100000, 99800, 100000, 99800, false},
        {ValueOp::Up, 250000, 0, 250000, 0, false},
        {ValueOp::Down, 30, 10, 29, 9, true},
        {ValueOp::Down, -99790, -99990, -99800, -100000, true},
        {ValueOp::Down, -99800, -100000, -99800, -100000, false},
    };
    // Traced: 20.26 … 19.74 would zoom to 0.495, below 0.5, so it rests at 20.25 … 19.75. 99999 …
    // 99000 zooms to a span of 1048.95 whose top would pass 100000, so it slides down under that
    // limit. 195000 … 0 zoomed would exceed 200000 and becomes the whole range. A range already at
    // or under 0.5, or already past a limit, returns false unchanged.
    for (const auto& c : cases) {
        ValueAxis axis = Values(c.top, c.bottom);
        EXPECT_EQ(step(axis, c.op), c.changed) << static_cast<int>(c.op) << " " << c.top;
        EXPECT_DOUBLE_EQ(axis.shownTop, c.newTop) << static_cast<int>(c.op) << " " << c.top;
        EXPECT_DOUBLE_EQ(axis.shownBottom, c.newBottom) << static_cast<int>(c.op) << " " << c.top;
    }
}

TEST(AxisRange, RepeatedValueStepsComeToRestAtTheirLimits) {
    // The limit is met exactly; the span is kept to the rounding of many steps.
    const struct {
        ValueOp op;
        double top, bottom;  // where the steps end
    } cases[] = {
        {ValueOp::ZoomOut, 100000, -100000},
        {ValueOp::Up, 100000, 100000 - 3700},
        {ValueOp::Down, -100000 + 3700, -100000},
    };
    for (const auto& c : cases) {
        // A span of 3700 centred on −615.5; the loop caps catch a step that never reports false.
        ValueAxis axis = Values(1234.5, 1234.5 - 3700);
        int steps = 0;
        while (step(axis, c.op)) ASSERT_LT(++steps, 100000);
        EXPECT_NEAR(axis.shownTop, c.top, 1e-6);
        EXPECT_NEAR(axis.shownBottom, c.bottom, 1e-6);
        // At least one end lands exactly on a limit, not just near it.
        EXPECT_TRUE(axis.shownTop == 100000 || axis.shownBottom == -100000);
        EXPECT_FALSE(step(axis, c.op));
    }
    // Zooming in rests at a span of 0.5, wherever the centre lies.
    for (double centre : {0.0, 20.0, -12345.678, 99999.0, 0.1234}) {
        ValueAxis axis = Values(centre + 300, centre - 300);
        int steps = 0;
        while (axis.dispValZoomIn()) ASSERT_LT(++steps, 1000);
        // Zooming keeps the centre, so only the span shrinks.
        EXPECT_NEAR(axis.shownTop - axis.shownBottom, 0.5, 1e-9) << centre;
        EXPECT_NEAR((axis.shownTop + axis.shownBottom) / 2, centre, 1e-9);
    }
}

TEST(AxisRange, DateStepsZoomAboutTheCentreAndShiftByAFifth) {
    const double end = 73051;
    const struct {
        DateOp op;
        double left, right;
        double newLeft, newRight;
        bool changed;
    } cases[] = {
        {DateOp::ZoomIn, 45000, 45002, 45001 - 1 / 1.05, 45001 + 1 / 1.05, true},
        {DateOp::ZoomIn, 45000, 45000 + 1.02 * ONE_MINUTE, 45000 + 0.01 * ONE_MINUTE,
         45000 + 1.01 * ONE_MINUTE, true},
        {DateOp::ZoomIn, 45000, 45000 + ONE_MINUTE, 45000, 45000 + ONE_MINUTE, false},
        {DateOp::ZoomOut, 45000, 45002, 45001 - 1.05, 45001 + 1.05, true},
        {DateOp::ZoomOut, 1, 11, 0.75, 11.25, true},
        {DateOp::ZoomOut, 0.2, 10.2, 0, 10.5, true},
        {DateOp::ZoomOut, end - 10.2, end - 0.2, end - 10.5, end, true},
        {DateOp::ZoomOut, 1000, 71000, 0, end, true},
        {DateOp::ZoomOut, 0, end, 0, end, false},
        {DateOp::Right, 45000, 45010, 45000.5, 45010.5, true},
        {DateOp::Right, end - 10.2, end - 0.2, end - 10, end, true},
        {DateOp::Right, end - 10, end, end - 10, end, false},
        {DateOp::Left, 45000, 45010, 44999.5, 45009.5, true},
        {DateOp::Left, 0.2, 10.2, 0, 10, true},
        {DateOp::Left, 0, 10, 0, 10, false},
    };
    // Traced: 1.02 minutes would zoom below a minute, so it rests at one minute about its centre,
    // 0.01 … 1.01 minutes in. 0.2 … 10.2 zooms to 10.5 days about 5.2, which would start below 0,
    // so it moves to 0 … 10.5 and keeps the span. Shifting a 10-day range moves it 0.5 until an
    // end reaches 0 or 73051.
    for (const auto& c : cases) {
        TimeAxis axis = dates(c.left, c.right);
        EXPECT_EQ(step(axis, c.op), c.changed) << static_cast<int>(c.op) << " " << c.left;
        EXPECT_NEAR(axis.shownStart, c.newLeft, 1e-9) << static_cast<int>(c.op) << " " << c.left;
        EXPECT_NEAR(axis.shownEnd, c.newRight, 1e-9) << static_cast<int>(c.op) << " " << c.left;
    }
}

TEST(AxisRange, RepeatedDateStepsComeToRestAtTheirLimits) {
    const double end = 73051;
    const struct {
        double left, right;
    } starts[] = {{45000, 45000 + ONE_MINUTE}, {1, 2}, {end - 2, end - 1}, {100, 72000}};
    // From narrow, edge-hugging and wide starts, zooming out always ends exactly on the default
    // limits.
    for (const auto& s : starts) {
        TimeAxis axis = dates(s.left, s.right);
        int steps = 0;
        while (axis.dispDateZoomOut()) ASSERT_LT(++steps, 10000);
        // Exactly 1899-12-30 … 2100-01-01.
        EXPECT_EQ(axis.shownStart, 0) << s.left;
        EXPECT_EQ(axis.shownEnd, end) << s.left;
        EXPECT_FALSE(axis.dispDateZoomOut());
    }
    for (double centre : {45000.5, 1.0, 73050.0, 45123.4567}) {
        TimeAxis axis = dates(centre - 0.5, centre + 0.5);
        int steps = 0;
        while (axis.dispDateZoomIn()) ASSERT_LT(++steps, 1000);
        EXPECT_NEAR(axis.shownEnd - axis.shownStart, ONE_MINUTE, 1e-9) << centre;
    }
    for (DateOp op : {DateOp::Left, DateOp::Right}) {
        TimeAxis axis = dates(45000, 45030);
        int steps = 0;
        while (step(axis, op)) ASSERT_LT(++steps, 100000);
        // Shifting keeps the 30-day span and stops with an end on the limit.
        EXPECT_NEAR(axis.shownEnd - axis.shownStart, 30, 1e-6);
        EXPECT_EQ(op == DateOp::Left ? axis.shownStart : axis.shownEnd,
                  op == DateOp::Left ? 0 : end);
    }
}

// limitStart and limitEnd are fields of each axis, and zooming out stops at whatever they hold.
TEST(AxisRange, DateLimitsAreTheAxisOwn) {
    TimeAxis axis = dates(45000, 45010);
    axis.limitStart = 44990;
    axis.limitEnd = 45020;
    while (axis.dispDateZoomOut()) {
    }
    EXPECT_EQ(axis.shownStart, 44990);
    EXPECT_EQ(axis.shownEnd, 45020);
}

TEST(AxisRange, DraggedRectangleSetsTimeAndOneChannelWithoutLimits) {
    TimeAxis date = dates(45000, 45002);
    date.baseDateSet();
    EXPECT_EQ(date.origin, 45001);
    ValueAxis value = Values(30, 10);
    // With origin 45001, the x values 0.25 and −0.5 become 45001.25 and 45000.5 and are put in
    // order. The values 12 and 250000 become bottom and top, past 100000, since no limit applies
    // here.
    date.dispAreaSet(value, 0.25, 12, -0.5, 250000);
    EXPECT_DOUBLE_EQ(date.shownStart, 45000.5);
    EXPECT_DOUBLE_EQ(date.shownEnd, 45001.25);
    EXPECT_EQ(value.shownTop, 250000);
    EXPECT_EQ(value.shownBottom, 12);
}

TEST(AxisRange, RangesThatAreNotNumbersAreLeftAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // For each bad end and each step, false is returned and the finite end is kept.
    for (double bad : {nan, inf, -inf}) {
        for (ValueOp op : {ValueOp::ZoomIn, ValueOp::ZoomOut, ValueOp::Up, ValueOp::Down}) {
            ValueAxis axis = Values(bad, 10);
            EXPECT_FALSE(step(axis, op));
            EXPECT_EQ(axis.shownBottom, 10);
        }
        for (DateOp op : {DateOp::ZoomIn, DateOp::ZoomOut, DateOp::Left, DateOp::Right}) {
            TimeAxis axis = dates(45000, bad);
            EXPECT_FALSE(step(axis, op));
            EXPECT_EQ(axis.shownStart, 45000);
        }
    }
}

}  // namespace
