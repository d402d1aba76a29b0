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
#include "core/Twips.h"
#include "display/AutoRepeat.h"
#include "display/GraphView.h"
#include "graph_axis/GraphInteraction.h"
#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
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
    void RunTimer(QTimer* timer, std::uint32_t until, const std::function<void()>& fire,
                  const std::function<int()>& steps) {
        while (timer->isActive()) {
            const std::uint32_t due = clock.tick + static_cast<std::uint32_t>(timer->interval());
            if (static_cast<std::int32_t>(until - due) <= 0) break;
            clock.tick = due;
            const int before = steps();
            fire();
            for (int k = before; k < steps(); ++k) stepTicks.push_back(clock.tick);
        }
        clock.tick = until;
    }

    std::vector<std::uint32_t> stepTicks;
};

// ---- the repeat on its own --------------------------------------------------

class AutoRepeatTest : public RepeatClockTest {
  protected:
    // Holds `button` from the clock's present tick for `ms`.
    void Hold(int ms) {
        const std::uint32_t start = clock.tick;
        repeat.Press(&button, [this] {
            stepTicks.push_back(clock.tick);
            clock.tick += stepCost;
        });
        RunTimer(
            repeat.RepeatTimer(), start + static_cast<std::uint32_t>(ms),
            [this] { repeat.RepeatTimer_Timer(); }, [] { return 0; });
        repeat.Release();
    }

