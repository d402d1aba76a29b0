/*
 * Checks that the graph draws the logger's upper and lower alarm limits as lines on the
 * temperature channel's picture and marks the points beyond them. The fixture builds twelve
 * temperatures a minute apart with limits of 30 and 15 °C, shown in Celsius or Fahrenheit, and
 * displays them in a GraphView. Helpers map a value to its pixel row in channel 1's last drawing
 * and count pixels of one colour in a row or a whole image. The tests check the line rows in both
 * units, the lines after zoom and shift and out of view, and the cases that draw no lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DisplayTestData.h"
#include "core/ApplicationStatus.h"
#include "display/GraphPictureDrawing.h"
#include "display/GraphView.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// Colours are compared with the alpha byte masked off, the same way pixels are read below.
constexpr QRgb UPPER = GraphPicturePalette::ALARM_UPPER & 0xFFFFFF;
constexpr QRgb LOWER = GraphPicturePalette::ALARM_LOWER & 0xFFFFFF;

class GraphAlarmDrawingTest : public PlatformTest {
  protected:
    // A temperature channel (°C, or °F with the setting on) and a humidity
    // channel; the logger's alarms at 30 °C and 15 °C, on or off.
    GraphView& show(bool fahrenheit, bool on, int dataType = 0) {
        // The temperature mode setting decides the unit, and 1 means Fahrenheit here.
        ApplicationStatus::saveTempMode(fahrenheit ? 1 : 0);
        const std::vector<double> celsius = {12, 14, 16, 20, 25, 29, 31, 33, 28, 22, 18, 13};
        auto data = DisplayTestData::make(
            {fahrenheit ? 12 : 11, 13}, static_cast<int>(celsius.size()), DisplayTestData::start(),
            60 * ONE_SECOND,
            [&](int channel, int j) {
                const double c = celsius[static_cast<std::size_t>(j - 1)];
                // Channel 2 is a flat 50. Channel 1 gives the Celsius values, converted when
                // Fahrenheit is on, so 31 °C becomes 87.8.
                return channel == 2 ? 50.0 : fahrenheit ? c * 9 / 5 + 32 : c;
            },
            dataType);
        LoggerStatus& status = *data->hardStatus;
        status.upperAlarm = on ? AlarmSwitch::On : AlarmSwitch::Off;
        status.lowerAlarm = on ? AlarmSwitch::On : AlarmSwitch::Off;
        // The limits are always given in Celsius, whatever unit is displayed.
        status.upperAlarmCelsius = 30;
        status.lowerAlarmCelsius = 15;
        // alarmCheck runs only for download data (type 0), so file data never has it run.
        if (dataType == 0) status.alarmCheck(*data);
        graph = std::make_unique<GraphView>();
        graph->resize(Twips::toPixelsX(12000), Twips::toPixelsY(7000));
        graph->setData(std::move(data));
        graph->setDispChangeEnabled(true);
        graph->show();
        return *graph;
    }

    // The row a value lies on in channel 1's last picture.
    int rowOf(double value) const {
        const QImage& image = graph->lastDrawing(1)->image;
        // The axis's fractional row is rounded to the nearest pixel row, with halves going up.
        return static_cast<int>(
            std::floor(graph->graphValueSub().items(1)->valueToRow(value, image.height()) + 0.5));
    }

    static int countInRow(const QImage& image, int row, QRgb colour) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, row) & 0xFFFFFF) == colour) ++n;
        return n;
    }

    static int countInImage(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += countInRow(image, y, colour);
        return n;
    }

    std::unique_ptr<GraphView> graph;
};

TEST_F(GraphAlarmDrawingTest, LimitLinesLieOnTheLimitsRowInCelsiusAndFahrenheit) {
    const struct {
        bool fahrenheit;
        double upper, lower;
    } cases[] = {{false, 30, 15}, {true, 86, 59}};
    for (const auto& c : cases) {
        GraphView& g = show(c.fahrenheit, true);
        const GraphPictureDrawing& d = *g.lastDrawing(1);
        // The plot width in pixels is the span between the columns of the shown start and end.
        // Each line must cover more than half of it.
        const int plotWidth = static_cast<int>(
            g.graphDateTimeSub().timeToColumn(g.graphDateTimeSub().shownEnd, d.image.width()) -
            g.graphDateTimeSub().timeToColumn(g.graphDateTimeSub().shownStart, d.image.width()));
        ASSERT_EQ(d.upperAlarmRow, rowOf(c.upper)) << c.fahrenheit;
        ASSERT_EQ(d.lowerAlarmRow, rowOf(c.lower)) << c.fahrenheit;
        // Dashed across the plot, and only there.
        EXPECT_GT(countInRow(d.image, *d.upperAlarmRow, UPPER), plotWidth / 2) << c.fahrenheit;
        EXPECT_GT(countInRow(d.image, *d.lowerAlarmRow, LOWER), plotWidth / 2) << c.fahrenheit;
        // Two rows above the upper line, fewer than ten pixels may share its colour, so the line
        // stays on its own row.
        EXPECT_LT(countInRow(d.image, *d.upperAlarmRow - 2, UPPER), 10) << c.fahrenheit;
        // Points 7 and 8 are beyond the upper limit, 1, 2 and 12 below the
        // lower one: each marked in its limit's colour.
        EXPECT_EQ(d.alarmMarks, 5) << c.fahrenheit;
        const TimeAxis& date = g.graphDateTimeSub();
        // The eighth point falls seven minutes after the start, and the pixel at its column and
        // value row must be in the upper limit's colour.
        const double eighth =
            date.timeToColumn(DisplayTestData::start() + 7 * 60 * ONE_SECOND, d.image.width());
        const double value = g.seriesCopies().values(1)[8];
        EXPECT_EQ(
            d.image.pixel(static_cast<int>(std::floor(eighth + 0.5)), rowOf(value)) & 0xFFFFFF,
            UPPER)
            << c.fahrenheit;
        // Printing is handed this picture, lines and marks included.
        EXPECT_EQ(g.graphValueSub().items(1)->channelImage, d.image) << c.fahrenheit;
        // No other channel has a limit.
        EXPECT_FALSE(g.lastDrawing(2)->upperAlarmRow);
        EXPECT_EQ(countInImage(g.lastDrawing(2)->image, UPPER), 0);
    }
}

// After five steps of each operation in turn, the upper line must still lie on the row of 30 and
// be drawn there.
TEST_F(GraphAlarmDrawingTest, LinesFollowZoomAndShift) {
    GraphView& g = show(false, true);
    ValueAxis& axis = *g.graphValueSub().items(1);
    const std::vector<std::pair<const char*, GraphView::Operation>> steps = {
        {"zoom in", GraphView::Operation::ValZoomIn},
        {"up", GraphView::Operation::Up},
        {"down", GraphView::Operation::Down},
        {"zoom out", GraphView::Operation::ValZoomOut},
    };
    for (const auto& [what, operation] : steps) {
        for (int i = 0; i < 5; ++i) g.runOperation(operation, 1);
        const GraphPictureDrawing& d = *g.lastDrawing(1);
        ASSERT_EQ(d.upperAlarmRow, rowOf(30)) << what;
        EXPECT_GT(countInRow(d.image, *d.upperAlarmRow, UPPER), 0) << what;
    }
    // Out of view: no line, not even in the margins.
    axis.shownBottom = 40;
    axis.shownTop = 50;
    g.drawChannelGraph(1);
    EXPECT_FALSE(g.lastDrawing(1)->upperAlarmRow);
    EXPECT_FALSE(g.lastDrawing(1)->lowerAlarmRow);
    EXPECT_EQ(countInImage(g.lastDrawing(1)->image, UPPER), 0);
}

// No lines or marks appear when the alarm switches are off, nor for file data (type 2) even with
// the switches on.
TEST_F(GraphAlarmDrawingTest, NoLinesWhenTheAlarmIsOffOrTheDataHasNoLimits) {
    const struct {
        const char* what;
        bool on;
        int dataType;
    } cases[] = {{"alarms off", false, 0}, {"read from a file", true, 2}};
    for (const auto& c : cases) {
        GraphView& g = show(false, c.on, c.dataType);
        const GraphPictureDrawing& d = *g.lastDrawing(1);
        EXPECT_FALSE(d.upperAlarmRow) << c.what;
        EXPECT_FALSE(d.lowerAlarmRow) << c.what;
        EXPECT_EQ(d.alarmMarks, 0) << c.what;
        EXPECT_EQ(countInImage(d.image, UPPER) + countInImage(d.image, LOWER), 0) << c.what;
    }
}

}  // namespace
