/*
 * Exercises, on a shown GraphView holding three channels of 600 points one second apart, the
 * cursor line and read-out that follow the mouse, the A and B markers with their table, the mouse
 * wheel, Shift-drag zoom and the back and forward history of the shown ranges. SetUp builds the
 * view anew for each test with axis changes allowed and waits until it is on screen, so the
 * pictures have their sizes and images. The helpers turn a time and value into a picture pixel and
 * back through GraphInteraction, aim mouse, wheel and key events at those pixels, and count
 * colours in what the pictures show. The tests then compare the shown ranges, the pictures' marks
 * and marker lines, and the marker table with values worked out from the data.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "DisplayTestData.h"
#include "display/GraphMarkerPanel.h"
#include "display/GraphView.h"
#include "graph_axis/GraphInteraction.h"
#include "graph_axis/GraphZoomHistory.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_SECOND;
using Marker = GraphView::Marker;

// The cursor line, the markers and the wheel and history of the zoom, on a
// real graph of ten minutes of one point a second in three channels
// (10.00 + 0.05 × (j mod 100) in channel 1, 20 + … and 30 + … in the others).
class GraphCursorTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Zeroing clock.step keeps the test clock still unless a test moves it.
        clock.step = 0;
        graph = std::make_unique<GraphView>();
        // The size is given in twips and converted, so the view has the same size in twips
        // whatever the screen's pixels per inch.
        graph->resize(Twips::toPixelsX(12000), Twips::toPixelsY(7000));
        // Drag, wheel and history change the axes only while this is on; the tests of the locked
        // graph switch it off themselves.
        graph->setDispChangeEnabled(true);
        graph->setData(DisplayTestData::threeChannels(600));
        graph->show();
        // The pixel helpers read each picture's image size, so the window must be laid out and
        // drawn before any test aims at a pixel.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(graph.get()));
    }

    TimeAxis& timeAxis() { return graph->graphDateTimeSub(); }
    ValueAxis& axis(int channel) { return *graph->graphValueSub().items(channel); }
    GraphPictureBox* picture(int channel) { return graph->graphPicture(channel); }
    GraphRanges ranges() { return GraphRanges::of(timeAxis(), graph->graphValueSub()); }
    // Points are numbered from 1: point 1 is at the start and point 201 is 200 seconds later.
    static double at(int point) { return DisplayTestData::start() + (point - 1) * ONE_SECOND; }

    // Goes through the time axis's x coordinate, then pictureToPixel for the picture's image size;
    // a point outside the plot fails the test and gives the origin, so a bad aim shows as a
    // failure and not as a quiet click in the corner.
    QPointF pixelOfF(int channel, double t, double v) {
        const QSizeF size(picture(channel)->image().size());
        const auto p = GraphInteraction::pictureToPixel(timeAxis(), axis(channel), size,
                                                        QPointF(timeAxis().timeToX(t), v));
        EXPECT_TRUE(p.has_value());
        return p.value_or(QPointF());
    }
    // toPoint rounds each coordinate to the nearest whole pixel, so the pixel can be up to half a
    // pixel off the exact one.
    QPoint pixelOf(int channel, double t, double v) { return pixelOfF(channel, t, v).toPoint(); }
    // The inverse of pixelOfF: the pixel goes back to picture coordinates and its x to a time,
    // giving the time and value the view itself finds under that pixel.
    QPointF timeValueAt(int channel, QPoint pixel) {
        const QSizeF size(picture(channel)->image().size());
        const auto p = GraphInteraction::pixelToPicture(timeAxis(), axis(channel), size, pixel);
        EXPECT_TRUE(p.has_value());
        return p ? QPointF(timeAxis().xToTime(p->x()), p->y()) : QPointF();
    }
    double timeAt(int channel, QPoint pixel) { return timeValueAt(channel, pixel).x(); }

    // The vertical angle delta is in eighths of a degree, 120 being one common wheel notch;
    // sendEvent delivers at once, so the axes have changed when this returns.
    void wheel(int channel, QPoint pixel, int delta, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* w = picture(channel);
        QWheelEvent e(QPointF(pixel), QPointF(w->mapToGlobal(pixel)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    // One move between press and release, so the frame is worked out once, from `from` to `to`.
    void drag(int channel, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(picture(channel), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(picture(channel), to);
        QTest::mouseRelease(picture(channel), Qt::LeftButton, modifiers, to);
    }
    // Only the red, green and blue bytes are compared, so a colour matches whatever alpha the
    // image holds.
    static int countPixels(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }

    std::unique_ptr<GraphView> graph;
};

TEST_F(GraphCursorTest, TheCursorLineCrossesEveryPictureAtThePointReadAndGoesWithTheMouse) {
    // Pixels are coarser than the points here: on a point, the mouse is
    // nearer to it than to its neighbours.
    QTest::mouseMove(picture(2), pixelOf(2, at(201), 25));
    // All pictures share one image width, so the column worked out on picture 1 is the one
    // expected on every picture.
    const double column = timeAxis().timeToColumn(at(201), picture(1)->image().width());
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const GraphPictureMarks& marks = picture(c)->marks();
        ASSERT_TRUE(marks.cursor.has_value());
        // x1 equal to x2: the cursor is a vertical line at that column.
        EXPECT_DOUBLE_EQ(marks.cursor->x1(), column);
        EXPECT_DOUBLE_EQ(marks.cursor->x2(), column);
        // The line starts at the row of the channel's top shown value, the top of the plot, in
        // each of the three pictures and not only in the one under the mouse.
        EXPECT_NEAR(marks.cursor->y1(), axis(c).valueToRow(axis(c).shownTop, picture(c)->height()),
                    1e-9);
        // Point 201 is 3 minutes 20 seconds after the start; the read-out is its formatted time,
        // three spaces, then the channel's value.
        EXPECT_TRUE(marks.readOut.startsWith(u"2024/05/01 10:03:20   "_qs));
    }
    // The grab is what the widget paints on screen, where the cursor colour must show.
    EXPECT_GT(countPixels(picture(1)->grab().toImage(), GraphView::CURSOR_COLOUR), 20);
    EXPECT_TRUE(axis(1).channelImage == picture(1)->image()) << "drawn over, not into, the picture";

    // A Leave on picture 2 clears the cursor and read-out of all three pictures, not only of
    // picture 2.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture(2), &leave);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_FALSE(picture(c)->marks().cursor.has_value());
        EXPECT_TRUE(picture(c)->marks().readOut.isEmpty());
    }
}

TEST_F(GraphCursorTest, MarkersReadEveryChannelAtAAndBAndBetweenThem) {
    // The pictures' height without the marker table, compared once the table shows and again after
    // it goes.
    const double heightAlone = graph->pictureHeight();
    ASSERT_TRUE(graph->markerPanel()->isHidden());
    // Ctrl+click near point 101 on the first picture, Ctrl+Shift+click near
    // point 151 on the third.
    QTest::mouseClick(picture(1), Qt::LeftButton, Qt::ControlModifier, pixelOf(1, at(101), 12));
    QTest::mouseClick(picture(3), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                      pixelOf(3, at(151), 32));
    // A Ctrl-click, even with axis changes allowed, starts no drag zoom.
    EXPECT_FALSE(graph->dragging());
    // The times are exactly those of points 101 and 151, not the times under the rounded pixels: a
    // marker takes the time of the point nearest the click.
    EXPECT_EQ(graph->markerTime(Marker::A), at(101));
    EXPECT_EQ(graph->markerTime(Marker::B), at(151));

    const GraphMarkerPanel& panel = *graph->markerPanel();
    ASSERT_FALSE(panel.isHidden());
    EXPECT_LT(graph->pictureHeight(), heightAlone) << "the table takes room from the pictures";
    // The table sits above the control picture and does not cover it.
    EXPECT_LE(panel.geometry().bottom(), graph->graphControlPicture()->y());
    // One row per channel, in channel order.
    ASSERT_EQ(panel.rowCount(), 3);
    using C = GraphMarkerPanel::Column;
    // Points 101 … 151 hold 0.05 … 2.55 above the channel's base.
    const struct {
        int row;
        const char *a, *b, *delta, *min, *max, *mean;
    } rows[] = {
        {0, "10.05", "12.55", "2.50", "10.05", "12.55", "11.30"},
        {2, "30.05", "32.55", "2.50", "30.05", "32.55", "31.30"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(panel.text(r.row, C::ValueA), QLatin1String(r.a));
        EXPECT_EQ(panel.text(r.row, C::ValueB), QLatin1String(r.b));
        EXPECT_EQ(panel.text(r.row, C::Delta), QLatin1String(r.delta));
        EXPECT_EQ(panel.text(r.row, C::Min), QLatin1String(r.min));
        EXPECT_EQ(panel.text(r.row, C::Max), QLatin1String(r.max));
        EXPECT_EQ(panel.text(r.row, C::Mean), QLatin1String(r.mean));
    }
    // The headers end with each marker's time, 1:40 and 2:30 after the start, and the Delta header
    // holds the 50 seconds between them.
    EXPECT_TRUE(panel.horizontalHeaderItem(C::ValueA)->text().endsWith(u"2024/05/01 10:01:40"_qs));
    EXPECT_TRUE(panel.horizontalHeaderItem(C::ValueB)->text().endsWith(u"2024/05/01 10:02:30"_qs));
    EXPECT_TRUE(panel.horizontalHeaderItem(C::Delta)->text().contains(u"00:00:50"_qs));

    // Both lines on every picture, labelled, in their colours.
    for (int c = 1; c <= 3; ++c) {
        // A comes first in each picture's marker lines, at the column of point 101's time.
        const auto& lines = picture(c)->markerLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].label, u"A"_qs);
        EXPECT_DOUBLE_EQ(lines[0].line.x1(),
                         timeAxis().timeToColumn(at(101), picture(c)->image().width()));
    }
    // Picture 2 got neither click, yet shows both lines in their colours.
    const QImage shown = picture(2)->grab().toImage();
    EXPECT_GT(countPixels(shown, GraphView::MARKER_A_COLOUR), 30);
    EXPECT_GT(countPixels(shown, GraphView::MARKER_B_COLOUR), 30);

    // Moving B updates the table; clearing takes it away.
    graph->setMarkerTime(Marker::B, at(111));
    EXPECT_EQ(panel.text(0, C::Max), u"10.55"_qs);
    // Clearing takes away the table and the lines and gives the pictures back exactly their
    // earlier height.
    graph->clearMarkers();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(picture(1)->markerLines().empty());
    EXPECT_EQ(graph->pictureHeight(), heightAlone);
}

TEST_F(GraphCursorTest, TheContextMenuPlacesAndClearsMarkersEvenWithoutLeaveToZoom) {
    // Markers are not axis changes, so they can be placed with axis changes taken from the user.
    graph->setDispChangeEnabled(false);
    QMenu menu;
    // The menu is filled for channel 2 at the pixel of point 301, the time the placing actions
    // use.
    graph->addMarkerActions(menu, 2, pixelOf(2, at(301), 22));
    const auto action = [&](const char* name) { return menu.findChild<QAction*>(name); };
    ASSERT_TRUE(action("placeMarkerA") && action("placeMarkerB") && action("clearMarkers"));
    // There is nothing to clear while neither marker is set.
    EXPECT_FALSE(action("clearMarkers")->isEnabled());
    EXPECT_TRUE(action("placeMarkerA")->text().contains(u"Ctrl"_qs)) << "the click says itself";
    // Placing B leaves A unset.
    action("placeMarkerB")->trigger();
    EXPECT_EQ(graph->markerTime(Marker::B), at(301));
    EXPECT_FALSE(graph->markerTime(Marker::A).has_value());

    // The Ctrl-click places A in the same locked state.
    QTest::mouseClick(picture(1), Qt::LeftButton, Qt::ControlModifier, pixelOf(1, at(11), 12));
    EXPECT_EQ(graph->markerTime(Marker::A), at(11));

    QMenu second;
    // Pixel (1, 1) lies outside the plot area, so no point maps there and placing is disabled,
    // while clearing is enabled because markers are set.
    graph->addMarkerActions(second, 1, QPointF(1, 1));
    EXPECT_FALSE(second.findChild<QAction*>("placeMarkerA")->isEnabled()) << "no point there";
    second.findChild<QAction*>("clearMarkers")->trigger();
    EXPECT_FALSE(graph->markerTime(Marker::A) || graph->markerTime(Marker::B));
}

TEST_F(GraphCursorTest, TheWheelZoomsTimeAboutTheMouseAndCtrlWheelTheChannelsValues) {
    // The time under the rounded pixel, not at(151), is what must stay put, since the wheel zooms
    // about the pixel.
    const QPoint mouse = pixelOf(2, at(151), 22);
    const double under = timeAt(2, mouse);
    const double valueUnder = timeValueAt(2, mouse).y();
    const double span = timeAxis().shownEnd - timeAxis().shownStart;
    const double top = axis(2).shownTop;
    // One notch forward zooms in: the new span times WHEEL_ZOOM_PER_NOTCH gives back the old one.
    wheel(2, mouse, 120);
    EXPECT_NEAR((timeAxis().shownEnd - timeAxis().shownStart) * GraphView::WHEEL_ZOOM_PER_NOTCH,
                span, 1e-9);
    // pixelOfF gives unrounded pixels, so one pixel of tolerance allows for the rounding of
    // `mouse`.
    EXPECT_NEAR(pixelOfF(2, under, 22).x(), mouse.x(), 1.0) << "the time stays under the mouse";
    EXPECT_EQ(axis(2).shownTop, top) << "the plain wheel leaves the values";
    EXPECT_TRUE(picture(2)->marks().cursor.has_value()) << "the cursor stays with the mouse";

    // A touchpad's eight small turns come to one notch.
    const double zoomed = timeAxis().shownEnd - timeAxis().shownStart;
    // Eight deltas of −15 add up to −120, one notch back, and together must widen the span by
    // exactly 1.25 about the same time under the mouse.
    for (int k = 0; k < 8; ++k) wheel(2, mouse, -15);
    EXPECT_NEAR(timeAxis().shownEnd - timeAxis().shownStart, zoomed * 1.25, 1e-9);
    EXPECT_NEAR(pixelOfF(2, under, 22).x(), mouse.x(), 1.0);

    // Ctrl: the value axis of that channel about the value under the mouse.
    const double left = timeAxis().shownStart;
    const double valueSpan = axis(2).shownTop - axis(2).shownBottom;
    const double otherTop = axis(1).shownTop;
    // 240 with Ctrl is two notches in on channel 2's values: the value span shrinks by 1.25 twice,
    // and the value under the mouse stays at its row.
    wheel(2, mouse, 240, Qt::ControlModifier);
    EXPECT_NEAR((axis(2).shownTop - axis(2).shownBottom) * 1.25 * 1.25, valueSpan, 1e-9);
    EXPECT_NEAR(pixelOfF(2, under, valueUnder).y(), mouse.y(), 1.0);
    // The time axis and channel 1 keep their ranges exactly.
    EXPECT_EQ(timeAxis().shownStart, left);
    EXPECT_EQ(axis(1).shownTop, otherTop);

    // Taken from the user, the axes stay.
    graph->setDispChangeEnabled(false);
    // GraphRanges takes the time axis and the whole set of value axes, so the equality covers
    // every channel.
    const GraphRanges before = ranges();
    wheel(2, mouse, 120);
    wheel(2, mouse, 120, Qt::ControlModifier);
    EXPECT_EQ(ranges(), before);
}

TEST_F(GraphCursorTest, MarkersStayOnTheirTimesThroughZoomsAndShifts) {
    // Markers at points 201 and 401; the table's value at A for channel 1 is kept to compare after
    // the view moves.
    graph->setMarkerTime(Marker::A, at(201));
    graph->setMarkerTime(Marker::B, at(401));
    const QString valueA = graph->markerPanel()->text(0, GraphMarkerPanel::ValueA);
    // Three notches in about point 300 on channel 1, then one step right with the shift button.
    wheel(1, pixelOf(1, at(300), 12), 360);
    QTest::mouseClick(graph->gRightCommand(), Qt::LeftButton);
    // The markers keep their times and the table its value at A through both changes.
    EXPECT_EQ(graph->markerTime(Marker::A), at(201));
    EXPECT_EQ(graph->markerTime(Marker::B), at(401));
    EXPECT_EQ(graph->markerPanel()->text(0, GraphMarkerPanel::ValueA), valueA);
    const int width = picture(1)->image().width();
    ASSERT_EQ(picture(3)->markerLines().size(), 2u);
    // B's line, second in the list, is at B's column in the new range, with the shared image
    // width.
    EXPECT_DOUBLE_EQ(picture(3)->markerLines()[1].line.x1(),
                     timeAxis().timeToColumn(at(401), width));
    // Zoomed to a range without B: A alone is drawn.
    drag(1, pixelOf(1, at(170), 14), pixelOf(1, at(300), 11), Qt::ShiftModifier);
    ASSERT_EQ(picture(1)->markerLines().size(), 1u);
    EXPECT_EQ(picture(1)->markerLines()[0].label, u"A"_qs);
    // B stays set though it is not drawn.
    EXPECT_EQ(graph->markerTime(Marker::B), at(401));
}

TEST_F(GraphCursorTest, ShiftDragZoomsTimeOnlyAndTheRightButtonStartsNoDrag) {
    // Taken before the drag to show the value axes unchanged afterwards.
    const GraphRanges before = ranges();
    const QPoint from = pixelOf(1, at(100), 14);
    const QPoint to = pixelOf(1, at(400), 11);
    QTest::mousePress(picture(1), Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(picture(1), to);
    ASSERT_TRUE(picture(1)->marks().frame.has_value());
    // With Shift the frame's top is the plot's top whatever the mouse's height, since only time is
    // zoomed.
    EXPECT_NEAR(picture(1)->marks().frame->top(),
                axis(1).valueToRow(axis(1).shownTop, picture(1)->height()), 1e-9)
        << "the frame runs through the plot's height";
    // The times under the pixels, read before release, are where the new range must start and end.
    const double a = timeAt(1, from);
    const double b = timeAt(1, to);
    QTest::mouseRelease(picture(1), Qt::LeftButton, Qt::ShiftModifier, to);
    EXPECT_NEAR(timeAxis().shownStart, a, 1e-9);
    EXPECT_NEAR(timeAxis().shownEnd, b, 1e-9);
    // Every value axis keeps its range.
    EXPECT_EQ(GraphRanges::of(timeAxis(), graph->graphValueSub()).values, before.values);

    // A right press starts no drag.
    QTest::mousePress(picture(2), Qt::RightButton, {}, from);
    EXPECT_FALSE(graph->dragging());
    QTest::mouseRelease(picture(2), Qt::RightButton, {}, from);
}

TEST_F(GraphCursorTest, TheHistoryGoesBackAndForwardThroughEveryChangeExactly) {
    // The history keys are sent to picture 2, so the window is made active and picture 2 given the
    // focus first.
    graph->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graph.get()));
    picture(2)->setFocus();
    // seen[0] is the fitted ranges; one entry is added after each change that must make one
    // history step.
    std::vector<GraphRanges> seen = {ranges()};
    QTest::mouseClick(graph->gDateZoomInCommand(), Qt::LeftButton);
    seen.push_back(ranges());
    // Two notches in a row are one step.
    wheel(2, pixelOf(2, at(77), 22), 120);
    wheel(2, pixelOf(2, at(77), 22), 120);
    seen.push_back(ranges());
    // Ctrl-wheel at the same spot changes values, not time, and makes a step of its own.
    wheel(2, pixelOf(2, at(77), 22), 120, Qt::ControlModifier);
    seen.push_back(ranges());
    // A plain drag on channel 3 zooms time and channel 3's values.
    drag(3, pixelOf(3, at(100), 33), pixelOf(3, at(200), 31));
    seen.push_back(ranges());
    // The whole-range button brings back the fitted ranges, yet it is a step of its own.
    QTest::mouseClick(graph->gJustCommand(), Qt::LeftButton);
    seen.push_back(ranges());
    EXPECT_EQ(seen.back(), seen.front()) << "the whole range is the fitted one";
    // Consecutive entries differ, so each step back must show as a change of ranges.
    for (std::size_t k = 1; k < seen.size(); ++k) ASSERT_FALSE(seen[k] == seen[k - 1]) << k;

    // Back with Backspace and Alt+Left by turns, to the first ranges, bit for bit.
    for (int k = static_cast<int>(seen.size()) - 2; k >= 0; --k) {
        if (k % 2)
            QTest::keyClick(picture(2), Qt::Key_Backspace);
        else
            QTest::keyClick(picture(2), Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(ranges(), seen[static_cast<std::size_t>(k)]) << k;
    }
    // At the first entry there is nothing to go back to.
    EXPECT_FALSE(graph->zoomBack()) << "nothing further back";
    // Shift+Backspace and Alt+Right each go forward one entry.
    QTest::keyClick(picture(2), Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_EQ(ranges(), seen[1]);
    QTest::keyClick(picture(2), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(ranges(), seen[2]);

    // A change here drops the way forward; taken from the user, none goes.
    QTest::mouseClick(graph->gLeftCommand(), Qt::LeftButton);
    EXPECT_FALSE(graph->zoomForwardAction()->isEnabled());
    // With changes taken from the user, Backspace leaves the ranges and the back action is
    // disabled.
    graph->setDispChangeEnabled(false);
    const GraphRanges now = ranges();
    QTest::keyClick(picture(2), Qt::Key_Backspace);
    EXPECT_EQ(ranges(), now);
    EXPECT_FALSE(graph->zoomBackAction()->isEnabled());
}

}  // namespace
