#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>

#include "core/DateTimeSerial.h"
#include "graph_axis/GraphAxis.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

namespace {

using namespace GraphAxis;
using Level = TimeAxis::DateLevel;

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTimeSerial::dateSerial(y, mo, d) + DateTimeSerial::timeSerial(h, mi, s);
}

QString Text(double t) {
    return DateTimeSerial::format(t, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

QStringList texts(const std::vector<double>& times) {
    QStringList out;
    for (double t : times) out << Text(t);
    return out;
}

TEST(AxisGrid, ValueStepIsTheFirstPowerOfTenAboveTheSpanOfALabel) {
    // m = picture span × 0.7 × label height / picture height; the step must
    // be greater than m, not equal to it.
    const struct {
        double span, labelHeight, height;
        double step;
    } cases[] = {
        {100, 1, 70, 10},       // m exactly 1
        {99, 1, 70, 1},         // m 0.99
        {100.0001, 1, 70, 10},  // m just above 1
        {10, 1, 70, 1},         // m exactly 0.1
        {1, 1, 70, 0.1},        // m 0.01
        {0, 1, 70, 0.1},        // nothing to span
        {1e6, 1, 70, 100000},   // m 10000
        {-5, 1, 70, 0.1},       // a reversed picture
        {25, 10, 200, 1},       // m 0.875
    };
    ASSERT_EQ(100 * 0.7 * 1 / 70, 1.0);
    ASSERT_EQ(10 * 0.7 * 1 / 70, 0.1);
    for (const auto& c : cases) {
        ValueAxis axis;
        axis.pictureTop = c.span;
        axis.pictureBottom = 0;
        ASSERT_TRUE(axis.valLevelSet(c.height, c.labelHeight)) << c.span;
        EXPECT_EQ(axis.gridStep, c.step) << c.span;
    }
}

TEST(AxisGrid, NoValueStepForAPictureWithoutHeightOrAnEndlessSpan) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double top, bottom, labelHeight, height;
    } cases[] = {
        {10, 0, 1, 0},
        {10, 0, 1, -70},
        {10, 0, -1, 70},
        {inf, 0, 1, 70},
        {1.7e308, -0.1e308, 1, 0.7},  // the first step above it would be infinite
    };
    for (const auto& c : cases) {
        ValueAxis axis;
        axis.pictureTop = c.top;
        axis.pictureBottom = c.bottom;
        axis.gridStep = 42;
        EXPECT_FALSE(axis.valLevelSet(c.height, c.labelHeight)) << c.top << " " << c.height;
        EXPECT_EQ(axis.gridStep, 42);
    }
}

TEST(AxisGrid, ValueLinesRunFromBottomToTopAtOneDecimal) {
    const struct {
        double top, bottom, step;
        std::vector<double> lines;
    } cases[] = {
        {22.5, 17.5, 1, {18, 19, 20, 21, 22}},
        {22, 17, 1, {17, 18, 19, 20, 21, 22}},  // both edges have lines
        {-17.5, -22.5, 1, {-22, -21, -20, -19, -18}},
        {0.3, -0.25, 0.1, {-0.2, -0.1, 0, 0.1, 0.2, 0.3}},
        {1.0, 0.3, 0.1, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {250, -250, 100, {-200, -100, 0, 100, 200}},
        {12.34, 12.26, 0.1, {12.3}},
        {12.29, 12.21, 0.1, {}},
        {10, 20, 1, {}},  // reversed
        {20, 10, 0, {}},  // no step chosen
    };
    for (const auto& c : cases) {
        ValueAxis axis;
        axis.shownTop = c.top;
        axis.shownBottom = c.bottom;
        axis.gridStep = c.step;
        const std::vector<double> lines = axis.valueGridLines();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.top << " " << c.bottom;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_DOUBLE_EQ(lines[i], c.lines[i]) << c.top << " " << c.bottom << " " << i;
        }
    }
    // Values whose precision is coarser than the step end all the same.
    ValueAxis coarse;
    coarse.shownTop = 1e17 + 64;
    coarse.shownBottom = 1e17;
    coarse.gridStep = 0.1;
    EXPECT_LE(coarse.valueGridLines().size(), 10000u);

    const struct {
        double value, rounded;
    } rounding[] = {{12.25, 12.3}, {-12.25, -12.2}, {12.24, 12.2}, {1e300, 1e300}};
    for (const auto& r : rounding) {
        EXPECT_DOUBLE_EQ(ValueAxis::roundGridValue(r.value), r.rounded) << r.value;
    }
}

