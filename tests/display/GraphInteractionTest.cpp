/*
 * Tests the auto-repeat of held buttons, the nearest-point search behind the read-out, and
 * GraphView's buttons, drag zoom, read-out, channel boxes and scrolling. RepeatClockTest drives a
 * repeat timer by hand: runTimer moves clock.tick to each due tick and calls the timeout slot
 * directly, so a held button's timing is exact and no real time passes. AutoRepeatTest uses this
 * on a bare AutoRepeat with a plain widget; NearestPointTest calls GraphInteraction::nearestPoint
 * on series copies and a time axis; GraphInteractionTest builds a GraphView per test through
 * show() and checks shown ranges, drawingCount and the pictures' marks after mouse events sent at
 * pixels worked out from times and values.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <vector>

#include "DisplayTestData.h"
#include "core/DateTimeSerial.h"
#include "display/AutoRepeat.h"
#include "display/GraphView.h"
#include "graph_axis/GraphInteraction.h"
#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_MINUTE;
using DateTimeSerial::ONE_SECOND;
using Op = GraphView::Operation;

// The fake clock stands still unless a test moves it; the repeat timer fires
// when the time it waits for has passed on that clock.
class RepeatClockTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        clock.step = 0;
    }

    // Lets `timer` fire on the fake clock until `until` (exclusive), calling
    // `fire` each time; records the tick of every step `steps()` counts.
    void runTimer(QTimer* timer, std::uint32_t until, const std::function<void()>& fire,
                  const std::function<int()>& steps) {
        // The loop plays the timer's part: while the timer is active, the clock jumps to its next
        // due tick and the timeout slot is called directly.
        while (timer->isActive()) {
            // The interval is read on each turn, so a change from the 500 ms delay to the 50 ms
            // repeat is followed.
            const std::uint32_t due = clock.tick + static_cast<std::uint32_t>(timer->interval());
            // The signed difference keeps the comparison right across the wrap of the 32-bit tick:
            // with tick 0xFFFFFF00, interval 500 and until 800 ticks on, due wraps to 244 and
            // until to 544, and 544 − 244 = 300 > 0, so the timer fires. A step due exactly at
            // `until` does not.
            if (static_cast<std::int32_t>(until - due) <= 0) break;
            // The clock shows the due tick while the slot runs, so steps record the tick they were
            // due at.
            clock.tick = due;
            const int before = steps();
            fire();
            // Every step the slot ran, as counted by `steps`, is recorded at this tick.
            for (int k = before; k < steps(); ++k) stepTicks.push_back(clock.tick);
        }
        // The clock ends at `until`, the moment the button is let go.
        clock.tick = until;
    }

    std::vector<std::uint32_t> stepTicks;
};

// ---- the repeat on its own --------------------------------------------------

class AutoRepeatTest : public RepeatClockTest {
  protected:
    // Holds `button` from the clock's present tick for `ms`.
    void hold(int ms) {
        const std::uint32_t start = clock.tick;
        // The press runs the first step at once, at `start`; each step records its tick and then
        // moves the clock on by stepCost, as a step that takes that long.
        repeat.press(&button, [this] {
            stepTicks.push_back(clock.tick);
            clock.tick += stepCost;
        });
        runTimer(
            repeat.repeatTimer(), start + static_cast<std::uint32_t>(ms),
            [this] { repeat.onRepeatTimerTimeout(); }, [] { return 0; });
        repeat.release();
    }

    // Unsigned subtraction gives offsets from `start` even after the tick has wrapped.
    std::vector<std::uint32_t> offsets(std::uint32_t start) const {
        std::vector<std::uint32_t> v;
        for (const std::uint32_t t : stepTicks) v.push_back(t - start);
        return v;
    }

    QWidget button;
    AutoRepeat repeat;
    std::uint32_t stepCost = 0;
};

TEST_F(AutoRepeatTest, AClickRunsOneStepAndHoldingASecondRunsEleven) {
    button.show();
    hold(100);
    // 100 ms is under the 500 ms delay: one step, and the timer is stopped after release.
    EXPECT_EQ(stepTicks, std::vector<std::uint32_t>{0});
    EXPECT_FALSE(repeat.repeatTimer()->isActive());

    stepTicks.clear();
    // Starting at tick 10000 keeps the offsets apart from the absolute ticks.
    clock.tick = 10000;
    hold(1000);
    // The first step at 0, the repeat after 500 ms, then one every 50 ms before 1000: 1 + 10 = 11
    // steps.
    const std::vector<std::uint32_t> expected = {0,   500, 550, 600, 650, 700,
                                                 750, 800, 850, 900, 950};
    EXPECT_EQ(offsets(10000), expected);
    EXPECT_FALSE(repeat.pressed());
}

TEST_F(AutoRepeatTest, StepsLongerThanTheIntervalRunBackToBackAcrossTheCounterWrap) {
    button.show();
    // 0xFFFFFF00 is 256 ticks before the 32-bit counter wraps, so ticks from 256 ms on have
    // wrapped.
    const std::uint32_t start = 0xFFFFFF00u;
    clock.tick = start;
    // Each step takes 80 ms, longer than the 50 ms repeat interval.
    stepCost = 80;
    hold(800);
    // 0 … 80 the first step, the second at 500 and from then on one as soon
    // as the one before has ended.
    const std::vector<std::uint32_t> expected = {0, 500, 580, 660, 740};
    // The step after 740 would start at 820, past the 800 ms hold.
    EXPECT_EQ(offsets(start), expected);
}

TEST_F(AutoRepeatTest, AButtonThatCanNoLongerHearItsReleaseStopsTheRepeat) {
    // Three ways the button can stop hearing its release: disabled, hidden, or covered by a modal
    // dialog.
    const struct {
        const char* name;
        std::function<void(QWidget&)> cut;
    } cases[] = {
        {"disabled", [](QWidget& b) { b.setEnabled(false); }},
        {"hidden", [](QWidget& b) { b.hide(); }},
        {"behind a modal dialog",
         [](QWidget&) {
             // open() shows the dialog modally without blocking, and WA_DeleteOnClose frees it
             // when it is closed at the end of the case.
             auto* dialog = new QDialog;
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->open();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a shown, enabled button.
        button.setEnabled(true);
        button.show();
        stepTicks.clear();
        int steps = 0;
        // Pressing runs the first step at once.
        repeat.press(&button, [&] { ++steps; });
        c.cut(button);
        // 2000 ms on, past the delay, the timeout slot is called directly: it must find the cut
        // button, stop the timer and run no second step.
        clock.tick += 2000;
        repeat.onRepeatTimerTimeout();
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(repeat.pressed());
        EXPECT_FALSE(repeat.repeatTimer()->isActive());
        // The dialog is closed so the next case starts with no modal widget.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }
}

// ---- the nearest point ------------------------------------------------------

TEST(NearestPointTest, ChoosesThePointTheReadOutShows) {
    // Points 12 hours apart at 45000, 45000.5, … (exact binary fractions).
    const double t0 = 45000;
    // One channel of five points 0.5 apart; the values play no part.
    auto data =
        DisplayTestData::make({11}, 5, t0, 0.5, [](int, int j) { return static_cast<double>(j); });
    GraphSeriesCopies copies;
    copies.extract(*data);
    // One time axis, its shown range set anew for each case.
    TimeAxis date;
    // Points lie at t0, t0 + 0.5, … t0 + 2 and are numbered from 1, 0 meaning none. t0 + 0.25 is
    // midway between points 1 and 2 and goes to the earlier; 1/1024 further goes to point 2. A
    // time outside the range gives 0 even with points near. For the range from t0 + 0.625, point 2
    // at t0 + 0.5 is 0.125 away but left of it, so point 3, 0.375 away, is chosen.
    const struct {
        const char* name;
        double left, right, t;
        int expected;
    } cases[] = {
        {"between the left edge and the first point", t0 - 1, t0 + 3, t0 - 0.5, 1},
        {"on the first point", t0 - 1, t0 + 3, t0, 1},
        {"half way: the earlier", t0 - 1, t0 + 3, t0 + 0.25, 1},
        {"just past half way", t0 - 1, t0 + 3, t0 + 0.25 + 1.0 / 1024, 2},
        {"on a point", t0 - 1, t0 + 3, t0 + 1, 3},
        {"right of the last point", t0 - 1, t0 + 3, t0 + 2.5, 5},
        {"left of the range", t0 - 1, t0 + 3, t0 - 1.5, 0},
        {"right of the range", t0 - 1, t0 + 3, t0 + 3.5, 0},
        {"every point before the range", t0 + 10, t0 + 11, t0 + 10.5, 0},
        {"every point after the range", t0 - 11, t0 - 10, t0 - 10.5, 0},
        // The point before lies left of the range: the one after, though
        // farther.
        {"point before left of the range", t0 + 0.625, t0 + 1.5, t0 + 0.625, 3},
        // The point after lies right of the range: the one before, though
        // farther.
        {"point after right of the range", t0 + 0.5, t0 + 0.875, t0 + 0.875, 2},
    };
    for (const auto& c : cases) {
        // The shown range is set and baseDateSet called before each query.
        date.setDispDate(c.left, c.right);
        date.baseDateSet();
        // nearestPoint takes the time relative to date.origin.
        EXPECT_EQ(GraphInteraction::nearestPoint(copies, date, c.t - date.origin), c.expected)
            << c.name;
    }
    // With no points the answer is 0.
    EXPECT_EQ(GraphInteraction::nearestPoint(GraphSeriesCopies(), date, 0), 0) << "no points";
}

TEST(NearestPointTest, FindsThePointAmongHalfAMillion) {
    const double t0 = 45000;
    // Half a million points one second apart, all 0.
    auto data = DisplayTestData::make({11}, 500000, t0, ONE_SECOND, [](int, int) { return 0.0; });
    GraphSeriesCopies copies;
    copies.extract(*data);
    TimeAxis date;
    // The axis takes its range from the data's own dates.
    date.setData(data->recDate);
    date.baseDateSet();
    // The first points, the neighbours around point 101, the middle and near the end, so the
    // search is checked across the whole long series.
    for (const int j : {2, 100, 101, 102, 250001, 499999}) {
        // 0.2 s after point j, nearer to j than to j + 1.
        const double t = t0 + (j - 1) * ONE_SECOND + 0.2 * ONE_SECOND;
        EXPECT_EQ(GraphInteraction::nearestPoint(copies, date, t - date.origin), j);
    }
}

// ---- the graph control ------------------------------------------------------

class GraphInteractionTest : public RepeatClockTest {
  protected:
    // Ten minutes of one point a second in three channels (temperature,
    // humidity, temperature), the user allowed to change the axes.
    GraphView& show(std::shared_ptr<DataSet> data = DisplayTestData::threeChannels(600)) {
        // A new view on each call, so a test may pass its own data.
        graph = std::make_unique<GraphView>();
        graph->resize(Twips::toPixelsX(12000), Twips::toPixelsY(7000));
        graph->setDispChangeEnabled(true);
        graph->setData(std::move(data));
        graph->show();
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(graph.get()));
        return *graph;
    }

    TimeAxis& timeAxis() { return graph->graphDateTimeSub(); }
    ValueAxis& axis(int channel) { return *graph->graphValueSub().items(channel); }

    // The pixel of channel `channel`'s picture showing time t and value v.
    QPoint pixelOf(int channel, double t, double v) {
        const QSizeF size(graph->graphPicture(channel)->image().size());
        const auto p = GraphInteraction::pictureToPixel(timeAxis(), axis(channel), size,
                                                        QPointF(timeAxis().timeToX(t), v));
        EXPECT_TRUE(p.has_value());
        // lround gives the nearest pixel; outside the plot the test fails and the origin is
        // returned.
        return p ? QPoint(static_cast<int>(std::lround(p->x())),
                          static_cast<int>(std::lround(p->y())))
                 : QPoint();
    }
    // The time and value under a pixel of channel `channel`'s picture.
    QPointF timeValueAt(int channel, QPoint pixel) {
        const QSizeF size(graph->graphPicture(channel)->image().size());
        const auto p = GraphInteraction::pixelToPicture(timeAxis(), axis(channel), size, pixel);
        EXPECT_TRUE(p.has_value());
        return p ? QPointF(timeAxis().xToTime(p->x()), p->y()) : QPointF();
    }

    // Holds `button` down for `ms` on the fake clock.
    void hold(QWidget* button, int ms) {
        const std::uint32_t start = clock.tick;
        // The press runs the first step at once, so drawings made by it are recorded at the start
        // tick.
        const int before = graph->drawingCount();
        QTest::mousePress(button, Qt::LeftButton);
        for (int k = before; k < graph->drawingCount(); ++k) stepTicks.push_back(start);
        // Steps are counted by drawingCount, so a time step redrawing three channels records its
        // tick three times.
        runTimer(
            graph->repeatTimer(), start + static_cast<std::uint32_t>(ms),
            [this] { graph->onRepeatTimerTimeout(); }, [this] { return graph->drawingCount(); });
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    static int countPixels(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }

    std::unique_ptr<GraphView> graph;
};

// The shown time range and one channel's values, taken before an action to compare after it.
struct Ranges {
    double left, right, top, bottom;
};

TEST_F(GraphInteractionTest, AClickOnEachButtonRunsOneStepAndRedrawsWhatItChanged) {
    GraphView& g = show();
    // Each case's expected ranges come from running the same axis method once on separate axes set
    // to the shown ranges; `redrawn` is how many pictures the step redraws, one for a value button
    // and three for a time button.
    const struct {
        const char* name;
        std::function<QWidget*()> button;
        std::function<void(TimeAxis&, ValueAxis&)> step;
        int redrawn;
    } cases[] = {
        {"value zoom in", [&] { return g.gZoomInCommand(2); },
         [](TimeAxis&, ValueAxis& v) { v.dispValZoomIn(); }, 1},
        {"value zoom out", [&] { return g.gZoomOutCommand(2); },
         [](TimeAxis&, ValueAxis& v) { v.dispValZoomOut(); }, 1},
        {"up", [&] { return g.gUpCommand(2); }, [](TimeAxis&, ValueAxis& v) { v.dispValUp(); }, 1},
        {"down", [&] { return g.gDownCommand(2); },
         [](TimeAxis&, ValueAxis& v) { v.dispValDown(); }, 1},
        {"time zoom in", [&] { return g.gDateZoomInCommand(); },
         [](TimeAxis& d, ValueAxis&) { d.dispDateZoomIn(); }, 3},
        {"time zoom out", [&] { return g.gDateZoomOutCommand(); },
         [](TimeAxis& d, ValueAxis&) { d.dispDateZoomOut(); }, 3},
        {"left", [&] { return g.gLeftCommand(); },
         [](TimeAxis& d, ValueAxis&) { d.dispDateLeft(); }, 3},
        {"right", [&] { return g.gRightCommand(); },
         [](TimeAxis& d, ValueAxis&) { d.dispDateRight(); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeAxis expectedDate;
        // The expected time axis gets the shown range through setDispDate, then the step.
        expectedDate.setDispDate(timeAxis().shownStart, timeAxis().shownEnd);
        ValueAxis expectedValue;
        expectedValue.shownTop = axis(2).shownTop;
        expectedValue.shownBottom = axis(2).shownBottom;
        const double otherTop = axis(1).shownTop;
        c.step(expectedDate, expectedValue);
        const int drawn = g.drawingCount();

        // A 100 ms hold is a click: one step.
        hold(c.button(), 100);
        EXPECT_EQ(timeAxis().shownStart, expectedDate.shownStart);
        EXPECT_EQ(timeAxis().shownEnd, expectedDate.shownEnd);
        EXPECT_EQ(axis(2).shownTop, expectedValue.shownTop);
        EXPECT_EQ(axis(2).shownBottom, expectedValue.shownBottom);
        EXPECT_EQ(axis(1).shownTop, otherTop) << "a value button acts on its channel";
        // Only the changed pictures are redrawn.
        EXPECT_EQ(g.drawingCount() - drawn, c.redrawn);
        EXPECT_FALSE(g.repeatPressed());
        EXPECT_FALSE(g.repeatTimer()->isActive());
    }
}

TEST_F(GraphInteractionTest, HoldingAButtonOneSecondRunsElevenSteps) {
    GraphView& g = show();
    const double span = timeAxis().shownEnd - timeAxis().shownStart;
    hold(g.gDateZoomInCommand(), 1000);
    // Each step shrinks the span by 1.05, so the logarithm of the span ratio in base 1.05 counts
    // the steps: 11 for a one-second hold.
    const double steps =
        std::log(span / (timeAxis().shownEnd - timeAxis().shownStart)) / std::log(1.05);
    EXPECT_NEAR(steps, 11, 1e-6);
    // Each step redraws the three channels: at 0, 500, 550, … 950 ms.
    std::vector<std::uint32_t> expected(3, 0);
    for (std::uint32_t t = 500; t < 1000; t += 50) expected.insert(expected.end(), 3, t);
    EXPECT_EQ(stepTicks, expected);
}

TEST_F(GraphInteractionTest, TheUpButtonAtTheTopLimitDoesNothingAndDoesNotRedraw) {
    GraphView& g = show();
    // Channel 1 is put where the test takes Up's limit to be and redrawn before the drawings are
    // counted.
    axis(1).shownTop = 100000;
    axis(1).shownBottom = 99000;
    g.drawAllGraphs();
    const int drawn = g.drawingCount();
    // A 1000 ms hold of Up changes nothing and draws nothing.
    hold(g.gUpCommand(1), 1000);
    EXPECT_EQ(axis(1).shownTop, 100000);
    EXPECT_EQ(axis(1).shownBottom, 99000);
    EXPECT_EQ(g.drawingCount(), drawn);
}

TEST_F(GraphInteractionTest, TheWholeRangeButtonFitsEveryAxisAgain) {
    GraphView& g = show();
    const Ranges fitted{timeAxis().shownStart, timeAxis().shownEnd, axis(3).shownTop,
                        axis(3).shownBottom};
    // Holds past the delay, so both axes move by several steps.
    hold(g.gDateZoomInCommand(), 600);
    hold(g.gDownCommand(3), 600);
    ASSERT_NE(timeAxis().shownStart, fitted.left);
    ASSERT_NE(axis(3).shownTop, fitted.top);
    const int drawn = g.drawingCount();
    // One click brings back the fitted ranges exactly and redraws the three channels.
    QTest::mouseClick(g.gJustCommand(), Qt::LeftButton);
    EXPECT_EQ(timeAxis().shownStart, fitted.left);
    EXPECT_EQ(timeAxis().shownEnd, fitted.right);
    EXPECT_EQ(axis(3).shownTop, fitted.top);
    EXPECT_EQ(axis(3).shownBottom, fitted.bottom);
    EXPECT_EQ(g.drawingCount() - drawn, 3);
}

TEST_F(GraphInteractionTest, TakingTheAxesFromTheUserEndsAHeldButton) {
    GraphView& g = show();
    QTest::mousePress(g.gRightCommand(), Qt::LeftButton);
    ASSERT_TRUE(g.repeatPressed());
    // Locking the axes ends the held button at once and stops the timer.
    g.setDispChangeEnabled(false);
    EXPECT_FALSE(g.repeatPressed());
    EXPECT_FALSE(g.repeatTimer()->isActive());
    // The release that never reaches the disabled button changes nothing.
    QTest::mouseRelease(g.gRightCommand(), Qt::LeftButton);
    const int drawn = g.drawingCount();
    // Locking again when already locked draws nothing.
    g.setDispChangeEnabled(false);
    EXPECT_EQ(g.drawingCount(), drawn) << "the same value again is no change";
}

TEST_F(GraphInteractionTest, TakingTheAxesFromTheUserEndsADragWithoutZooming) {
    GraphView& g = show();
    const double t0 = DisplayTestData::start();
    GraphPictureBox* picture = g.graphPicture(1);
    const Ranges before{timeAxis().shownStart, timeAxis().shownEnd, axis(1).shownTop,
                        axis(1).shownBottom};
    // The frame runs from point 100 at value 14 to point 400 at value 11.
    const QPoint to = pixelOf(1, t0 + 400 * ONE_SECOND, 11);
    QTest::mousePress(picture, Qt::LeftButton, {}, pixelOf(1, t0 + 100 * ONE_SECOND, 14));
    QTest::mouseMove(picture, to);
    ASSERT_TRUE(picture->marks().frame.has_value());
    // Locking mid-drag ends the drag and removes the frame; the release then zooms nothing.
    g.setDispChangeEnabled(false);
    EXPECT_FALSE(g.dragging());
    EXPECT_FALSE(picture->marks().frame.has_value());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_EQ(timeAxis().shownStart, before.left);
    EXPECT_EQ(timeAxis().shownEnd, before.right);
    EXPECT_EQ(axis(1).shownTop, before.top);
    EXPECT_EQ(axis(1).shownBottom, before.bottom);
}

TEST_F(GraphInteractionTest, ADragZoomsTheTimeAxisAndTheChannelToTheFrame) {
    GraphView& g = show();
    const double t0 = DisplayTestData::start();
    GraphPictureBox* picture = g.graphPicture(1);
    const QPoint from = pixelOf(1, t0 + 100 * ONE_SECOND, 14);
    const QPoint to = pixelOf(1, t0 + 400 * ONE_SECOND, 11);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    // A plain left press on a picture starts the drag.
    ASSERT_TRUE(g.dragging());
    QTest::mouseMove(picture, to);
    ASSERT_TRUE(picture->marks().frame.has_value());
    EXPECT_FALSE(picture->marks().frameTooSmall);
    // The grab must hold over 100 more white pixels than the picture's image, since the frame is
    // painted only on top.
    EXPECT_GT(countPixels(picture->grab().toImage(), qRgb(255, 255, 255)),
              countPixels(picture->image(), qRgb(255, 255, 255)) + 100)
        << "a white frame is seen";
    EXPECT_TRUE(axis(1).channelImage == picture->image()) << "the frame is not kept";

    // The time and value under each pixel, read before release, are the edges the zoom must reach:
    // top left at `from`, bottom right at `to`.
    const QPointF a = timeValueAt(1, from);
    const QPointF b = timeValueAt(1, to);
    const double otherTop = axis(2).shownTop;
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_FALSE(g.dragging());
    EXPECT_NEAR(timeAxis().shownStart, a.x(), 1e-9);
    EXPECT_NEAR(timeAxis().shownEnd, b.x(), 1e-9);
    EXPECT_NEAR(axis(1).shownTop, a.y(), 1e-9);
    EXPECT_NEAR(axis(1).shownBottom, b.y(), 1e-9);
    EXPECT_EQ(axis(2).shownTop, otherTop);
    EXPECT_FALSE(picture->marks().frame.has_value());
}

TEST_F(GraphInteractionTest, AThirtySecondDragShowsTheRedCrossAndChangesNothing) {
    GraphView& g = show();
    const double t0 = DisplayTestData::start();
    GraphPictureBox* picture = g.graphPicture(1);
    const Ranges before{timeAxis().shownStart, timeAxis().shownEnd, axis(1).shownTop,
                        axis(1).shownBottom};
    // Drawings are counted to show that the release redraws nothing.
    const int drawn = g.drawingCount();
    // Whatever its height: from the top of the plot to the bottom.
    const QPoint from = pixelOf(1, t0 + 200 * ONE_SECOND, before.top);
    const QPoint to = pixelOf(1, t0 + 230 * ONE_SECOND, before.bottom);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    QTest::mouseMove(picture, to);
    ASSERT_TRUE(picture->marks().frame.has_value());
    // The frame spans 30 s, from point 200 to 230, over the whole plot height, and is marked too
    // small.
    EXPECT_TRUE(picture->marks().frameTooSmall);
    const QImage shown = picture->grab().toImage();
    EXPECT_GT(countPixels(shown, qRgb(255, 0, 0)), 100) << "a red frame with its diagonals";
    // A diagonal crosses the middle of the frame.
    const QPoint middle = (from + to) / 2;
    bool red = false;
    // A 5 × 5 square around the middle allows for the rounding of the diagonal's pixels.
    for (int dx = -2; dx <= 2 && !red; ++dx)
        for (int dy = -2; dy <= 2 && !red; ++dy)
            red = (shown.pixel(middle + QPoint(dx, dy)) & 0xFFFFFF) == 0xFF0000;
    EXPECT_TRUE(red);

    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_FALSE(g.dragging());
    EXPECT_EQ(timeAxis().shownStart, before.left);
    EXPECT_EQ(timeAxis().shownEnd, before.right);
    EXPECT_EQ(axis(1).shownTop, before.top);
    EXPECT_EQ(axis(1).shownBottom, before.bottom);
    // The release changes no range and draws nothing.
    EXPECT_EQ(g.drawingCount(), drawn);
    EXPECT_FALSE(picture->marks().frame.has_value()) << "back to the last complete drawing";
    // No red is left in what the picture shows.
    EXPECT_EQ(countPixels(picture->grab().toImage(), qRgb(255, 0, 0)), 0);
}

TEST_F(GraphInteractionTest, ADragEndingOutsideThePictureZoomsToThePlotArea) {
    GraphView& g = show();
    const double t0 = DisplayTestData::start();
    GraphPictureBox* picture = g.graphPicture(2);
    const double right = timeAxis().shownEnd;
    const double bottom = axis(2).shownBottom;
    const QPoint from = pixelOf(2, t0 + 300 * ONE_SECOND, 23);
    const QPointF a = timeValueAt(2, from);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    // 40 and 60 pixels beyond the picture's right and bottom edges.
    const QPoint outside(picture->width() + 40, picture->height() + 60);
    QTest::mouseMove(picture, outside);
    ASSERT_TRUE(picture->marks().frame.has_value());
    // The frame is clipped to the picture.
    EXPECT_LE(picture->marks().frame->right(), picture->width());
    EXPECT_LE(picture->marks().frame->bottom(), picture->height());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, outside);
    // The zoom runs from the press to the shown plot's right and bottom: shownEnd and shownBottom
    // keep their values exactly.
    EXPECT_NEAR(timeAxis().shownStart, a.x(), 1e-9);
    EXPECT_EQ(timeAxis().shownEnd, right);
    EXPECT_NEAR(axis(2).shownTop, a.y(), 1e-9);
    EXPECT_EQ(axis(2).shownBottom, bottom);
}

TEST_F(GraphInteractionTest, WithoutLeaveToChangeTheAxesNoDragStartsButTheReadOutShows) {
    GraphView& g = show();
    g.setDispChangeEnabled(false);
    const double t0 = DisplayTestData::start();
    GraphPictureBox* picture = g.graphPicture(1);
    const double left = timeAxis().shownStart;
    const QPoint from = pixelOf(1, t0 + 100 * ONE_SECOND, 14);
    const QPoint to = pixelOf(1, t0 + 400 * ONE_SECOND, 11);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    // With the axes locked no drag starts and no frame is drawn, but the read-out still follows
    // the mouse.
    EXPECT_FALSE(g.dragging());
    QTest::mouseMove(picture, to);
    EXPECT_FALSE(picture->marks().frame.has_value());
    EXPECT_FALSE(picture->marks().readOut.isEmpty());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_EQ(timeAxis().shownStart, left);
}

// Point j holds 10 × c + 0.05 × (j mod 100) in channel c, except channel 2's 40 at point 301; the
// mouse on channel 3 picks point 301 and every picture must read it.
TEST_F(GraphInteractionTest, TheReadOutShowsTheSameInstantInEveryChannel) {
    // Channel 2 runs far above its fitted range from point 301 on: no dot.
    GraphView& g = show(DisplayTestData::make(
        {11, 13, 11}, 600, DisplayTestData::start(), ONE_SECOND,
        [](int c, int j) { return c == 2 && j == 301 ? 40.0 : 10.0 * c + (j % 100) * 0.05; }));
    const double t0 = DisplayTestData::start();
    // Channel 2 is set to show 10 to 30 and all redrawn, so 40 lies above its range.
    axis(2).shownTop = 30;
    axis(2).shownBottom = 10;
    g.drawAllGraphs();
    // Just after point 301 (index 300 from the start), nearer to it than to
    // the next.
    const QPoint at = pixelOf(3, t0 + 300.2 * ONE_SECOND, 30);
    // The view's own nearestPoint must pick point 301 at that pixel before the mouse is moved
    // there.
    const int point = g.nearestPoint(timeAxis().timeToX(timeValueAt(3, at).x()));
    ASSERT_EQ(point, 301);
    QTest::mouseMove(g.graphPicture(3), at);
    // Point 301 is 300 seconds after the start; the pattern is checked against a literal so a
    // wrong pattern fails here first.
    const QString when = DateTimeSerial::format(t0 + 300 * ONE_SECOND, u"yyyy/mm/dd hh:nn:ss"_qs);
    EXPECT_EQ(when, u"2024/05/01 10:05:00"_qs);
    // At point 301, j mod 100 = 1, so channels 1 and 3 read 10.05 and 30.05 and channel 2 its
    // 40.00, each with two decimals.
    EXPECT_EQ(g.graphPicture(1)->marks().readOut, when + u"   10.05"_qs);
    EXPECT_EQ(g.graphPicture(2)->marks().readOut, when + u"   40.00"_qs);
    EXPECT_EQ(g.graphPicture(3)->marks().readOut, when + u"   30.05"_qs);
    ASSERT_TRUE(g.graphPicture(1)->marks().dot.has_value());
    // The dot sits at the row of 10.05; only y is compared, so the time passed does not matter.
    EXPECT_NEAR(g.graphPicture(1)->marks().dot->y(), pixelOf(1, t0, 10.05).y(), 1);
    EXPECT_FALSE(g.graphPicture(2)->marks().dot.has_value()) << "40 is above the range shown";
    // Seen on the pictures: white text under the statistics, a red dot.
    const QImage shown = g.graphPicture(1)->grab().toImage();
    EXPECT_GT(countPixels(shown, qRgb(255, 0, 0)), 0);
    // The read-out's white text adds white pixels over the image.
    EXPECT_GT(countPixels(shown, qRgb(255, 255, 255)),
              countPixels(g.graphPicture(1)->image(), qRgb(255, 255, 255)));
    EXPECT_TRUE(axis(1).channelImage == g.graphPicture(1)->image())
        << "the picture kept for printing has no read-out";
}

TEST_F(GraphInteractionTest, TheReadOutLeftOfTheFirstPointShowsPointOneAndStaysOffTheData) {
    GraphView& g = show();
    const double t0 = DisplayTestData::start();
    // Two minutes shown, from 60 s before the first point.
    timeAxis().setDispDate(t0 - 60 * ONE_SECOND, t0 + 60 * ONE_SECOND);
    g.drawAllGraphs();
    // 30 s before point 1, left of all data: point 1 is read, with 10.05.
    const QPoint at = pixelOf(1, t0 - 30 * ONE_SECOND, 12);
    QTest::mouseMove(g.graphPicture(1), at);
    const QString first = DateTimeSerial::format(t0, u"yyyy/mm/dd hh:nn:ss"_qs);
    EXPECT_EQ(g.graphPicture(1)->marks().readOut, first + u"   10.05"_qs);

    // Outside the plot area nothing changes: the read-out stays.
    QTest::mouseMove(g.graphPicture(1), QPoint(1, at.y()));
    EXPECT_EQ(g.graphPicture(1)->marks().readOut, first + u"   10.05"_qs);
    // A new drawing has none.
    g.drawAllGraphs();
    EXPECT_TRUE(g.graphPicture(1)->marks().readOut.isEmpty());
}

TEST_F(GraphInteractionTest, APointReadOutsideTheShownTimeGetsNoDot) {
    // Two points a day apart; the range shows the middle of the day between.
    const double t0 = DisplayTestData::start();
    // One channel of two points a day apart, the time step of 1 being one day, both 20.
    GraphView& g = show(DisplayTestData::make({11}, 2, t0, 1, [](int, int) { return 20.0; }));
    // The range from 0.4 to 0.6 of the day holds no point.
    timeAxis().setDispDate(t0 + 0.4, t0 + 0.6);
    g.drawAllGraphs();
    // Nearer to the first point, but that lies before the range: the second.
    QTest::mouseMove(g.graphPicture(1), pixelOf(1, t0 + 0.45, 20));
    const QString second = DateTimeSerial::format(t0 + 1, u"yyyy/mm/dd hh:nn:ss"_qs);
    // The second point is read.
    EXPECT_EQ(g.graphPicture(1)->marks().readOut, second + u"   20.00"_qs);
    EXPECT_FALSE(g.graphPicture(1)->marks().dot.has_value()) << "not in the label margin";
}

TEST_F(GraphInteractionTest, ClosingChannelsDownToOneLocksTheLastAndLabelsToggleTheirBoxes) {
    GraphView& g = show();
    // Closing channel 3 unticks it and hides its picture; channel 1 can still be unticked with two
    // shown.
    QTest::mouseClick(g.gCloseCommand(3), Qt::LeftButton);
    EXPECT_FALSE(g.dataDispCheck(3)->isChecked());
    EXPECT_TRUE(g.graphPicture(3)->isHidden());
    EXPECT_TRUE(g.dataDispCheck(1)->isEnabled());

    // A click on the name label acts like one on the box.
    QTest::mouseClick(g.dataDispLabel(1), Qt::LeftButton);
    // The label unticks channel 1, leaving channel 2 alone: its box and close button are disabled.
    EXPECT_FALSE(g.dataDispCheck(1)->isChecked());
    EXPECT_FALSE(g.dataDispCheck(2)->isEnabled());
    EXPECT_FALSE(g.gCloseCommand(2)->isEnabled());
    EXPECT_NEAR(g.pictureHeight(), Twips::fromPixelsY(g.height()) - 645, 1e-9);

    // The last one shown stays, by its label as by its button.
    QTest::mouseClick(g.dataDispLabel(2), Qt::LeftButton);
    QTest::mouseClick(g.gCloseCommand(2), Qt::LeftButton);
    // Neither attempt hides channel 2.
    EXPECT_TRUE(g.dataDispCheck(2)->isChecked());
    EXPECT_FALSE(g.graphPicture(2)->isHidden());

    // Ticking channel 3 by its label enables channel 2's box and close button again and draws
    // channel 3, whose kept image is no longer null.
    QTest::mouseClick(g.dataDispLabel(3), Qt::LeftButton);
    EXPECT_TRUE(g.dataDispCheck(3)->isChecked());
    EXPECT_TRUE(g.dataDispCheck(2)->isEnabled());
    EXPECT_TRUE(g.gCloseCommand(2)->isEnabled());
    EXPECT_FALSE(g.graphPicture(3)->isHidden());
    EXPECT_FALSE(g.graphValueSub().items(3)->channelImage.isNull());
}

TEST_F(GraphInteractionTest, TheScrollBarMovesPicturesAndStripsTogether) {
    // Four channels of 50 points, value c + 0.01 × j.
    GraphView& g =
        show(DisplayTestData::make({11, 13, 16, 17}, 50, DisplayTestData::start(), ONE_SECOND,
                                   [](int c, int j) { return c + j * 0.01; }));
    // The four pictures need the scroll bar.
    ASSERT_FALSE(g.gVScroll()->isHidden());
    // A page down scrolls, leaving a negative offset in twips.
    g.gVScroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int offset = Twips::toPixelsY(g.scrollOffset());
    ASSERT_LT(offset, 0);
    for (int i = 1; i <= 4; ++i) {
        // The pictures stay 2000 twips apart below the offset, each control strip level with its
        // picture.
        EXPECT_EQ(g.graphPicture(i)->y(), Twips::toPixelsY(g.scrollOffset() + (i - 1) * 2000)) << i;
        EXPECT_EQ(g.sepaGraphControlPicture(i)->y(), g.graphPicture(i)->y()) << i;
    }
    // The read-out still finds the point under the mouse.
    const QPoint at = pixelOf(4, DisplayTestData::start() + 20 * ONE_SECOND, 4.2);
    QTest::mouseMove(g.graphPicture(4), at);
    // Point 21 is 20 s after the start, and channel 4 holds 4 + 0.01 × 21 = 4.21 there.
    EXPECT_TRUE(g.graphPicture(4)->marks().readOut.startsWith(u"2024/05/01 10:00:20   4.21"_qs))
        << g.graphPicture(4)->marks().readOut.toStdString();
}

}  // namespace
