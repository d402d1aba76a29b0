/*
 * Checks zooming a time or value axis about a point and the zoom history built on the axes' shown
 * ranges. `zoomAbout` scales the shown width by the factor and keeps the chosen time or value at
 * the same fraction of the window. It returns false when nothing can change.
 * `GraphZoomHistory::changed` records steps that `back` and `forward` walk, each taking the ranges
 * shown now. `GraphRanges::of` and `applyTo` carry ranges from the axes and back onto them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graph_axis/GraphAxis.h"
#include "graph_axis/GraphZoomHistory.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"

namespace {

using GraphAxis::ONE_MINUTE;

// Worked case "in about a quarter": width 4 halves to 2, and t = 101 sits a quarter in, so left =
// 101 − 0.5 = 100.5 and right = 102.5.
TEST(ZoomAbout, KeepsTheTimeOrValueInItsPlaceWithinTheLimits) {
    const struct {
        const char* name;
        double left, right, t, factor;
        double expectLeft, expectRight;
    } times[] = {
        {"in about a quarter", 100, 104, 101, 2, 100.5, 102.5},
        {"out about the right edge", 100, 104, 104, 0.5, 96, 104},
        {"in stops at a minute", 100, 100 + 2 * ONE_MINUTE, 100, 1000, 100, 100 + ONE_MINUTE},
        {"out stops at the whole calendar", 100, 70000, 35000, 0.001, GraphAxis::DATE_START,
         GraphAxis::DATE_END},
        {"out past the start moves back inside", 4, 24, 5, 0.1, 0, 200},
        {"out past the end moves back inside", 73000, 73040, 73020, 0.25, 72891, 73051},
    };
    // "out past the end": width 40 grows to 160 about the middle, giving 72940 … 73100; the window
    // is then shifted back inside, keeping its width, to 72891 … 73051.
    for (const auto& c : times) {
        TimeAxis date;
        date.setDispDate(c.left, c.right);
        EXPECT_TRUE(date.zoomAbout(c.t, c.factor)) << c.name;
        EXPECT_DOUBLE_EQ(date.shownStart, c.expectLeft) << c.name;
        EXPECT_DOUBLE_EQ(date.shownEnd, c.expectRight) << c.name;
    }
    TimeAxis minute;
    minute.setDispDate(100, 100 + ONE_MINUTE);
    // A window already one minute wide cannot narrow, so the call fails and leaves the ends as
    // they were.
    EXPECT_FALSE(minute.zoomAbout(100, 2)) << "no narrower than a minute";
    EXPECT_EQ(minute.shownEnd, 100 + ONE_MINUTE);

    const struct {
        const char* name;
        double top, bottom, v, factor;
        double expectTop, expectBottom;
    } values[] = {
        {"in about the bottom", 30, 10, 10, 4, 15, 10},
        {"out about the middle", 30, 10, 20, 0.5, 40, 0},
        {"in stops at half a unit", 21, 20, 20.5, 100, 20.75, 20.25},
        {"out stops at the limits", 1000, -1000, 0, 1e-6, 100000, -100000},
        {"out past the top moves back inside", 99990, 99970, 99980, 0.5, 100000, 99960},
    };
    // "in about the bottom": height 20 shrinks to 5 with 10 fixed, so the top becomes 15; "in
    // stops at half a unit" clamps the height to 0.5 about 20.5.
    for (const auto& c : values) {
        ValueAxis axis;
        axis.shownTop = c.top;
        axis.shownBottom = c.bottom;
        EXPECT_TRUE(axis.zoomAbout(c.v, c.factor)) << c.name;
        EXPECT_DOUBLE_EQ(axis.shownTop, c.expectTop) << c.name;
        EXPECT_DOUBLE_EQ(axis.shownBottom, c.expectBottom) << c.name;
    }
}

// Two value axes: the first spans top to top − 10, the second is fixed at 50 … 40, so ranges
// differ only where the arguments differ.
GraphRanges ranges(double start, double end, double top) {
    return GraphRanges{start, end, {{top, top - 10}, {50, 40}}};
}

TEST(ZoomHistory, GoesBackAndForwardThroughTheExactRanges) {
    GraphZoomHistory h;
    // Fractions with no short binary form must come back bit for bit.
    const GraphRanges a = ranges(45000.1, 45000.3, 0.7);
    const GraphRanges b = ranges(45000.123456789, 45000.2, 0.7);
    const GraphRanges c = ranges(45000.123456789, 45000.2, 1.0 / 3);
    // The arguments are the ranges before, the ranges after, and the gesture the change belongs
    // to.
    h.changed(a, b, 1);
    h.changed(b, c, 2);
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.back(c), b);
    EXPECT_EQ(h.back(b), a);
    EXPECT_FALSE(h.back(a).has_value());
    EXPECT_EQ(h.forward(a), b);
    EXPECT_EQ(h.forward(b), c);
    EXPECT_FALSE(h.forward(c).has_value());

    // A change after going back drops the way forward.
    h.back(c);
    const GraphRanges d = ranges(1, 2, 3);
    // Recording a change after stepping back throws away the steps that `forward` could have
    // returned.
    h.changed(b, d, 3);
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.back(d), b);
}

TEST(ZoomHistory, OneGestureIsOneStepAndNoChangeIsNone) {
    GraphZoomHistory h;
    const GraphRanges a = ranges(1, 5, 10);
    const GraphRanges b = ranges(2, 4, 10);
    const GraphRanges c = ranges(2.5, 3.5, 10);
    // Ranges that did not change record no step.
    h.changed(a, a, 1);
    EXPECT_FALSE(h.canGoBack());
    h.changed(a, b, 7);
    h.changed(b, c, 7);
    EXPECT_EQ(h.back(c), a) << "the steps of gesture 7 go back together";
    EXPECT_FALSE(h.canGoBack());
    // The same gesture going on after a step back starts a step of its own.
    h.changed(a, b, 7);
    EXPECT_EQ(h.back(b), a);

    // Each change has a gesture of its own, so each is a step; the count of steps back must come
    // out at `DEPTH`, not 150.
    for (int k = 0; k < 150; ++k) h.changed(ranges(k, k + 1, 0), ranges(k + 1, k + 2, 0), 100 + k);
    int steps = 0;
    GraphRanges present = ranges(150, 151, 0);
    while (auto r = h.back(present)) {
        present = *r;
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(GraphZoomHistory::DEPTH));
}

// The second axis is given ranges, then both axes are zoomed so that `applyTo` has something to
// undo.
TEST(ZoomHistory, RangesAreTakenFromAndPutBackOnTheAxes) {
    TimeAxis date;
    date.setDispDate(10, 20);
    ValueAxes values;
    values.addAndSet(nullptr);
    values.addAndSet(nullptr);
    values.items(2)->shownTop = 7;
    values.items(2)->shownBottom = -7;
    const GraphRanges r = GraphRanges::of(date, values);
    date.dispDateZoomIn();
    values.items(2)->dispValUp();
    r.applyTo(date, values);
    EXPECT_EQ(date.shownStart, 10);
    EXPECT_EQ(date.shownEnd, 20);
    EXPECT_EQ(values.items(2)->shownTop, 7);
    EXPECT_EQ(values.items(2)->shownBottom, -7);
}

}  // namespace