    std::vector<std::uint32_t> Offsets(std::uint32_t start) const {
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
    Hold(100);
    EXPECT_EQ(stepTicks, std::vector<std::uint32_t>{0});
    EXPECT_FALSE(repeat.RepeatTimer()->isActive());

    stepTicks.clear();
    clock.tick = 10000;
    Hold(1000);
    const std::vector<std::uint32_t> expected = {0,   500, 550, 600, 650, 700,
                                                 750, 800, 850, 900, 950};
    EXPECT_EQ(Offsets(10000), expected);
    EXPECT_FALSE(repeat.Pressed());
}

TEST_F(AutoRepeatTest, StepsLongerThanTheIntervalRunBackToBackAcrossTheCounterWrap) {
    button.show();
    const std::uint32_t start = 0xFFFFFF00u;
    clock.tick = start;
    stepCost = 80;
    Hold(800);
    // 0 … 80 the first step, the second at 500 and from then on one as soon
    // as the one before has ended.
    const std::vector<std::uint32_t> expected = {0, 500, 580, 660, 740};
    EXPECT_EQ(Offsets(start), expected);
}

TEST_F(AutoRepeatTest, AButtonThatCanNoLongerHearItsReleaseStopsTheRepeat) {
    const struct {
        const char* name;
        std::function<void(QWidget&)> cut;
    } cases[] = {
        {"disabled", [](QWidget& b) { b.setEnabled(false); }},
        {"hidden", [](QWidget& b) { b.hide(); }},
        {"behind a modal dialog",
         [](QWidget&) {
             auto* dialog = new QDialog;
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->open();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button.setEnabled(true);
        button.show();
        stepTicks.clear();
        int steps = 0;
        repeat.Press(&button, [&] { ++steps; });
        c.cut(button);
        clock.tick += 2000;
        repeat.RepeatTimer_Timer();
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(repeat.Pressed());
        EXPECT_FALSE(repeat.RepeatTimer()->isActive());
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }
}

// ---- the nearest point ------------------------------------------------------

TEST(NearestPointTest, ChoosesThePointTheReadOutShows) {
    // Points 12 hours apart at 45000, 45000.5, … (exact binary fractions).
    const double t0 = 45000;
    auto data =
        DisplayTestData::Make({11}, 5, t0, 0.5, [](int, int j) { return static_cast<double>(j); });
    GraphSeriesCopies copies;
    copies.Extract(*data);
    TimeAxis date;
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
        date.Set_DispDate(c.left, c.right);
        date.Base_Date_Set();
        EXPECT_EQ(GraphInteraction::NearestPoint(copies, date, c.t - date.SUB_DATE_BASE_DATE),
                  c.expected)
            << c.name;
    }
    EXPECT_EQ(GraphInteraction::NearestPoint(GraphSeriesCopies(), date, 0), 0) << "no points";
}

TEST(NearestPointTest, FindsThePointAmongHalfAMillion) {
    const double t0 = 45000;
    auto data = DisplayTestData::Make({11}, 500000, t0, ONE_SECOND, [](int, int) { return 0.0; });
    GraphSeriesCopies copies;
    copies.Extract(*data);
    TimeAxis date;
    date.SetData(data->RecDate);
    date.Base_Date_Set();
    for (const int j : {2, 100, 101, 102, 250001, 499999}) {
        const double t = t0 + (j - 1) * ONE_SECOND + 0.2 * ONE_SECOND;
        EXPECT_EQ(GraphInteraction::NearestPoint(copies, date, t - date.SUB_DATE_BASE_DATE), j);
    }
}

// ---- the graph control ------------------------------------------------------

class GraphInteractionTest : public RepeatClockTest {
  protected:
    // Ten minutes of one point a second in three channels (temperature,
    // humidity, temperature), the user allowed to change the axes.
    GraphView& Show(std::shared_ptr<DataSet> data = DisplayTestData::ThreeChannels(600)) {
        graph = std::make_unique<GraphView>();
        graph->resize(Twips::ToPixelsX(12000), Twips::ToPixelsY(7000));
        graph->setDispChangeEnableFrag(true);
        graph->SetData(std::move(data));
        graph->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(graph.get()));
        return *graph;
    }

    TimeAxis& Date() { return graph->GraphDateTimeSub(); }
    ValueAxis& Axis(int channel) { return *graph->GraphValueSub().Items(channel); }

    // The pixel of channel `channel`'s picture showing time t and value v.
    QPoint PixelOf(int channel, double t, double v) {
        const QSizeF size(graph->GraphPicture(channel)->image().size());
        const auto p = GraphInteraction::PictureToPixel(Date(), Axis(channel), size,
                                                        QPointF(Date().TimeToX(t), v));
        EXPECT_TRUE(p.has_value());
        return p ? QPoint(static_cast<int>(std::lround(p->x())),
                          static_cast<int>(std::lround(p->y())))
                 : QPoint();
    }
    // The time and value under a pixel of channel `channel`'s picture.
    QPointF TimeValueAt(int channel, QPoint pixel) {
        const QSizeF size(graph->GraphPicture(channel)->image().size());
        const auto p = GraphInteraction::PixelToPicture(Date(), Axis(channel), size, pixel);
        EXPECT_TRUE(p.has_value());
        return p ? QPointF(Date().XToTime(p->x()), p->y()) : QPointF();
    }

    // Holds `button` down for `ms` on the fake clock.
    void Hold(QWidget* button, int ms) {
        const std::uint32_t start = clock.tick;
        const int before = graph->DrawingCount();
        QTest::mousePress(button, Qt::LeftButton);
        for (int k = before; k < graph->DrawingCount(); ++k) stepTicks.push_back(start);
        RunTimer(
            graph->RepeatTimer(), start + static_cast<std::uint32_t>(ms),
            [this] { graph->RepeatTimer_Timer(); }, [this] { return graph->DrawingCount(); });
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    static int Count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }

    std::unique_ptr<GraphView> graph;
};

struct Ranges {
    double left, right, top, bottom;
};

TEST_F(GraphInteractionTest, AClickOnEachButtonRunsOneStepAndRedrawsWhatItChanged) {
    GraphView& g = Show();
    const struct {
        const char* name;
        std::function<QWidget*()> button;
        std::function<void(TimeAxis&, ValueAxis&)> step;
        int redrawn;
    } cases[] = {
        {"value zoom in", [&] { return g.G_ZOOM_IN_Command(2); },
         [](TimeAxis&, ValueAxis& v) { v.Disp_Val_ZoomIn(); }, 1},
        {"value zoom out", [&] { return g.G_ZOOM_OUT_Command(2); },
         [](TimeAxis&, ValueAxis& v) { v.Disp_Val_ZoomOut(); }, 1},
        {"up", [&] { return g.G_UP_Command(2); }, [](TimeAxis&, ValueAxis& v) { v.Disp_Val_Up(); },
         1},
        {"down", [&] { return g.G_DOWN_Command(2); },
         [](TimeAxis&, ValueAxis& v) { v.Disp_Val_Down(); }, 1},
        {"time zoom in", [&] { return g.G_Date_Zoom_In_Command(); },
         [](TimeAxis& d, ValueAxis&) { d.Disp_Date_ZoomIn(); }, 3},
        {"time zoom out", [&] { return g.G_Date_Zoom_Out_Command(); },
         [](TimeAxis& d, ValueAxis&) { d.Disp_Date_ZoomOut(); }, 3},
        {"left", [&] { return g.G_Left_Command(); },
         [](TimeAxis& d, ValueAxis&) { d.Disp_Date_Left(); }, 3},
        {"right", [&] { return g.G_Right_Command(); },
         [](TimeAxis& d, ValueAxis&) { d.Disp_Date_Right(); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeAxis expectedDate;
        expectedDate.Set_DispDate(Date().SUB_DATE_DISP_LEFT, Date().SUB_DATE_DISP_RIGHT);
        ValueAxis expectedValue;
        expectedValue.SUB_DATA_DISP_TOP = Axis(2).SUB_DATA_DISP_TOP;
        expectedValue.SUB_DATA_DISP_BOTTOM = Axis(2).SUB_DATA_DISP_BOTTOM;
        const double otherTop = Axis(1).SUB_DATA_DISP_TOP;
        c.step(expectedDate, expectedValue);
        const int drawn = g.DrawingCount();

        Hold(c.button(), 100);
        EXPECT_EQ(Date().SUB_DATE_DISP_LEFT, expectedDate.SUB_DATE_DISP_LEFT);
        EXPECT_EQ(Date().SUB_DATE_DISP_RIGHT, expectedDate.SUB_DATE_DISP_RIGHT);
        EXPECT_EQ(Axis(2).SUB_DATA_DISP_TOP, expectedValue.SUB_DATA_DISP_TOP);
        EXPECT_EQ(Axis(2).SUB_DATA_DISP_BOTTOM, expectedValue.SUB_DATA_DISP_BOTTOM);
        EXPECT_EQ(Axis(1).SUB_DATA_DISP_TOP, otherTop) << "a value button acts on its channel";
        EXPECT_EQ(g.DrawingCount() - drawn, c.redrawn);
        EXPECT_FALSE(g.RepeatPressed());
        EXPECT_FALSE(g.RepeatTimer()->isActive());
    }
}

TEST_F(GraphInteractionTest, HoldingAButtonOneSecondRunsElevenSteps) {
    GraphView& g = Show();
    const double span = Date().SUB_DATE_DISP_RIGHT - Date().SUB_DATE_DISP_LEFT;
    Hold(g.G_Date_Zoom_In_Command(), 1000);
    const double steps =
        std::log(span / (Date().SUB_DATE_DISP_RIGHT - Date().SUB_DATE_DISP_LEFT)) / std::log(1.05);
    EXPECT_NEAR(steps, 11, 1e-6);
    // Each step redraws the three channels: at 0, 500, 550, … 950 ms.
    std::vector<std::uint32_t> expected(3, 0);
    for (std::uint32_t t = 500; t < 1000; t += 50) expected.insert(expected.end(), 3, t);
    EXPECT_EQ(stepTicks, expected);
}

TEST_F(GraphInteractionTest, TheUpButtonAtTheTopLimitDoesNothingAndDoesNotRedraw) {
    GraphView& g = Show();
    Axis(1).SUB_DATA_DISP_TOP = 100000;
    Axis(1).SUB_DATA_DISP_BOTTOM = 99000;
    g.DrawAllGraphs();
    const int drawn = g.DrawingCount();
    Hold(g.G_UP_Command(1), 1000);
    EXPECT_EQ(Axis(1).SUB_DATA_DISP_TOP, 100000);
    EXPECT_EQ(Axis(1).SUB_DATA_DISP_BOTTOM, 99000);
    EXPECT_EQ(g.DrawingCount(), drawn);
}

TEST_F(GraphInteractionTest, TheWholeRangeButtonFitsEveryAxisAgain) {
    GraphView& g = Show();
    const Ranges fitted{Date().SUB_DATE_DISP_LEFT, Date().SUB_DATE_DISP_RIGHT,
                        Axis(3).SUB_DATA_DISP_TOP, Axis(3).SUB_DATA_DISP_BOTTOM};
    Hold(g.G_Date_Zoom_In_Command(), 600);
    Hold(g.G_DOWN_Command(3), 600);
    ASSERT_NE(Date().SUB_DATE_DISP_LEFT, fitted.left);
    ASSERT_NE(Axis(3).SUB_DATA_DISP_TOP, fitted.top);
    const int drawn = g.DrawingCount();
    QTest::mouseClick(g.G_Just_Command(), Qt::LeftButton);
    EXPECT_EQ(Date().SUB_DATE_DISP_LEFT, fitted.left);
    EXPECT_EQ(Date().SUB_DATE_DISP_RIGHT, fitted.right);
    EXPECT_EQ(Axis(3).SUB_DATA_DISP_TOP, fitted.top);
    EXPECT_EQ(Axis(3).SUB_DATA_DISP_BOTTOM, fitted.bottom);
    EXPECT_EQ(g.DrawingCount() - drawn, 3);
}

TEST_F(GraphInteractionTest, TakingTheAxesFromTheUserEndsAHeldButton) {
    GraphView& g = Show();
    QTest::mousePress(g.G_Right_Command(), Qt::LeftButton);
    ASSERT_TRUE(g.RepeatPressed());
    g.setDispChangeEnableFrag(false);
    EXPECT_FALSE(g.RepeatPressed());
    EXPECT_FALSE(g.RepeatTimer()->isActive());
    // The release that never reaches the disabled button changes nothing.
    QTest::mouseRelease(g.G_Right_Command(), Qt::LeftButton);
    const int drawn = g.DrawingCount();
    g.setDispChangeEnableFrag(false);
    EXPECT_EQ(g.DrawingCount(), drawn) << "the same value again is no change";
}

TEST_F(GraphInteractionTest, TakingTheAxesFromTheUserEndsADragWithoutZooming) {
    GraphView& g = Show();
    const double t0 = DisplayTestData::Start();
    GraphPictureBox* picture = g.GraphPicture(1);
    const Ranges before{Date().SUB_DATE_DISP_LEFT, Date().SUB_DATE_DISP_RIGHT,
                        Axis(1).SUB_DATA_DISP_TOP, Axis(1).SUB_DATA_DISP_BOTTOM};
    const QPoint to = PixelOf(1, t0 + 400 * ONE_SECOND, 11);
    QTest::mousePress(picture, Qt::LeftButton, {}, PixelOf(1, t0 + 100 * ONE_SECOND, 14));
    QTest::mouseMove(picture, to);
    ASSERT_TRUE(picture->marks().Frame.has_value());
    g.setDispChangeEnableFrag(false);
    EXPECT_FALSE(g.Dragging());
    EXPECT_FALSE(picture->marks().Frame.has_value());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_EQ(Date().SUB_DATE_DISP_LEFT, before.left);
    EXPECT_EQ(Date().SUB_DATE_DISP_RIGHT, before.right);
    EXPECT_EQ(Axis(1).SUB_DATA_DISP_TOP, before.top);
    EXPECT_EQ(Axis(1).SUB_DATA_DISP_BOTTOM, before.bottom);
}

TEST_F(GraphInteractionTest, ADragZoomsTheTimeAxisAndTheChannelToTheFrame) {
    GraphView& g = Show();
    const double t0 = DisplayTestData::Start();
    GraphPictureBox* picture = g.GraphPicture(1);
    const QPoint from = PixelOf(1, t0 + 100 * ONE_SECOND, 14);
    const QPoint to = PixelOf(1, t0 + 400 * ONE_SECOND, 11);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    ASSERT_TRUE(g.Dragging());
    QTest::mouseMove(picture, to);
    ASSERT_TRUE(picture->marks().Frame.has_value());
    EXPECT_FALSE(picture->marks().FrameTooSmall);
    EXPECT_GT(Count(picture->grab().toImage(), qRgb(255, 255, 255)),
              Count(picture->image(), qRgb(255, 255, 255)) + 100)
        << "a white frame is seen";
    EXPECT_TRUE(Axis(1).SUB_DATA_GRAPH_IMAGE == picture->image()) << "the frame is not kept";

    const QPointF a = TimeValueAt(1, from);
    const QPointF b = TimeValueAt(1, to);
    const double otherTop = Axis(2).SUB_DATA_DISP_TOP;
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_FALSE(g.Dragging());
    EXPECT_NEAR(Date().SUB_DATE_DISP_LEFT, a.x(), 1e-9);
    EXPECT_NEAR(Date().SUB_DATE_DISP_RIGHT, b.x(), 1e-9);
    EXPECT_NEAR(Axis(1).SUB_DATA_DISP_TOP, a.y(), 1e-9);
    EXPECT_NEAR(Axis(1).SUB_DATA_DISP_BOTTOM, b.y(), 1e-9);
    EXPECT_EQ(Axis(2).SUB_DATA_DISP_TOP, otherTop);
    EXPECT_FALSE(picture->marks().Frame.has_value());
}

TEST_F(GraphInteractionTest, AThirtySecondDragShowsTheRedCrossAndChangesNothing) {
    GraphView& g = Show();
    const double t0 = DisplayTestData::Start();
    GraphPictureBox* picture = g.GraphPicture(1);
    const Ranges before{Date().SUB_DATE_DISP_LEFT, Date().SUB_DATE_DISP_RIGHT,
                        Axis(1).SUB_DATA_DISP_TOP, Axis(1).SUB_DATA_DISP_BOTTOM};
    const int drawn = g.DrawingCount();
    // Whatever its height: from the top of the plot to the bottom.
    const QPoint from = PixelOf(1, t0 + 200 * ONE_SECOND, before.top);
    const QPoint to = PixelOf(1, t0 + 230 * ONE_SECOND, before.bottom);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    QTest::mouseMove(picture, to);
    ASSERT_TRUE(picture->marks().Frame.has_value());
    EXPECT_TRUE(picture->marks().FrameTooSmall);
    const QImage shown = picture->grab().toImage();
    EXPECT_GT(Count(shown, qRgb(255, 0, 0)), 100) << "a red frame with its diagonals";
    // A diagonal crosses the middle of the frame.
    const QPoint middle = (from + to) / 2;
    bool red = false;
    for (int dx = -2; dx <= 2 && !red; ++dx)
        for (int dy = -2; dy <= 2 && !red; ++dy)
            red = (shown.pixel(middle + QPoint(dx, dy)) & 0xFFFFFF) == 0xFF0000;
    EXPECT_TRUE(red);

    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_FALSE(g.Dragging());
    EXPECT_EQ(Date().SUB_DATE_DISP_LEFT, before.left);
    EXPECT_EQ(Date().SUB_DATE_DISP_RIGHT, before.right);
    EXPECT_EQ(Axis(1).SUB_DATA_DISP_TOP, before.top);
    EXPECT_EQ(Axis(1).SUB_DATA_DISP_BOTTOM, before.bottom);
    EXPECT_EQ(g.DrawingCount(), drawn);
    EXPECT_FALSE(picture->marks().Frame.has_value()) << "back to the last complete drawing";
    EXPECT_EQ(Count(picture->grab().toImage(), qRgb(255, 0, 0)), 0);
}

TEST_F(GraphInteractionTest, ADragEndingOutsideThePictureZoomsToThePlotArea) {
    GraphView& g = Show();
    const double t0 = DisplayTestData::Start();
    GraphPictureBox* picture = g.GraphPicture(2);
    const double right = Date().SUB_DATE_DISP_RIGHT;
    const double bottom = Axis(2).SUB_DATA_DISP_BOTTOM;
    const QPoint from = PixelOf(2, t0 + 300 * ONE_SECOND, 23);
    const QPointF a = TimeValueAt(2, from);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    const QPoint outside(picture->width() + 40, picture->height() + 60);
    QTest::mouseMove(picture, outside);
    ASSERT_TRUE(picture->marks().Frame.has_value());
    EXPECT_LE(picture->marks().Frame->right(), picture->width());
    EXPECT_LE(picture->marks().Frame->bottom(), picture->height());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, outside);
    EXPECT_NEAR(Date().SUB_DATE_DISP_LEFT, a.x(), 1e-9);
    EXPECT_EQ(Date().SUB_DATE_DISP_RIGHT, right);
    EXPECT_NEAR(Axis(2).SUB_DATA_DISP_TOP, a.y(), 1e-9);
    EXPECT_EQ(Axis(2).SUB_DATA_DISP_BOTTOM, bottom);
}

TEST_F(GraphInteractionTest, WithoutLeaveToChangeTheAxesNoDragStartsButTheReadOutShows) {
    GraphView& g = Show();
    g.setDispChangeEnableFrag(false);
    const double t0 = DisplayTestData::Start();
    GraphPictureBox* picture = g.GraphPicture(1);
    const double left = Date().SUB_DATE_DISP_LEFT;
    const QPoint from = PixelOf(1, t0 + 100 * ONE_SECOND, 14);
    const QPoint to = PixelOf(1, t0 + 400 * ONE_SECOND, 11);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    EXPECT_FALSE(g.Dragging());
    QTest::mouseMove(picture, to);
    EXPECT_FALSE(picture->marks().Frame.has_value());
    EXPECT_FALSE(picture->marks().ReadOut.isEmpty());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    EXPECT_EQ(Date().SUB_DATE_DISP_LEFT, left);
}

TEST_F(GraphInteractionTest, TheReadOutShowsTheSameInstantInEveryChannel) {
    // Channel 2 runs far above its fitted range from point 301 on: no dot.
    GraphView& g = Show(DisplayTestData::Make(
        {11, 13, 11}, 600, DisplayTestData::Start(), ONE_SECOND,
        [](int c, int j) { return c == 2 && j == 301 ? 40.0 : 10.0 * c + (j % 100) * 0.05; }));
    const double t0 = DisplayTestData::Start();
    Axis(2).SUB_DATA_DISP_TOP = 30;
    Axis(2).SUB_DATA_DISP_BOTTOM = 10;
    g.DrawAllGraphs();
    // Just after point 301 (index 300 from the start), nearer to it than to
    // the next.
    const QPoint at = PixelOf(3, t0 + 300.2 * ONE_SECOND, 30);
    const int point = g.NearestPoint(Date().TimeToX(TimeValueAt(3, at).x()));
    ASSERT_EQ(point, 301);
    QTest::mouseMove(g.GraphPicture(3), at);
    const QString when = DateTimeSerial::Format(t0 + 300 * ONE_SECOND, u"yyyy/mm/dd hh:nn:ss"_qs);
    EXPECT_EQ(when, u"2024/05/01 10:05:00"_qs);
    EXPECT_EQ(g.GraphPicture(1)->marks().ReadOut, when + u"   10.05"_qs);
    EXPECT_EQ(g.GraphPicture(2)->marks().ReadOut, when + u"   40.00"_qs);
    EXPECT_EQ(g.GraphPicture(3)->marks().ReadOut, when + u"   30.05"_qs);
    ASSERT_TRUE(g.GraphPicture(1)->marks().Dot.has_value());
    EXPECT_NEAR(g.GraphPicture(1)->marks().Dot->y(), PixelOf(1, t0, 10.05).y(), 1);
    EXPECT_FALSE(g.GraphPicture(2)->marks().Dot.has_value()) << "40 is above the range shown";
    // Seen on the pictures: white text under the statistics, a red dot.
    const QImage shown = g.GraphPicture(1)->grab().toImage();
    EXPECT_GT(Count(shown, qRgb(255, 0, 0)), 0);
    EXPECT_GT(Count(shown, qRgb(255, 255, 255)),
              Count(g.GraphPicture(1)->image(), qRgb(255, 255, 255)));
    EXPECT_TRUE(Axis(1).SUB_DATA_GRAPH_IMAGE == g.GraphPicture(1)->image())
        << "the picture kept for printing has no read-out";
}

TEST_F(GraphInteractionTest, TheReadOutLeftOfTheFirstPointShowsPointOneAndStaysOffTheData) {
    GraphView& g = Show();
    const double t0 = DisplayTestData::Start();
    Date().Set_DispDate(t0 - 60 * ONE_SECOND, t0 + 60 * ONE_SECOND);
    g.DrawAllGraphs();
    const QPoint at = PixelOf(1, t0 - 30 * ONE_SECOND, 12);
    QTest::mouseMove(g.GraphPicture(1), at);
    const QString first = DateTimeSerial::Format(t0, u"yyyy/mm/dd hh:nn:ss"_qs);
    EXPECT_EQ(g.GraphPicture(1)->marks().ReadOut, first + u"   10.05"_qs);

    // Outside the plot area nothing changes: the read-out stays.
    QTest::mouseMove(g.GraphPicture(1), QPoint(1, at.y()));
    EXPECT_EQ(g.GraphPicture(1)->marks().ReadOut, first + u"   10.05"_qs);
    // A new drawing has none.
    g.DrawAllGraphs();
    EXPECT_TRUE(g.GraphPicture(1)->marks().ReadOut.isEmpty());
}

TEST_F(GraphInteractionTest, APointReadOutsideTheShownTimeGetsNoDot) {
    // Two points a day apart; the range shows the middle of the day between.
    const double t0 = DisplayTestData::Start();
    GraphView& g = Show(DisplayTestData::Make({11}, 2, t0, 1, [](int, int) { return 20.0; }));
    Date().Set_DispDate(t0 + 0.4, t0 + 0.6);
    g.DrawAllGraphs();
    // Nearer to the first point, but that lies before the range: the second.
    QTest::mouseMove(g.GraphPicture(1), PixelOf(1, t0 + 0.45, 20));
    const QString second = DateTimeSerial::Format(t0 + 1, u"yyyy/mm/dd hh:nn:ss"_qs);
    EXPECT_EQ(g.GraphPicture(1)->marks().ReadOut, second + u"   20.00"_qs);
    EXPECT_FALSE(g.GraphPicture(1)->marks().Dot.has_value()) << "not in the label margin";
}

TEST_F(GraphInteractionTest, ClosingChannelsDownToOneLocksTheLastAndLabelsToggleTheirBoxes) {
    GraphView& g = Show();
    QTest::mouseClick(g.G_Close_Command(3), Qt::LeftButton);
    EXPECT_FALSE(g.DataDispCheck(3)->isChecked());
    EXPECT_TRUE(g.GraphPicture(3)->isHidden());
    EXPECT_TRUE(g.DataDispCheck(1)->isEnabled());

    // A click on the name label acts like one on the box.
    QTest::mouseClick(g.DataDispLabel(1), Qt::LeftButton);
    EXPECT_FALSE(g.DataDispCheck(1)->isChecked());
    EXPECT_FALSE(g.DataDispCheck(2)->isEnabled());
    EXPECT_FALSE(g.G_Close_Command(2)->isEnabled());
    EXPECT_NEAR(g.PictureHeight(), Twips::FromPixelsY(g.height()) - 645, 1e-9);

    // The last one shown stays, by its label as by its button.
    QTest::mouseClick(g.DataDispLabel(2), Qt::LeftButton);
    QTest::mouseClick(g.G_Close_Command(2), Qt::LeftButton);
    EXPECT_TRUE(g.DataDispCheck(2)->isChecked());
    EXPECT_FALSE(g.GraphPicture(2)->isHidden());

    QTest::mouseClick(g.DataDispLabel(3), Qt::LeftButton);
    EXPECT_TRUE(g.DataDispCheck(3)->isChecked());
    EXPECT_TRUE(g.DataDispCheck(2)->isEnabled());
    EXPECT_TRUE(g.G_Close_Command(2)->isEnabled());
    EXPECT_FALSE(g.GraphPicture(3)->isHidden());
    EXPECT_FALSE(g.GraphValueSub().Items(3)->SUB_DATA_GRAPH_IMAGE.isNull());
}

TEST_F(GraphInteractionTest, TheScrollBarMovesPicturesAndStripsTogether) {
    GraphView& g =
        Show(DisplayTestData::Make({11, 13, 16, 17}, 50, DisplayTestData::Start(), ONE_SECOND,
                                   [](int c, int j) { return c + j * 0.01; }));
    ASSERT_FALSE(g.G_VScroll()->isHidden());
    g.G_VScroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int offset = Twips::ToPixelsY(g.ScrollOffset());
    ASSERT_LT(offset, 0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(g.GraphPicture(i)->y(), Twips::ToPixelsY(g.ScrollOffset() + (i - 1) * 2000)) << i;
        EXPECT_EQ(g.SepaGraphControlPicture(i)->y(), g.GraphPicture(i)->y()) << i;
    }
    // The read-out still finds the point under the mouse.
    const QPoint at = PixelOf(4, DisplayTestData::Start() + 20 * ONE_SECOND, 4.2);
    QTest::mouseMove(g.GraphPicture(4), at);
    EXPECT_TRUE(g.GraphPicture(4)->marks().ReadOut.startsWith(u"2024/05/01 10:00:20   4.21"_qs))
        << g.GraphPicture(4)->marks().ReadOut.toStdString();
}

}  // namespace