TEST(AxisGrid, TimeStepIsTheFirstLongerThanALabel) {
    const struct {
        double m;  // duration one label covers
        Level level;
    } cases[] = {
        {0.5 * ONE_SECOND, {ONE_SECOND, 1}},
        {ONE_SECOND, {ONE_SECOND, 2}},  // equal is not longer
        {40 * ONE_SECOND, {ONE_MINUTE, 1}},
        {9.77 * ONE_MINUTE, {ONE_MINUTE, 10}},
        {ONE_MINUTE * 10, {ONE_MINUTE, 30}},
        {2 * ONE_HOUR, {ONE_HOUR, 3}},
        {13 * ONE_HOUR, {ONE_DAY, 1}},
        {2, {ONE_DAY, 3}},
        {20, {30, 1}},
        {100, {30, 6}},
        {400, {365, 2}},
        {1e7, {365, 10000}},  // nothing is longer: the last step
    };
    for (const auto& c : cases) {
        TimeAxis axis;
        axis.pictureStart = 0;
        axis.pictureEnd = c.m;
        ASSERT_TRUE(axis.dateLevelSet(1, 1)) << c.m;  // a label as wide as the picture
        EXPECT_EQ(axis.gridStep, c.level) << c.m;
    }
    TimeAxis axis;
    EXPECT_FALSE(axis.dateLevelSet(0, 84));
    EXPECT_EQ(axis.gridStep, Level{});
}

TEST(AxisGrid, NextLineIsTheNextMultipleOfTheStepInItsCalendarField) {
    const struct {
        Level level;
        double t, next;
    } cases[] = {
        {{ONE_SECOND, 1}, at(2024, 5, 1, 10, 0, 59), at(2024, 5, 1, 10, 1, 0)},
        {{ONE_SECOND, 30}, at(2024, 5, 1, 10, 0, 15), at(2024, 5, 1, 10, 0, 30)},
        {{ONE_SECOND, 30}, at(2024, 5, 1, 10, 0, 30), at(2024, 5, 1, 10, 1, 0)},
        {{ONE_MINUTE, 10}, at(2024, 5, 1, 10, 0, 0), at(2024, 5, 1, 10, 10, 0)},
        {{ONE_MINUTE, 10}, at(2024, 5, 1, 10, 55, 20), at(2024, 5, 1, 11, 0, 0)},
        {{ONE_MINUTE, 30}, at(2024, 12, 31, 23, 45, 0), at(2025, 1, 1)},
        {{ONE_HOUR, 3}, at(2024, 5, 1, 10, 30, 0), at(2024, 5, 1, 12)},
        {{ONE_HOUR, 3}, at(2024, 5, 1, 22), at(2024, 5, 2)},
        {{ONE_HOUR, 12}, at(2024, 5, 1), at(2024, 5, 1, 12)},
        // Days: the next line is the 1st when two steps ahead leave the month.
        {{ONE_DAY, 1}, at(2024, 4, 28, 6), at(2024, 4, 29)},
        {{ONE_DAY, 1}, at(2024, 4, 29), at(2024, 5, 1)},
        {{ONE_DAY, 1}, at(2024, 1, 30), at(2024, 2, 1)},
        {{ONE_DAY, 3}, at(2024, 5, 1), at(2024, 5, 4)},
        {{ONE_DAY, 7}, at(2024, 2, 1, 10), at(2024, 2, 8)},
        {{ONE_DAY, 7}, at(2023, 2, 15), at(2023, 3, 1)},
        {{ONE_DAY, 7}, at(2024, 2, 15), at(2024, 2, 22)},  // 29 February exists
        {{ONE_DAY, 1}, at(2024, 12, 30), at(2025, 1, 1)},
        // Months count from January, years from year 0.
        {{30, 1}, at(2024, 5, 15, 8), at(2024, 6, 1)},
        {{30, 3}, at(2024, 5, 15), at(2024, 7, 1)},
        {{30, 6}, at(2024, 11, 3), at(2025, 1, 1)},
        {{365, 1}, at(2024, 5, 15), at(2025, 1, 1)},
        {{365, 5}, at(2024, 5, 15), at(2025, 1, 1)},
        {{365, 100}, at(2024, 5, 15), 73051},
        // A time that rounds to the next second counts from there.
        {{ONE_SECOND, 1}, at(2024, 5, 1, 10) - 1e-9, at(2024, 5, 1, 10, 0, 1)},
    };
    for (const auto& c : cases) {
        TimeAxis axis;
        axis.gridStep = c.level;
        EXPECT_EQ(Text(axis.nextDateLevel(c.t)), Text(c.next))
            << Text(c.t).toStdString() << " step " << c.level.count;
        EXPECT_NEAR(axis.nextDateLevel(c.t), c.next, 1e-9) << Text(c.t).toStdString();
    }
}

