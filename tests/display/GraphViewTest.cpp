/*
 * Exercises GraphView, the widget that stacks one picture per shown channel above a control bar,
 * by building it from synthetic data sets and checking its child widgets, its axis objects and the
 * record of its last drawing. Sizes are reasoned in twips and converted to pixels, so layout
 * expectations allow a pixel or a few twips of rounding. Pixel checks look for the data-line
 * colour in the rendered channel images. The tests cover layout and scrolling, check boxes, button
 * enabling, shared icons, statistics, gaps, label formats, grid placement, drawing of very long
 * series and data that grows after display.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <limits>
#include <vector>

#include "DisplayTestData.h"
#include "catalogue/Catalogue.h"
#include "display/GraphView.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// Fixture that owns the view under test and offers pixel probes for the data line in rendered
// channel images.
class GraphViewTest : public PlatformTest {
  protected:
    // A graph control of `width` × `height` twips showing `data`.
    GraphView& show(std::shared_ptr<DataSet> data, double width = 12000, double height = 7000) {
        // Assigning a new view destroys any view built earlier in the same test, so a reference
        // returned by an earlier show() must not be used afterwards.
        graph = std::make_unique<GraphView>();
        // The twip size becomes whole pixels, so reading the height back with fromPixelsY gives a
        // value near, not exactly, the requested twips.
        graph->resize(Twips::toPixelsX(width), Twips::toPixelsY(height));
        graph->setData(std::move(data));
        graph->show();
        return *graph;
    }

    // Masks off the alpha byte so only the RGB value is compared with the line colour.
    static bool isLine(QRgb pixel) { return (pixel & 0xFFFFFF) == 0x00FFFF; }

    // The line colour at (x, y) or one pixel beside it.
    static bool lineNear(const QImage& image, double x, double y) {
        // Scans the 3 × 3 block around the rounded point, so a one-pixel rounding difference in
        // the computed column or row does not fail the check.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint p(static_cast<int>(std::lround(x)) + dx,
                               static_cast<int>(std::lround(y)) + dy);
                // The bounds test keeps probes near an image edge from reading outside it.
                if (image.rect().contains(p) && isLine(image.pixel(p))) return true;
            }
        return false;
    }

    // Kept in the fixture so the view lives until the test ends.
    std::unique_ptr<GraphView> graph;
};

TEST_F(GraphViewTest, ThreeChannelsShareTheHeightAboveTheBar) {
    GraphView& g = show(DisplayTestData::threeChannels(50));
    const double H = Twips::fromPixelsY(g.height());
    // The 645-twip control bar is taken off first and the rest is split evenly: (7000 − 645) / 3 ≈
    // 2118 twips per picture.
    EXPECT_NEAR(g.pictureHeight(), (H - 645) / 3, 1e-9);
    EXPECT_NEAR(g.pictureHeight(), 2118, 5);
    EXPECT_TRUE(g.gVScroll()->isHidden());
    int bottom = 0;
    // Channels are indexed from 1.
    for (int i = 1; i <= 3; ++i) {
        QWidget* picture = g.graphPicture(i);
        ASSERT_FALSE(picture->isHidden()) << i;
        EXPECT_EQ(picture->y(), bottom) << "pictures stack without gaps";
        EXPECT_NEAR(picture->height(), Twips::toPixelsY(2118), 1) << i;
        // 570 twips on the right are left to the separator picture, whose x is checked to start
        // where the graph picture ends.
        EXPECT_EQ(picture->width(), g.width() - Twips::toPixelsX(570)) << i;
        EXPECT_EQ(g.sepaGraphControlPicture(i)->x(), picture->width()) << i;
        bottom = picture->y() + picture->height();
        // The image stored on the channel's axis must be the very image the widget paints.
        EXPECT_EQ(g.graphValueSub().items(i)->channelImage, picture->grab().toImage())
            << "the picture kept is the one shown";
    }
    // The control bar sits directly below the last picture, at the bottom of the view.
    EXPECT_NEAR(g.graphControlPicture()->y(), Twips::toPixelsY(H - 645), 1);
    EXPECT_EQ(g.graphControlPicture()->width(), g.width());
}

TEST_F(GraphViewTest, FourChannelsScrollAtTheMinimumHeight) {
    GraphView& g =
        show(DisplayTestData::make({11, 13, 16, 17}, 50, DisplayTestData::start(), ONE_SECOND,
                                   [](int c, int j) { return c + j * 0.01; }));
    const double H = Twips::fromPixelsY(g.height());
    // Four shares would be (7000 − 645) / 4 ≈ 1589 twips, below the 2000-twip minimum, so the
    // picture height is held at 2000.
    EXPECT_EQ(g.pictureHeight(), 2000);
    ASSERT_FALSE(g.gVScroll()->isHidden());
    // The scroll bar runs over what does not fit: 645 + 4 × 2000 − 7000.
    EXPECT_NEAR(g.gVScroll()->maximum(), 645 + 8000 - H, 0.5);
    // 645 + 4 × 2000 − 7000 = 1645, with a tolerance for the height's pixel rounding.
    EXPECT_NEAR(g.gVScroll()->maximum(), 1645, 15);
    // The visible scroll bar takes another 250 twips from each picture's width.
    EXPECT_NEAR(g.graphPicture(1)->width(), g.width() - Twips::toPixelsX(570 + 250), 1);
    // The fourth picture starts at 3 × 2000 = 6000 twips, below the bar's top at about 6355.
    EXPECT_EQ(g.graphPicture(4)->y(), Twips::toPixelsY(6000));
    // The fourth picture runs on behind the bar, which hides it.
    QWidget* bar = g.graphControlPicture();
    // Comparing the view's paint over the bar's rectangle with the bar's own paint shows that
    // nothing of the fourth picture appears over the bar.
    EXPECT_EQ(g.grab(bar->geometry()).toImage(), bar->grab().toImage());

    g.gVScroll()->setValue(g.gVScroll()->maximum());
    // The offset is the negated scroll value, so moving the bar down shifts every picture upward.
    EXPECT_EQ(g.scrollOffset(), -g.gVScroll()->maximum());
    EXPECT_EQ(g.graphPicture(1)->y(), Twips::toPixelsY(g.scrollOffset()));
}

TEST_F(GraphViewTest, ChecksFollowTheKindsAndTheLastShownChannelCannotBeHidden) {
    // The dew point is not shown at first.
    GraphView& g = show(DisplayTestData::make({11, 13, 14}, 20, DisplayTestData::start(),
                                              ONE_SECOND, [](int c, int) { return c; }));
    // Channels of kinds 11 and 13 start checked; kind 14 starts unchecked.
    EXPECT_TRUE(g.dataDispCheck(1)->isChecked());
    EXPECT_TRUE(g.dataDispCheck(2)->isChecked());
    EXPECT_FALSE(g.dataDispCheck(3)->isChecked());
    EXPECT_TRUE(g.graphPicture(3)->isHidden());
    // A hidden channel keeps no image.
    EXPECT_TRUE(g.graphValueSub().items(3)->channelImage.isNull());
    EXPECT_EQ(g.dataDispLabel(1)->text(), u"温度[℃]   "_qs);
    EXPECT_EQ(g.dataDispLabel(3)->text(), u"露点[℃]   "_qs);
    EXPECT_GT(g.dataDispLabel(2)->x(), g.dataDispCheck(2)->x());
    // Check boxes and labels run left to right, each check box starting after the previous
    // channel's label.
    EXPECT_GE(g.dataDispCheck(2)->x(), g.dataDispLabel(1)->x() + g.dataDispLabel(1)->width() - 1);
    // Only the two shown channels share the height.
    EXPECT_NEAR(g.pictureHeight(), (Twips::fromPixelsY(g.height()) - 645) / 2, 1e-9);

    // Unchecking channel 2 leaves channel 1 as the only one shown, so its check box and close
    // button are disabled to keep at least one channel visible.
    g.dataDispCheckValue(2, 0);
    EXPECT_TRUE(g.graphPicture(2)->isHidden());
    EXPECT_TRUE(g.graphValueSub().items(2)->channelImage.isNull());
    EXPECT_FALSE(g.dataDispCheck(1)->isEnabled());
    EXPECT_FALSE(g.gCloseCommand(1)->isEnabled());

    // Showing channel 3 again lifts that lock and draws channel 3's image.
    g.dataDispCheckValue(3, 1);
    EXPECT_TRUE(g.dataDispCheck(1)->isEnabled());
    EXPECT_TRUE(g.gCloseCommand(3)->isEnabled());
    EXPECT_FALSE(g.graphValueSub().items(3)->channelImage.isNull());
}

TEST_F(GraphViewTest, ButtonsExistWithTheirCaptionsAndFollowTheChangeFlag) {
    GraphView& g = show(DisplayTestData::threeChannels(10));
    // Captions come from the catalogue; the zoom buttons use plain "+" and "-".
    EXPECT_EQ(g.dataDispFrame()->title(), catalogue().LANG_0112());
    EXPECT_EQ(g.graphPrintOutCommand()->text(), catalogue().LANG_0071());
    EXPECT_EQ(g.gJustCommand()->text(), catalogue().LANG_0102());
    EXPECT_EQ(g.gDateZoomInCommand()->text(), u"+"_qs);
    EXPECT_EQ(g.gZoomOutCommand(2)->text(), u"-"_qs);
    EXPECT_FALSE(g.gUpCommand(1)->icon().isNull());
    EXPECT_FALSE(g.gCloseCommand(3)->icon().isNull());
    // From the right: the whole-range button, the time frame, the print button.
    EXPECT_LT(g.graphControlFrame()->x() + g.graphControlFrame()->width(), g.gJustCommand()->x());
    EXPECT_LT(g.graphPrintOutCommand()->x() + g.graphPrintOutCommand()->width(),
              g.graphControlFrame()->x());

    // A new control lets nobody change the axes until the window says so.
    EXPECT_FALSE(g.dispChangeEnabled());
    EXPECT_FALSE(g.gZoomInCommand(1)->isEnabled());
    EXPECT_FALSE(g.gJustCommand()->isEnabled());
    // One call enables the zoom, move, whole-range buttons and the time frame together.
    g.setDispChangeEnabled(true);
    EXPECT_TRUE(g.gZoomInCommand(1)->isEnabled());
    EXPECT_TRUE(g.gDownCommand(3)->isEnabled());
    EXPECT_TRUE(g.gLeftCommand()->isEnabled());
    EXPECT_TRUE(g.gJustCommand()->isEnabled());
    EXPECT_TRUE(g.graphControlFrame()->isEnabled());

    // The print button's enabled state is set on its own.
    g.setGraphPrintOutCommandEnabled(false);
    EXPECT_FALSE(g.graphPrintOutCommand()->isEnabled());
}

// Qt caches the pixmaps an icon paints under the icon's key; icons made anew
// for every graph filled that cache with copies while windows came and went.
TEST_F(GraphViewTest, EveryGraphShowsTheSameMarkIcons) {
    GraphView& first = show(DisplayTestData::threeChannels(10));
    // QIcon::cacheKey is equal only for icons sharing the same data, so equal keys show that one
    // icon object is reused.
    const qint64 up = first.gUpCommand(1)->icon().cacheKey();
    const qint64 close = first.gCloseCommand(1)->icon().cacheKey();
    EXPECT_NE(up, close);
    EXPECT_EQ(first.gUpCommand(3)->icon().cacheKey(), up);
    // This replaces and destroys the first view; `first` is not touched after this line.
    GraphView& second = show(DisplayTestData::threeChannels(20));
    EXPECT_EQ(second.gUpCommand(2)->icon().cacheKey(), up);
    EXPECT_EQ(second.gCloseCommand(2)->icon().cacheKey(), close);
}

TEST_F(GraphViewTest, ASetEndingBeforeTheRangeDrawsGridAndLabelsOnly) {
    GraphView& g = show(DisplayTestData::threeChannels(100));
    // Two serial units after the start lies beyond all 100 one-second points, so no point falls in
    // the shown range.
    const double later = DisplayTestData::start() + 2;
    g.graphDateTimeSub().setDispDate(later, later + 1.0 / 24);
    g.drawAllGraphs();
    for (int i = 1; i <= 3; ++i) {
        const GraphPictureDrawing& d = *g.lastDrawing(i);
        ASSERT_TRUE(d.plotted) << i;
        EXPECT_FALSE(d.dateGridLines.empty()) << i;
        EXPECT_FALSE(d.valueGridLines.empty()) << i;
        EXPECT_EQ(d.dateLabels.size(), d.dateGridLines.size()) << i;
        EXPECT_EQ(d.valueLabels.size(), d.valueGridLines.size()) << i;
        // Grid and labels are still produced while no line segment or dot is drawn and no
        // statistics text is made.
        EXPECT_EQ(d.lineSegments + d.dots, 0) << i;
        EXPECT_TRUE(d.statistics.isEmpty()) << i;
        EXPECT_EQ(g.graphValueSub().items(i)->lowestShownPoint, 0);
        for (int y = 0; y < d.image.height(); ++y)
            for (int x = 0; x < d.image.width(); ++x)
                ASSERT_FALSE(isLine(d.image.pixel(x, y))) << "no data line at " << x << ',' << y;
    }
    // An empty shown range is reported as first = point count + 1 and last = 0.
    EXPECT_EQ(g.graphDateTimeSub().firstShownPoint, 101);
    EXPECT_EQ(g.graphDateTimeSub().lastShownPoint, 0);
}

TEST_F(GraphViewTest, TitleAndStatisticsOfTheDisplayedPoints) {
    // Two equal highest values: the statistics name the earlier.
    GraphView& g =
        show(DisplayTestData::make({11}, 6, DisplayTestData::start(), ONE_SECOND, [](int, int j) {
            // Mean is 137 / 6 ≈ 22.83; the maximum 25.25 occurs at points 2 and 3 and point 2 is
            // reported; the minimum 20.00 is point 4.
            const double v[] = {21.5, 25.25, 25.25, 20.0, 22.0, 23.0};
            return v[j - 1];
        }));
    const GraphPictureDrawing& d = *g.lastDrawing(1);
    EXPECT_EQ(d.title, u"温度[℃]"_qs);
    const ValueAxis& axis = *g.graphValueSub().items(1);
    EXPECT_EQ(axis.highestShownPoint, 2);
    EXPECT_EQ(axis.lowestShownPoint, 4);
    EXPECT_NEAR(axis.shownMean, 137.0 / 6, 1e-12);
    EXPECT_EQ(d.statistics, u"最小 20.00    最大 25.25    平均 22.83"_qs);
}

// A missing point, not-a-number and the infinities are gaps in the line:
// nothing is drawn to them or across them, and the statistics are those of
// the finite values, a dash where there is none.
TEST_F(GraphViewTest, PointsWithoutAFiniteValueAreGapsInTheLineAndOutOfTheStatistics) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The finite values are three 20s and three 30s, giving minimum 20, maximum 30 and mean 150 /
    // 6 = 25.
    const std::vector<double> v = {20, 20, 20, nan, 30, 30, inf, 30};
    GraphView& g = show(DisplayTestData::make(
        {11}, static_cast<int>(v.size()), DisplayTestData::start(), ONE_SECOND,
        [&v](int, int j) { return v[static_cast<std::size_t>(j - 1)]; }));
    const GraphPictureDrawing& d = *g.lastDrawing(1);
    ASSERT_TRUE(d.plotted);
    EXPECT_EQ(d.statistics, u"最小 20.00    最大 30.00    平均 25.00"_qs);
    const QImage& image = d.image;
    const TimeAxis& date = g.graphDateTimeSub();
    const ValueAxis& value = *g.graphValueSub().items(1);
    const double w = image.width();
    const double h = image.height();
    // Point p lies at start + (p − 1) seconds, so fractional points give columns between samples.
    const auto column = [&](double point) {
        return date.timeToColumn(DisplayTestData::start() + (point - 1) * ONE_SECOND, w);
    };
    // Between points 3 and 5 and between 6 and 8 no line runs; on both sides
    // of each gap the line is there.
    for (const double gap : {4.0, 7.0}) {
        const int x = static_cast<int>(std::lround(column(gap)));
        // Rows grow downward as values fall, so this walks from the row of 35 down to the row of
        // 15, covering both line levels.
        for (int y = static_cast<int>(value.valueToRow(35, h));
             y <= static_cast<int>(value.valueToRow(15, h)); ++y)
            ASSERT_FALSE(isLine(image.pixel(x, y))) << "gap at point " << gap << ", row " << y;
    }
    EXPECT_TRUE(lineNear(image, column(2.5), value.valueToRow(20, h)));
    EXPECT_TRUE(lineNear(image, column(5.5), value.valueToRow(30, h)));
    // Point 8 follows the infinity and is the last point, so it has no neighbour to join and is
    // drawn as a dot.
    EXPECT_TRUE(lineNear(image, column(8), value.valueToRow(30, h))) << "a dot after the gap";

    // Shown points none of which has a value: dashes, never "NaN".
    g.graphDateTimeSub().setDispDate(DisplayTestData::start() + 3 * ONE_SECOND - ONE_SECOND / 4,
                                     DisplayTestData::start() + 3 * ONE_SECOND + ONE_SECOND / 4);
    g.drawAllGraphs();
    EXPECT_EQ(g.lastDrawing(1)->statistics, u"最小 -    最大 -    平均 -"_qs);
}

// A channel whose values are all missing or infinite, or reach the ends of
// the double's range, still gets its axes, grid and frame, and no statistic
// reads "NaN".
TEST_F(GraphViewTest, ValuesWithoutAFiniteNumberOrAtTheEndsOfTheRangeStillDrawAxes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double max = std::numeric_limits<double>::max();
    // Each case is a channel with no finite value or with values at the limits of the double
    // range.
    const struct {
        const char* what;
        std::vector<double> values;
    } cases[] = {
        {"all missing", {nan, nan, nan}},
        {"±1.8e308 as read, infinities", {inf, -inf, inf}},
        {"the largest doubles", {max, -max, max}},
        {"the largest doubles and gaps", {max, nan, -max, inf}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a fresh view, discarding the previous one.
        GraphView& g = show(DisplayTestData::make(
            {11}, static_cast<int>(c.values.size()), DisplayTestData::start(), ONE_SECOND,
            [&c](int, int j) { return c.values[static_cast<std::size_t>(j - 1)]; }));
        const GraphPictureDrawing& d = *g.lastDrawing(1);
        ASSERT_TRUE(d.plotted);
        EXPECT_FALSE(d.valueGridLines.empty());
        EXPECT_FALSE(d.valueLabels.isEmpty());
        EXPECT_FALSE(d.dateLabels.isEmpty());
        // Non-finite or extreme values must not leak into the statistics text as "NaN".
        EXPECT_FALSE(d.statistics.contains(u"NaN"_qs)) << d.statistics.toStdString();
        EXPECT_FALSE(d.statistics.isEmpty());
    }
}

TEST_F(GraphViewTest, TheTimeLabelsEndClearOfThePicturesLowerEdge) {
    // Pictures meet edge to edge on the screen, and a printed picture gets a
    // frame round it: the labels under the plot must end inside the picture.
    for (const double height : {7000.0, 20000.0}) {
        // A short and a tall view check the label margin at two picture heights.
        GraphView& g = show(DisplayTestData::threeChannels(100), 12000, height);
        const QImage image = g.graphValueSub().items(1)->channelImage;
        ASSERT_FALSE(image.isNull());
        ASSERT_FALSE(g.lastDrawing(1)->timeLabels.isEmpty());
        int lowestInk = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0) lowestInk = y;
        // At least two blank rows must remain under the lowest ink.
        EXPECT_LE(lowestInk, image.height() - 3) << height;
    }
}

TEST_F(GraphViewTest, LabelsHaveOneDecimalBelowAStepOfOneAndNoneFromIt) {
    GraphView& g = show(DisplayTestData::threeChannels(100));
    ValueAxis& axis = *g.graphValueSub().items(1);
    const struct {
        double bottom, top, step;
        QString example;
    } cases[] = {{12.4, 12.6, 0.1, u"12.5 "_qs}, {12, 14, 1, u"13 "_qs}, {0, 300, 100, u"100 "_qs}};
    for (const auto& c : cases) {
        // Setting the shown range directly and redrawing the channel recomputes gridStep from that
        // range.
        axis.shownBottom = c.bottom;
        axis.shownTop = c.top;
        g.drawChannelGraph(1);
        ASSERT_DOUBLE_EQ(axis.gridStep, c.step) << c.example.toStdString();
        const QStringList& labels = g.lastDrawing(1)->valueLabels;
        EXPECT_TRUE(labels.contains(c.example)) << labels.join(u'|').toStdString();
        // Labels carry a trailing space; steps below 1 give exactly one decimal, steps of 1 or
        // more none.
        const QRegularExpression form(c.step < 1 ? u"^-?\\d+\\.\\d $"_qs : u"^-?\\d+ $"_qs);
        for (const QString& label : labels)
            EXPECT_TRUE(form.match(label).hasMatch()) << label.toStdString();
    }
}

TEST_F(GraphViewTest, ADayFromMidnightHasNoGridLineAtMidnight) {
    GraphView& g = show(DisplayTestData::threeChannels(100));
    const double midnight = DateTimeSerial::dateSerial(2024, 5, 2);
    // The shown range is one serial unit from midnight.
    g.graphDateTimeSub().setDispDate(midnight, midnight + 1);
    g.drawAllGraphs();
    const GraphPictureDrawing& d = *g.lastDrawing(1);
    ASSERT_FALSE(d.dateGridLines.empty());
    // A one-second margin rules out grid lines at either end of the range.
    EXPECT_GT(d.dateGridLines.front(), midnight + ONE_SECOND);
    EXPECT_LT(d.dateGridLines.back(), midnight + 1 - ONE_SECOND);
    const TimeAxis::DateLevel step = g.graphDateTimeSub().gridStep;
    // The first line lies one grid step (unit × count) after the range start.
    EXPECT_NEAR(d.dateGridLines.front(), midnight + step.unit * step.count, 1e-9);
    EXPECT_NE(d.dateLabels.front(), QString()) << "every line has its date";
    EXPECT_EQ(d.timeLabels.size(), d.dateGridLines.size());
}

TEST_F(GraphViewTest, ASpikeInHalfAMillionPointsIsVisibleInThePicture) {
    constexpr int n = 500000;
    constexpr int spike = 277777;
    GraphView& g =
        show(DisplayTestData::make({11}, n, DisplayTestData::start(), ONE_SECOND, [](int, int j) {
            // Ordinary points alternate between 20.00 and 20.01, so the flat line is not a
            // constant series; only point 277777 rises to 60.
            return j == spike ? 60.0 : 20.0 + (j % 2) * 0.01;
        }));
    const QImage image = g.graphValueSub().items(1)->channelImage;
    ASSERT_FALSE(image.isNull());
    const TimeAxis& date = g.graphDateTimeSub();
    const ValueAxis& value = *g.graphValueSub().items(1);
    const double w = image.width();
    const double h = image.height();
    // Column of the spike, taken from point 277777's time.
    const double spikeX = date.timeToColumn(DisplayTestData::start() + (spike - 1) * ONE_SECOND, w);
    EXPECT_TRUE(lineNear(image, spikeX, value.valueToRow(60, h))) << "the spike's top";
    // Ink at value 40 shows the vertical stroke up to the spike is drawn, not just its top.
    EXPECT_TRUE(lineNear(image, spikeX, value.valueToRow(40, h))) << "its flank";
    // The flat line elsewhere, and nothing above it away from the spike.
    const double flat = value.valueToRow(20, h);
    // Point 1001 lies far from the spike, where only the flat line should appear.
    const double away = date.timeToColumn(DisplayTestData::start() + 1000 * ONE_SECOND, w);
    EXPECT_TRUE(lineNear(image, away, flat));
    EXPECT_FALSE(lineNear(image, away, value.valueToRow(40, h)));
    // At most two segments per image column keeps the drawing bounded by the picture width instead
    // of 500000 points.
    EXPECT_LE(g.lastDrawing(1)->lineSegments, 2 * image.width());
}

TEST_F(GraphViewTest, GrowingDataIsDrawnWithoutFittingAgain) {
    auto data = DisplayTestData::threeChannels(10);
    GraphView& g = show(data);
    const double left = g.graphDateTimeSub().shownStart;
    const double right = g.graphDateTimeSub().shownEnd;
    // One point per channel at start + 10 s, which becomes point 11.
    auto more = DisplayTestData::make({11, 13, 11}, 1, DisplayTestData::start() + 10 * ONE_SECOND,
                                      ONE_SECOND, [](int, int) { return 99.0; });
    // The view observes the shared data set, so its series copies grow to 11 points without
    // another setData.
    ASSERT_TRUE(data->appendData(*more));
    EXPECT_EQ(g.seriesCopies().size(), 11);
    EXPECT_EQ(g.seriesCopies().values(1)[11], 99.0);
    // The shown time range stays as first fitted.
    EXPECT_EQ(g.graphDateTimeSub().shownStart, left);
    EXPECT_EQ(g.graphDateTimeSub().shownEnd, right);
    // Drawn again: the new point lies beyond the range, outside the statistics.
    EXPECT_EQ(g.graphDateTimeSub().firstShownPoint, 1);
    // The redraw counts only points 1 to 10 as shown, since point 11 lies outside the unchanged
    // range.
    EXPECT_EQ(g.graphDateTimeSub().lastShownPoint, 10);
}

TEST_F(GraphViewTest, WithoutDataTheBarStandsAlone) {
    // No data is ever set, and the size is given straight in pixels.
    graph = std::make_unique<GraphView>();
    graph->resize(600, 400);
    graph->show();
    EXPECT_EQ(graph->channelCount(), 0);
    EXPECT_FALSE(graph->graphControlPicture()->isHidden());
    EXPECT_TRUE(graph->gVScroll()->isHidden());
    // With no channels there is no picture, so the picture height is 0 and no scroll bar appears.
    EXPECT_EQ(graph->pictureHeight(), 0);
}

}  // namespace
