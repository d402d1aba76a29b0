/*
 * Checks how the axes turn a shown range into picture geometry and map between data and pixels.
 * moniDateSet keeps six character widths each side of the plot and sets pictureStart, pictureEnd
 * and daysPerPixel. moniValSet keeps two text lines above and two and a half below and sets
 * pictureTop, pictureBottom and valuePerPixel. Both return false and keep the earlier geometry
 * when there is no room or no usable span. setPictureGeometry runs origin, geometry and grid steps
 * for both axes from one set of metrics, and pictureTransform maps x from the origin and value to
 * pixels.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <cmath>
#include <limits>

#include "core/DateTimeSerial.h"
#include "graph_axis/GraphAxis.h"
#include "graph_axis/GraphPictureGeometry.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

namespace {

using GraphAxis::ONE_MINUTE;

const double TEN_O_CLOCK =
    DateTimeSerial::dateSerial(2024, 5, 1) + DateTimeSerial::timeSerial(10, 0, 0);
const double naN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// baseDateSet puts the origin in the middle of the shown range, and x is measured in days from it.
TimeAxis dates(double left, double right) {
    TimeAxis axis;
    axis.setDispDate(left, right);
    axis.baseDateSet();
    return axis;
}

ValueAxis Values(double top, double bottom) {
    ValueAxis axis;
    axis.setDispDataValAddBrank(bottom + 2.5, top - 2.5);
    return axis;
}

TEST(AxisGeometry, SixCharactersEachSideOfThePlotWhateverTheRange) {
    // 600 pixels with a 7-pixel "A": the plot is 516 wide and starts at 42.
    const struct {
        double left, right;
    } ranges[] = {
        {TEN_O_CLOCK, TEN_O_CLOCK + 1.0 / 24},
        {TEN_O_CLOCK, TEN_O_CLOCK + ONE_MINUTE},
        {0, 73051},
        {45000.1, 45000.3},
    };
    // Traced: 6 × 7 = 42 pixels each side leave 600 − 84 = 516 for the plot. The left end maps to
    // column 42 and the right end to 558, column 300 maps to the middle time, and daysPerPixel is
    // the span over 516.
    for (const auto& r : ranges) {
        TimeAxis axis = dates(r.left, r.right);
        ASSERT_TRUE(axis.moniDateSet(600, 7));
        EXPECT_NEAR(axis.timeToColumn(r.left, 600), 42, 1e-3) << r.left;
        EXPECT_NEAR(axis.timeToColumn(r.right, 600), 558, 1e-3) << r.left;
        EXPECT_NEAR(axis.daysPerPixel * 516, r.right - r.left, 1e-12 * r.right);
        EXPECT_NEAR(axis.columnToTime(300, 600), (r.left + r.right) / 2, 1e-9 * r.right);
        // x runs from the middle of the range.
        EXPECT_NEAR(axis.timeToX(r.left), -(r.right - r.left) / 2, 1e-9);
        EXPECT_EQ(axis.xToTime(0), axis.origin);
    }
}

TEST(AxisGeometry, TwoTextLinesAboveAndTwoAndAHalfBelowThePlot) {
    // 200 pixels with a 10-pixel "A": rows 20 … 175 show 30 … 10.
    ValueAxis axis = Values(30, 10);
    // Traced: 2 × 10 rows above and 2.5 × 10 below leave 155 rows, so valuePerPixel is 20 / 155
    // and value 20 sits midway at row 97.5.
    ASSERT_TRUE(axis.moniValSet(200, 10));
    EXPECT_DOUBLE_EQ(axis.valuePerPixel, 20.0 / 155);
    EXPECT_DOUBLE_EQ(axis.pictureTop, 30 + 20 * 20.0 / 155);
    EXPECT_DOUBLE_EQ(axis.pictureBottom, 10 - 25 * 20.0 / 155);
    const struct { double value, row; } rows[] = {{30, 20}, {10, 175}, {20, 97.5}};
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(axis.valueToRow(r.value, 200), r.row) << r.value;
        EXPECT_DOUBLE_EQ(axis.rowToValue(r.row, 200), r.value) << r.row;
    }
    EXPECT_DOUBLE_EQ(axis.valueToRow(axis.pictureTop, 200), 0);
    EXPECT_DOUBLE_EQ(axis.valueToRow(axis.pictureBottom, 200), 200);
}

TEST(AxisGeometry, MarginsFollowTheSpanInSinglePrecision) {
    TimeAxis date = dates(45000, 45000.1);
    ASSERT_TRUE(date.moniDateSet(600, 7));
    const double span = date.shownEnd - date.shownStart;
    // The span 0.1 day near 45000 is not exact in float. The ASSERT_NE makes sure the margins,
    // which use the float span, and daysPerPixel, which uses the double span, can be told apart.
    const double s = static_cast<float>(span);
    ASSERT_NE(s, span);
    // 6 × 7 / 600 = 0.07 of the width each side, which leaves 0.86 for the plot.
    const double margin = 6.0 * 7 / 600;
    const double plot = 1 - margin - margin;
    EXPECT_EQ(date.pictureStart, 45000 - margin / plot * s);
    EXPECT_EQ(date.daysPerPixel, span / (plot * 600));

    // A span beyond single precision keeps its double value instead of
    // becoming infinite.
    ValueAxis value = Values(1e300, -1e300);
    // A span of 2e300 is beyond float, so the double span is used here, and row 97.5, the middle
    // of 20 … 175, shows 0.
    ASSERT_TRUE(value.moniValSet(200, 10));
    EXPECT_DOUBLE_EQ(value.pictureTop, 1e300 + 2e300 * 20 / 155);
    EXPECT_DOUBLE_EQ(value.valueToRow(0, 200), 97.5);
}

TEST(AxisGeometry, APictureWithoutRoomOrARangeWithoutSpanKeepsTheLastGeometry) {
    const struct {
        double width, charWidth;  // pixels
        double left, right;       // displayed range
    } cases[] = {
        {0, 7, 45000, 45001},    {-600, 7, 45000, 45001},  {naN, 7, 45000, 45001},
        {84, 7, 45000, 45001},  // twelve characters fill the picture
        {600, -1, 45000, 45001}, {600, INF, 45000, 45001}, {600, 7, 45000, 45000},
        {600, 7, 45001, 45000},  {600, 7, naN, 45000},     {600, 7, -1e308, 1e308},
        {600, 7, 0, 1.7e308},  // the margins would overflow
    };
    // Failing cases: a width that is zero, negative, NaN or just twelve characters; a character
    // width of −1 or infinity; a span that is zero, reversed, NaN or infinite, or whose margins
    // overflow.
    for (const auto& c : cases) {
        TimeAxis date = dates(c.left, c.right);
        // Known values that each failing call must leave unchanged.
        date.pictureStart = 1;
        date.pictureEnd = 2;
        date.daysPerPixel = 3;
        EXPECT_FALSE(date.moniDateSet(c.width, c.charWidth)) << c.width << " " << c.left;
        EXPECT_EQ(date.pictureStart, 1);
        EXPECT_EQ(date.pictureEnd, 2);
        EXPECT_EQ(date.daysPerPixel, 3);

        // The same cases for the value axis: width as height, left/right as bottom/top.
        ValueAxis value;
        value.shownTop = c.right;
        value.shownBottom = c.left;
        value.pictureTop = 2;
        value.pictureBottom = 1;
        value.valuePerPixel = 3;
        // Four and a half lines of "A" above and below the plot leave a
        // picture 84 high no room: 21 × 4.5 > 84.
        EXPECT_FALSE(value.moniValSet(c.width, c.charWidth * 3)) << c.width << " " << c.left;
        EXPECT_EQ(value.pictureTop, 2);
        EXPECT_EQ(value.pictureBottom, 1);
        EXPECT_EQ(value.valuePerPixel, 3);
    }
    // One pixel more than the twelve characters is enough room.
    EXPECT_TRUE(dates(45000, 45001).moniDateSet(85, 7));
}

// Default axes have no geometry, so mappings give NaN and no transform is built.
TEST(AxisGeometry, MappingWithoutGeometryIsNotANumber) {
    const TimeAxis date;
    const ValueAxis value;
    EXPECT_TRUE(std::isnan(date.timeToColumn(45000, 600)));
    EXPECT_TRUE(std::isnan(date.columnToTime(10, 600)));
    EXPECT_TRUE(std::isnan(value.valueToRow(1, 200)));
    EXPECT_TRUE(std::isnan(value.rowToValue(1, 200)));
    EXPECT_FALSE(pictureTransform(date, value, QSizeF(600, 200)).has_value());
}

TEST(AxisGeometry, PictureSetUpRunsEveryStepAndMapsPictureCoordinatesToPixels) {
    TimeAxis date;
    date.setDispDate(TEN_O_CLOCK, TEN_O_CLOCK + 1.0 / 24);
    ValueAxis value = Values(30, 10);
    // 600 × 200 pixels, a 7 by 10 "A", an 84-pixel date label and 10-pixel digits.
    const GraphPictureMetrics picture{600, 200, 7, 10, 84, 10};
    ASSERT_TRUE(setPictureGeometry(date, value, picture));
    // The origin is the middle of the shown hour, half an hour after TEN_O_CLOCK.
    EXPECT_DOUBLE_EQ(date.origin, TEN_O_CLOCK + 1.0 / 48);
    EXPECT_EQ(date.gridStep, (TimeAxis::DateLevel{ONE_MINUTE, 10}));
    EXPECT_DOUBLE_EQ(value.pictureTop, 30 + 20 * 20.0 / 155);
    EXPECT_EQ(value.gridStep, 1);  // 20 × 200 / 155 × 0.7 × 10 / 200 ≈ 0.9

    const auto transform = pictureTransform(date, value, QSizeF(600, 200));
    ASSERT_TRUE(transform.has_value());
    const QPointF topLeft = transform->map(QPointF(date.timeToX(TEN_O_CLOCK), 30));
    const QPointF bottomRight = transform->map(QPointF(date.timeToX(TEN_O_CLOCK + 1.0 / 24), 10));
    // The corners of the shown range land on the plot corners traced above: columns 42 and 558,
    // rows 20 and 175.
    EXPECT_NEAR(topLeft.x(), 42, 1e-3);
    EXPECT_NEAR(topLeft.y(), 20, 1e-6);
    EXPECT_NEAR(bottomRight.x(), 558, 1e-3);
    EXPECT_NEAR(bottomRight.y(), 175, 1e-6);

    ValueAxis narrow = Values(30, 10);
    // Height 40 cannot hold 4.5 lines of 10 pixels, and width 80 cannot hold 12 characters of 7
    // pixels.
    EXPECT_FALSE(setPictureGeometry(date, narrow, {600, 40, 7, 10, 84, 10}));
    EXPECT_FALSE(setPictureGeometry(date, narrow, {80, 200, 7, 10, 84, 10}));
}

TEST(AxisGeometry, MeasuresThePictureWithItsFonts) {
    QFont present;
    present.setPixelSize(14);
    QFont label;
    label.setPointSize(8);
    // Pixel counts depend on the fonts Qt finds, so only the sizes passed through, positive
    // character sizes and a loose label bound are checked.
    const GraphPictureMetrics m = measureGraphPicture(QSizeF(600, 150), present, label);
    EXPECT_EQ(m.width, 600);
    EXPECT_EQ(m.height, 150);
    EXPECT_GT(m.charWidth, 0);
    EXPECT_GT(m.charHeight, 0);
    EXPECT_GT(m.dateLabelWidth, 5 * m.charWidth);  // fourteen characters
    EXPECT_GT(m.digitsHeight, 0);
}

}  // namespace