TEST(AxisGrid, NextLineFailsToTheEndOfTheAxis) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Level level;
        double t;
    } cases[] = {
        {{}, at(2024, 5, 1)},               // no step chosen
        {{ONE_MINUTE, 0}, at(2024, 5, 1)},  // a step of nothing
        {{ONE_MINUTE, 10}, nan},            //
        {{ONE_MINUTE, 10}, 1e12},           // past the calendar
        {{ONE_MINUTE, 10}, -1e7},           // before the calendar
        {{365, 10000}, at(2024, 5, 15)},    // year 10000
    };
    for (const auto& c : cases) {
        TimeAxis axis;
        axis.gridStep = c.level;
        EXPECT_EQ(axis.nextDateLevel(c.t), 73051) << c.t;
    }
}

TEST(AxisGrid, TenMinuteLinesInsideTenToElevenOnly) {
    // 600 pixels, a 7-pixel "A" and an 84-pixel date label, showing 10:00 …
    // 11:00: the picture spans 60 / 0.86 = 69.8 minutes and a label 9.77.
    const double ten = at(2024, 5, 1, 10);
    // However the right edge was computed: a rounding error past 11:00 is 11:00.
    for (double eleven : {at(2024, 5, 1, 11), ten + 1.0 / 24, at(2024, 5, 1, 11) + 1e-9}) {
        TimeAxis axis;
        axis.setDispDate(ten, eleven);
        axis.baseDateSet();
        ASSERT_TRUE(axis.moniDateSet(600, 7));
        EXPECT_NEAR((axis.pictureEnd - axis.pictureStart) / ONE_MINUTE, 69.77, 0.01);
        ASSERT_TRUE(axis.dateLevelSet(600, 84));
        EXPECT_EQ(axis.gridStep, (Level{ONE_MINUTE, 10}));
        EXPECT_EQ(texts(axis.dateGridLines()),
                  QStringList({"2024/05/01 10:10:00", "2024/05/01 10:20:00", "2024/05/01 10:30:00",
                               "2024/05/01 10:40:00", "2024/05/01 10:50:00"}));
    }
}

TEST(AxisGrid, TimeLinesLeaveOutBothEdgesAndStopBefore2100) {
    const struct {
        double left, right;
        Level level;
        QStringList lines;
    } cases[] = {
        // A day from midnight: no line at midnight.
        {at(2024, 5, 1),
         at(2024, 5, 2),
         {ONE_HOUR, 6},
         {"2024/05/01 06:00:00", "2024/05/01 12:00:00", "2024/05/01 18:00:00"}},
        {at(2024, 4, 27, 12),
         at(2024, 5, 3),
         {ONE_DAY, 1},
         {"2024/04/28 00:00:00", "2024/04/29 00:00:00", "2024/05/01 00:00:00",
          "2024/05/02 00:00:00"}},
        {at(2099, 12, 29), at(2100, 1, 5), {ONE_DAY, 1}, {"2099/12/30 00:00:00"}},
        {at(2024, 5, 1), at(2024, 5, 1, 0, 0, 30), {ONE_MINUTE, 1}, {}},
        // A line a little before the right edge is still drawn.
        {at(2024, 5, 1, 10),
         at(2024, 5, 1, 10, 0, 2) + ONE_SECOND / 10,
         {ONE_SECOND, 1},
         {"2024/05/01 10:00:01", "2024/05/01 10:00:02"}},
        {at(2024, 5, 1), at(2024, 5, 1, 0, 5, 0), {}, {}},
    };
    for (const auto& c : cases) {
        TimeAxis axis;
        axis.setDispDate(c.left, c.right);
        axis.gridStep = c.level;
        EXPECT_EQ(texts(axis.dateGridLines()), c.lines) << Text(c.left).toStdString();
    }
    // A step far too fine for the range ends all the same.
    TimeAxis fine;
    fine.gridStep = {ONE_SECOND, 1};
    EXPECT_LE(fine.dateGridLines().size(), 10000u);
}

}  // namespace
