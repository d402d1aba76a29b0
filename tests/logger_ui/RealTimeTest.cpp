#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/MainWindow.h"
#include "catalogue/Catalogue.h"
#include "data/RawReadings.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"
#include "display_controls/PointList.h"
#include "display_controls/PresentValues.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "link/LoggerConnection.h"
#include "link/RealTimeRead.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "logger_ui/RealTimeStartDialog.h"
#include "platform/SimulatedFtdiDriver.h"
#include "screen/Twips.h"
#include "support/LoggerJobsTest.h"
#include "windows/WindowHelpers.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kMinute = 1.0 / 1440.0;
// The schedule is exact; the axis may differ from it by rounding.
constexpr double kNear = 1e-9;

// A real-time measurement as the application runs it: the controller, the
// panel and data windows among the main window's child windows, wired as
// start-up wires them, with `Job::RealTime` on the real serial binding against the
// simulated logger. The schedule runs on the fake clock: a test moves it on
// and gives the timer's ticks itself.
class RealTimeTest : public LoggerJobsTest {
  protected:
    void SetUp() override {
        LoggerJobsTest::SetUp();
        main = std::make_unique<MainWindow>();
        main->hardCheckTimer()->stop();
        main->resize(1400, 1000);
        main->show();
        WindowHelpers::setMainWindow(main.get());
        panel = std::make_unique<LoggerPanel>();
        main->setLoggerPanel(panel.get());
        panel->showPanel();
        Wiring::connectPanel(*panel, realTime);
        Wiring::connectRealTime(realTime, *main);
        ApplicationStatus::loggerConnected = 1;
        readStatus();
        heard();
        QObject::connect(sim.get(), &LoggerSimulator::answerQueued, listeners.get(),
                         [this](const QByteArray& bytes) { served.append(bytes); });
    }

    void TearDown() override {
        // Whatever a test left running ends without a question.
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (auto* form = qobject_cast<DataWindow*>(sub->widget()))
                if (form->baseData()) form->baseData()->fileSaveFlag = true;
        }
        panel.reset();
        main.reset();
        LoggerJobsTest::TearDown();
    }

    // The computer's clock and tick counter, and the logger's world, move on.
    void pass(int ms) {
        clock.advance(static_cast<std::uint32_t>(ms));
        now = now.addMSecs(ms);
    }

    // Starts a measurement and waits for its first point.
    void startMeasurement(const QString& interval) {
        realTime.realStart(interval);
        start = realTime.commOutDateTime();
        ASSERT_TRUE(waitIdle());
        first = heard();
    }

    // One tick of the window's timer, and whatever it sent comes back.
    void tick() {
        realTime.onRealTimerTimeout();
        ASSERT_TRUE(waitIdle());
    }

    // The next point: the clock moves on by the interval, the timer ticks.
    void next(int ms) {
        pass(ms);
        tick();
    }

    DataWindow* subWindow() const { return realTime.measurementWindow(); }
    QList<DataWindow*> windows() const {
        QList<DataWindow*> forms;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto* form = qobject_cast<DataWindow*>(sub->widget())) forms.append(form);
        return forms;
    }
    static double time(const DataSet& data, int point) {
        return data.recDate->storedValue(point).toDouble();
    }
    static double Value(const DataSet& data, int channel, int point) {
        return data.dataValue(channel)->convertedValue(point).toDouble();
    }
    QString saveQuestion(const DataWindow& form) const {
        return catalogue().LANG_0401().arg(form.windowTitle());
    }
    bool panelShows(const QString& text) const {
        for (const auto& t : panel->tarvikStatusPicture->printed())
            if (t.text == text) return true;
        return false;
    }

    // The panel shows the stopped logger: status table, real-time button to start.
    void expectPanelIdle() const {
        EXPECT_FALSE(panelShows(catalogue().LANG_0065()));
        EXPECT_TRUE(panelShows(catalogue().INFOMATION_NAME()));
        EXPECT_EQ(panel->realCommand->text(), catalogue().LANG_0103());
        EXPECT_TRUE(panel->realCommand->isEnabled());
        EXPECT_TRUE(panel->logCommand[0]->isEnabled());
    }

    // A data window that a measurement no longer feeds.
    static void expectOrdinary(const DataWindow& form) {
        EXPECT_FALSE(form.realFrame()->isVisible());
        EXPECT_FALSE(form.realAutoCheck()->isChecked());
        EXPECT_FALSE(form.realTimer()->isActive());
        EXPECT_TRUE(form.fileSaveCommand()->isEnabled());
        EXPECT_TRUE(form.printOutCommand()->isEnabled());
        EXPECT_TRUE(form.graphView()->graphPrintOutCommand()->isEnabled());
        EXPECT_TRUE(form.graphView()->dispChangeEnabled());
        EXPECT_EQ(form.baseData()->dataWindowType(), 1);
    }

    std::unique_ptr<MainWindow> main;
    RealTimeMeasurement realTime;
    std::unique_ptr<LoggerPanel> panel;
    double start = 0;
    // What the logger heard for the first point.
    QStringList first;
    QList<QByteArray> served;
};

TEST_F(RealTimeTest, TheFirstAnswerOpensAFollowingWindow) {
    startMeasurement(u"10秒"_qs);
    EXPECT_EQ(first, QStringList({u"31"_qs, u"32"_qs}));
    EXPECT_EQ(realTime.measurementState(), 1);
    EXPECT_DOUBLE_EQ(realTime.interval(), 10 * kSecond);
    // Ten intervals are less than ten minutes: the axis spans ten minutes.
    EXPECT_DOUBLE_EQ(realTime.displaySpan(), 10 * kMinute);

    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(windows(), QList<DataWindow*>({form}));
    const DataSet& data = *form->baseData();
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(data.dataWindowType(), 1);
    EXPECT_FALSE(data.fileSaveFlag);
    EXPECT_DOUBLE_EQ(time(data, 1), start);
    // The first point begins the recording.
    EXPECT_EQ(data.dataType->storedValue(1).toDouble(), 1);
    EXPECT_EQ(*data.hardStatus->interval, 10);
    EXPECT_EQ(*data.hardStatus->intervalUnit, IntervalUnit::Seconds);

    // Beside the panel, its buttons free, and wholly inside the work area.
    const QWidget* sub = form->parentWidget();
    EXPECT_FALSE(sub->geometry().intersects(main->loggerPanelWindow()->geometry()));
    const QSize area = main->mdiArea()->viewport()->size();
    EXPECT_GE(sub->x(), 0);
    EXPECT_GE(sub->y(), 0);
    EXPECT_LE(sub->geometry().right(), area.width() - 1);
    EXPECT_LE(sub->geometry().bottom(), area.height() - 1);

    // The real-time controls: the end button, the follow box ticked; no
    // saving or printing while it runs.
    EXPECT_TRUE(form->realFrame()->isVisible());
    EXPECT_EQ(form->realCommand()->text(), catalogue().LANG_0093());
    EXPECT_TRUE(form->realCommand()->isEnabled());
    EXPECT_TRUE(form->realAutoCheck()->isChecked());
    EXPECT_EQ(form->realAutoLabel()->x(),
              form->realAutoCheck()->x() + form->realAutoCheck()->width());
    EXPECT_EQ(form->realAutoLabel()->y(), form->realAutoCheck()->y());
    EXPECT_EQ(form->realFrame()->width(),
              form->realAutoLabel()->geometry().right() + 1 + Twips::toPixelsX(100));
    // Its right edge stays 100 twips from the panel's.
    EXPECT_NEAR(form->realFrame()->geometry().right() + 1,
                form->mainControlPicture()->width() - Twips::toPixelsX(100), 1);
    EXPECT_FALSE(form->fileSaveCommand()->isEnabled());
    EXPECT_FALSE(form->printOutCommand()->isEnabled());
    EXPECT_TRUE(form->realTimer()->isActive());
    EXPECT_EQ(form->realTimer()->interval(), 100);

    // The axis runs from a minute before the point to nine minutes after it;
    // the value axes 2.5 round the point; the user may not change them.
    GraphView& graph = *form->graphView();
    EXPECT_NEAR(graph.graphDateTimeSub().shownStart, start - kMinute, kNear);
    EXPECT_NEAR(graph.graphDateTimeSub().shownEnd, start + 9 * kMinute, kNear);
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        EXPECT_DOUBLE_EQ(graph.graphValueSub().items(c)->shownTop, Value(data, c, 1) + 2.5);
        EXPECT_DOUBLE_EQ(graph.graphValueSub().items(c)->shownBottom, Value(data, c, 1) - 2.5);
    }
    EXPECT_FALSE(graph.dispChangeEnabled());
    EXPECT_FALSE(graph.gJustCommand()->isEnabled());

    // The panel offers only the end of the measurement.
    EXPECT_TRUE(panelShows(catalogue().LANG_0065()));
    EXPECT_EQ(panel->realCommand->text(), catalogue().LANG_0105());
    EXPECT_TRUE(panel->realCommand->isEnabled());
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_FALSE(panel->tarvikInfoCommand->isEnabled());
    // The information follows the points.
    auto infoShows = [form](const QString& text) {
        for (const auto& t : form->mainControlPicture()->printed())
            if (t.text == text) return true;
        return false;
    };
    EXPECT_TRUE(infoShows(u"1"_qs + catalogue().Lang_POINT()));
    EXPECT_TRUE(infoShows(u"10"_qs + catalogue().Lang_SECOND()));
    next(10000);
    EXPECT_TRUE(infoShows(u"2"_qs + catalogue().Lang_POINT()));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(RealTimeTest, ThePresentValuesShowTheNewestPointInTheUnitShown) {
    for (const int tempMode : {0, 1}) {
        SCOPED_TRACE(tempMode);
        ASSERT_TRUE(ApplicationStatus::saveTempMode(tempMode));
        startMeasurement(u"10秒"_qs);
        DataWindow* form = subWindow();
        ASSERT_NE(form, nullptr);
        const DataSet& data = *form->baseData();
        PresentValues& present = *form->presentValues();
        EXPECT_TRUE(present.isVisible());
        EXPECT_TRUE(present.isLive());
        EXPECT_EQ(present.caption(), catalogue().LANG_0188());
        // Between the information text and the end button, within the panel.
        const QRect at = present.geometry();
        EXPECT_LE(at.right(), form->realFrame()->x());
        EXPECT_LE(at.bottom(), form->mainControlPicture()->height());
        const TextPictureBox& info = *form->mainControlPicture();
        for (const auto& t : info.printed())
            EXPECT_GT(at.left(), Twips::toPixelsX(t.x + info.textWidth(t.text, t.font)))
                << qPrintable(t.text);

        // What the list shows in its newest row, and the unit of its title.
        const auto expectNewest = [&] {
            const QAbstractItemModel& list = *form->pointList()->model();
            const int row = list.rowCount() - 1;
            ASSERT_EQ(row + 1, data.size());
            EXPECT_EQ(present.timeText(), list.index(row, 1).data().toString());
            const QList<PresentValues::Reading> readings = present.readings();
            ASSERT_EQ(readings.size(), data.dataValueCount());
            for (int c = 1; c <= data.dataValueCount(); ++c) {
                const PresentValues::Reading& r = readings[c - 1];
                EXPECT_EQ(r.value, list.index(row, 1 + c).data().toString()) << c;
                EXPECT_EQ(r.name + u'[' + r.unit + u']',
                          list.headerData(1 + c, Qt::Horizontal).toString());
            }
        };
        expectNewest();
        EXPECT_EQ(present.readings().front().unit, DataKind::kindUnit(tempMode == 1 ? 12 : 11));

        // A point repaints the figures with its own time.
        const QImage before = present.grab().toImage();
        next(10000);
        expectNewest();
        EXPECT_NE(present.grab().toImage(), before);

        // After the end the last reading stays, greyed and captioned so.
        messages.expect(MessageAnswer::No);
        form->realCommand()->click();
        ASSERT_TRUE(waitIdle());
        EXPECT_TRUE(present.isVisible());
        EXPECT_FALSE(present.isLive());
        EXPECT_EQ(present.caption(), catalogue().LANG_0189());
        expectNewest();
        form->baseData()->fileSaveFlag = true;
        form->parentWidget()->close();
    }
    ApplicationStatus::saveTempMode(0);
}

TEST_F(RealTimeTest, StampsStayOnTheScheduleAfterALateAnswer) {
    startMeasurement(u"10秒"_qs);
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);

    // Not yet due: nothing is sent.
    next(9000);
    EXPECT_TRUE(heard().isEmpty());
    // Due at 10 s; the answer takes until 25 s.
    pass(1000);
    realTime.onRealTimerTimeout();
    EXPECT_FALSE(form->realTimer()->isActive());
    // One request in flight: a tick meanwhile sends no second one.
    realTime.onRealTimerTimeout();
    pass(15000);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(heard(), QStringList({u"31"_qs, u"32"_qs}));
    // The 20 s poll is late: it goes at once, stamped 20 s.
    tick();
    EXPECT_EQ(heard(), QStringList({u"31"_qs, u"32"_qs}));
    // At 25 s the 30 s poll is not due.
    tick();
    EXPECT_TRUE(heard().isEmpty());
    next(5000);
    EXPECT_EQ(heard(), QStringList({u"31"_qs, u"32"_qs}));

    const DataSet& data = *form->baseData();
    ASSERT_EQ(data.size(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(time(data, k + 1), start + k * (10 * kSecond)) << k;
    EXPECT_DOUBLE_EQ(realTime.nextTime(), start + 4 * (10 * kSecond));
}

TEST_F(RealTimeTest, InMinutesTheAxisSpansTenIntervalsAndJumpsEveryNinePoints) {
    // 5 minutes: a span of 50, the newest point 5 from the left edge after
    // each jump; 7 minutes, whose days are no exact binary fraction, alike.
    for (const int minutes : {5, 1, 7}) {
        SCOPED_TRACE(minutes);
        const double interval = minutes * kMinute;
        startMeasurement(QString::number(minutes) + u"分"_qs);
        EXPECT_EQ(realTime.intervalUnit(), IntervalUnit::Minutes);
        EXPECT_DOUBLE_EQ(realTime.displaySpan(), 10 * interval);
        DataWindow* form = subWindow();
        ASSERT_NE(form, nullptr);
        const DataSet& data = *form->baseData();
        const TimeAxis& axis = form->graphView()->graphDateTimeSub();
        // Points 0 … 8 intervals on share the first range; the ninth stands on
        // its right edge and moves it on, and so does the eighteenth.
        for (int k = 1; k <= 19; ++k) {
            next(minutes * 60000);
            ASSERT_EQ(data.size(), k + 1);
            EXPECT_DOUBLE_EQ(time(data, k + 1), start + k * interval);
            const int jumpedAt = k < 9 ? 0 : k < 18 ? 9 : 18;
            const double left = start + (jumpedAt - 1) * interval;
            EXPECT_NEAR(axis.shownStart, left, kNear) << k;
            EXPECT_NEAR(axis.shownEnd, left + 10 * interval, kNear) << k;
        }
        // After the jump the value axes take only the points since.
        const ValueAxis& values = *form->graphView()->graphValueSub().items(1);
        const double a = Value(data, 1, 19);
        const double b = Value(data, 1, 20);
        EXPECT_DOUBLE_EQ(values.shownTop, std::max(a, b) + 2.5);
        EXPECT_DOUBLE_EQ(values.shownBottom, std::min(a, b) - 2.5);
        messages.expect(MessageAnswer::No);
        realTime.realEnd();
    }
}

TEST_F(RealTimeTest, AtTenSecondsTheValueAxesWidenWithEachPointUntilTheJumpAfterNineMinutes) {
    startMeasurement(u"10秒"_qs);
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    const DataSet& data = *form->baseData();
    const GraphView& graph = *form->graphView();
    const TimeAxis& axis = graph.graphDateTimeSub();
    // Every channel's axis holds the extremes of the points since `from`.
    const auto expectExtremes = [&](int from) {
        for (int c = 1; c <= data.dataValueCount(); ++c) {
            double high = Value(data, c, from);
            double low = high;
            for (int i = from + 1; i <= data.size(); ++i) {
                high = std::max(high, Value(data, c, i));
                low = std::min(low, Value(data, c, i));
            }
            EXPECT_DOUBLE_EQ(graph.graphValueSub().items(c)->shownTop, high + 2.5) << c;
            EXPECT_DOUBLE_EQ(graph.graphValueSub().items(c)->shownBottom, low - 2.5) << c;
        }
    };
    for (int k = 1; k <= 53; ++k) next(10000);
    ASSERT_EQ(data.size(), 54);
    EXPECT_NEAR(axis.shownStart, start - kMinute, kNear);
    expectExtremes(1);
    // The 55th point, nine minutes on, stands on the right edge: the axis
    // moves on and starts its extremes afresh.
    next(10000);
    EXPECT_NEAR(axis.shownStart, start + 8 * kMinute, kNear);
    EXPECT_NEAR(axis.shownEnd, start + 18 * kMinute, kNear);
    expectExtremes(55);
    next(10000);
    expectExtremes(55);
}

TEST_F(RealTimeTest, TheFollowBoxGivesTheAxesToTheUserAndTakesThemBack) {
    startMeasurement(u"10秒"_qs);
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    next(10000);
    GraphView& graph = *form->graphView();
    TimeAxis& axis = graph.graphDateTimeSub();

    form->realAutoCheck()->click();
    EXPECT_FALSE(form->realAutoCheck()->isChecked());
    EXPECT_TRUE(graph.dispChangeEnabled());
    EXPECT_TRUE(graph.gJustCommand()->isEnabled());
    EXPECT_NEAR(axis.shownStart, start - kMinute, kNear);

    // The user's range survives the points that come.
    axis.setDispDate(start - 3 * kMinute, start + 20 * kMinute);
    graph.graphValueSub().items(1)->setDispDataValAddBrank(-50, 50);
    for (int k = 0; k < 3; ++k) next(10000);
    EXPECT_EQ(form->baseData()->size(), 5);
    EXPECT_DOUBLE_EQ(axis.shownStart, start - 3 * kMinute);
    EXPECT_DOUBLE_EQ(axis.shownEnd, start + 20 * kMinute);
    EXPECT_DOUBLE_EQ(graph.graphValueSub().items(1)->shownTop, 52.5);
    EXPECT_TRUE(graph.dispChangeEnabled());
    // The graph has drawn the new points all the same.
    EXPECT_EQ(graph.seriesCopies().size(), 5);

    form->realAutoCheck()->click();
    EXPECT_TRUE(form->realAutoCheck()->isChecked());
    EXPECT_FALSE(graph.dispChangeEnabled());
    EXPECT_NEAR(axis.shownStart, start - kMinute, kNear);
    EXPECT_NEAR(axis.shownEnd, start + 9 * kMinute, kNear);
    EXPECT_LT(graph.graphValueSub().items(1)->shownTop, 52.5);
}

TEST_F(RealTimeTest, ClosingTheWindowEndsTheMeasurementAndLaterAnswersAreIgnored) {
    startMeasurement(u"10秒"_qs);
    QPointer<DataWindow> form = subWindow();
    ASSERT_NE(form, nullptr);
    const std::shared_ptr<DataSet> data = form->baseData();
    // Closed while a request is out.
    pass(10000);
    realTime.onRealTimerTimeout();
    messages.expect(MessageAnswer::No);
    const QString question = saveQuestion(*form);
    form->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(realTime.measurementState(), 0);
    EXPECT_EQ(realTime.measurementWindow(), nullptr);
    ASSERT_TRUE(waitIdle());
    next(10000);

    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(data->size(), 1);
    EXPECT_EQ(messages.shown, QStringList({question}));
    EXPECT_TRUE(heard().size() <= 2);
    expectPanelIdle();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(RealTimeTest, The500000thPointEndsTheMeasurementWithTheMessageThenTheQuestion) {
    startMeasurement(u"10秒"_qs);
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    DataSet& data = *form->baseData();
    // Points 2 … 499,998 straight into the set, within the first interval.
    for (int i = 2; i <= RealTimeMeasurement::MAX_POINTS - 2; ++i) {
        data.recDate->addOneData(CellValue::fromDate(start + i * 1e-5 * kSecond));
        data.dataType->addOneData(0);
        for (int c = 1; c <= data.dataValueCount(); ++c)
            data.dataValue(c)->addOneData(data.dataValue(c)->storedValue(1));
    }
    next(10000);
    ASSERT_EQ(data.size(), RealTimeMeasurement::MAX_POINTS - 1);
    EXPECT_TRUE(form->realTimer()->isActive());
    EXPECT_TRUE(messages.shown.isEmpty());

    messages.expect(MessageAnswer::Ok);
    messages.expect(MessageAnswer::No);
    next(10000);
    EXPECT_EQ(data.size(), RealTimeMeasurement::MAX_POINTS);
    EXPECT_EQ(messages.shown, QStringList({catalogue().LANG_0124(), saveQuestion(*form)}));
    EXPECT_EQ(realTime.measurementState(), 0);
    expectOrdinary(*form);
    expectPanelIdle();
    heard();
    next(10000);
    EXPECT_TRUE(heard().isEmpty());
}

TEST_F(RealTimeTest, ARunEndedBeforeTheFirstAnswerLeavesNoWindow) {
    realTime.realStart(u"10秒"_qs);
    EXPECT_EQ(realTime.measurementState(), 1);
    // What a failed job or the logger's going does: the end comes through
    // the application events.
    emit ApplicationStatus::events().realEnd();
    EXPECT_EQ(realTime.measurementState(), 0);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(realTime.measurementWindow(), nullptr);
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
    expectPanelIdle();
}

TEST_F(RealTimeTest, ASecondRunOpensANewWindowAndTheFirstStaysAnOrdinaryOne) {
    startMeasurement(u"10秒"_qs);
    next(10000);
    DataWindow* first = subWindow();
    ASSERT_NE(first, nullptr);
    // The window's end button.
    messages.expect(MessageAnswer::No);
    first->realCommand()->click();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(realTime.measurementState(), 0);
    EXPECT_EQ(messages.shown, QStringList({saveQuestion(*first)}));
    expectOrdinary(*first);
    expectPanelIdle();

    startMeasurement(u"10秒"_qs);
    next(10000);
    next(10000);
    DataWindow* second = subWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(windows(), QList<DataWindow*>({first, second}));
    EXPECT_EQ(first->baseData()->size(), 2);
    EXPECT_EQ(second->baseData()->size(), 3);
    expectOrdinary(*first);
    EXPECT_TRUE(second->realFrame()->isVisible());
    // The first window's controls no longer reach the controller.
    first->realAutoCheck()->click();
    EXPECT_FALSE(second->graphView()->dispChangeEnabled());
}

TEST_F(RealTimeTest, ATimeOutMidRunEndsTheMeasurementWithTheMessage) {
    clock.step = 16;
    startMeasurement(u"10秒"_qs);
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    sim->silenceNext(5);
    messages.expect(MessageAnswer::Ok);
    messages.expect(MessageAnswer::No);
    next(10000);
    EXPECT_EQ(messages.shown,
              QStringList({u"TimeOut\r\n"_qs + catalogue().LANG_0131(), saveQuestion(*form)}));
    EXPECT_EQ(realTime.measurementState(), 0);
    EXPECT_EQ(form->baseData()->size(), 1);
    expectOrdinary(*form);
    expectPanelIdle();
    EXPECT_TRUE(panel->isEnabled());
}

TEST_F(RealTimeTest, UnpluggingMidRunEndsTheMeasurement) {
    QTemporaryDir bus;
    ASSERT_TRUE(bus.isValid());
    SimulatedFtdiDriver driver(bus.path());
    Platform::setFtdi(&driver);
    LoggerConnection::resetState();
    ASSERT_TRUE(sim->attachToBus(bus.path()));
    ApplicationStatus::connectedDevice.serialNumber = sim->busIdentity().serial;

    startMeasurement(u"10秒"_qs);
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    LoggerConnection::superviseConnection();
    EXPECT_EQ(realTime.measurementState(), 1);

    sim->unplug();
    messages.expect(MessageAnswer::No);
    LoggerConnection::superviseConnection();
    EXPECT_EQ(ApplicationStatus::loggerConnected, 0);
    EXPECT_EQ(realTime.measurementState(), 0);
    EXPECT_EQ(messages.shown, QStringList({saveQuestion(*form)}));
    expectOrdinary(*form);
    EXPECT_TRUE(panelShows(catalogue().LANG_0116()));
    EXPECT_FALSE(panelShows(catalogue().LANG_0065()));
    EXPECT_FALSE(panel->realCommand->isEnabled());
    EXPECT_EQ(panel->realCommand->text(), catalogue().LANG_0103());
    Platform::setFtdi(emptyBus.get());
}

// Line noise that garbles the echo's digits makes an answer that cannot be
// read. Such a sample is skipped and the schedule goes on, from the first poll
// on; three in a row end the measurement with the communication error.
TEST_F(RealTimeTest, AnUnreadableAnswerIsSkippedAndThreeInARowEndTheMeasurement) {
    const QByteArray garble = "31 8G";
    sim->noiseNext(1, garble);
    realTime.realStart(u"10秒"_qs);
    start = realTime.commOutDateTime();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(heard(), QStringList({u"31"_qs, u"32"_qs}));
    EXPECT_EQ(realTime.measurementState(), 1);
    EXPECT_EQ(realTime.measurementWindow(), nullptr);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The next poll goes at its time and its point opens the window.
    next(10000);
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    const DataSet& data = *form->baseData();
    ASSERT_EQ(data.size(), 1);
    EXPECT_DOUBLE_EQ(time(data, 1), start + 10 * kSecond);
    EXPECT_TRUE(form->realTimer()->isActive());

    sim->noiseNext(1, garble);
    next(10000);
    EXPECT_EQ(data.size(), 1);
    EXPECT_TRUE(form->realTimer()->isActive()) << "the schedule goes on";
    next(10000);
    ASSERT_EQ(data.size(), 2);
    EXPECT_DOUBLE_EQ(time(data, 2), start + 30 * kSecond);
    EXPECT_TRUE(messages.shown.isEmpty());

    // Both answers of three polls garbled; the second answers stay readable.
    sim->noiseNext(6, garble);
    next(10000);
    next(10000);
    EXPECT_EQ(realTime.measurementState(), 1);
    EXPECT_TRUE(form->realTimer()->isActive());
    EXPECT_TRUE(messages.shown.isEmpty());
    messages.expect(MessageAnswer::Ok);
    messages.expect(MessageAnswer::No);
    next(10000);
    EXPECT_EQ(messages.shown, QStringList({catalogue().LANG_0123(), saveQuestion(*form)}));
    EXPECT_EQ(realTime.measurementState(), 0);
    EXPECT_EQ(data.size(), 2);
    expectOrdinary(*form);
    expectPanelIdle();
    EXPECT_TRUE(panel->isEnabled());
    heard();
    next(10000);
    EXPECT_TRUE(heard().isEmpty());
}

// A measurement ended while a poll is out drops the poll: the link stays
// answered, so the next update reads the status rather than waking the logger
// and searching its port, and no end of a busy state comes after the save
// question to raise the main window over it.
TEST_F(RealTimeTest, EndingWhileAPollIsOutLeavesTheLinkAnswered) {
    const struct {
        const char* how;
        std::function<void(DataWindow&)> end;
    } endings[] = {
        {"the window's end button", [](DataWindow& form) { form.realCommand()->click(); }},
        {"closing the window",
         [](DataWindow& form) {
             form.parentWidget()->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        // The panel's button does the same between polls; while one is out
        // the panel is disabled.
        {"the controller's end", [this](DataWindow&) { realTime.realEnd(); }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.how);
        startMeasurement(u"10秒"_qs);
        DataWindow* form = subWindow();
        ASSERT_NE(form, nullptr);
        const QString question = saveQuestion(*form);
        pass(10000);
        realTime.onRealTimerTimeout();
        ASSERT_TRUE(JobRunner::transport().isRunning()) << "a poll is out";
        const int busyEnds = endBusy;
        messages.shown.clear();
        messages.expect(MessageAnswer::No);
        e.end(*form);
        ASSERT_TRUE(waitIdle());

        EXPECT_EQ(realTime.measurementState(), 0);
        EXPECT_EQ(messages.shown, QStringList{question});
        EXPECT_EQ(endBusy, busyEnds) << "a stray end of a busy state";
        EXPECT_FALSE(JobRunner::unansweredSinceLastJob());
        EXPECT_FALSE(JobRunner::transport().isRunning());
        EXPECT_FALSE(port.isOpen());
        expectPanelIdle();
        EXPECT_TRUE(panel->isEnabled());

        heard();
        panel->tarvikInfoCommand->click();
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(heard(), statusReadLines()) << "the update read the status at once";
        EXPECT_TRUE(messages.shown.size() == 1);
    }
}

// ---- the start dialog -------------------------------------------------------

TEST_F(RealTimeTest, TheStartDialogOffersTenOfEitherUnitAndStartsWithTheEntryChosen) {
    const Catalogue& l = catalogue();
    {
        RealTimeStartDialog form(realTime, main.get());
        EXPECT_EQ(form.windowTitle(), l.LANG_0064());
        EXPECT_EQ(form.intervalFrame->title(), l.LANG_0084());
        EXPECT_EQ(form.messLabel->text(), l.LANG_0125());
        EXPECT_EQ(form.actionCommand[0]->text(), l.LANG_0103());
        EXPECT_EQ(form.actionCommand[1]->text(), l.LANG_Cancel());
        // Centred in the main window's work area.
        const QWidget* area = main->mdiArea()->viewport();
        const QPoint centre = area->mapToGlobal(area->rect().center());
        EXPECT_NEAR(form.pos().x() + form.width() / 2, centre.x(), 2);
        EXPECT_NEAR(form.pos().y() + form.height() / 2, centre.y(), 2);

        // Seconds from the model's shortest interval (2 s) to 59.
        EXPECT_TRUE(form.intervalUnitSecOption->isChecked());
        EXPECT_EQ(form.intervalCombo->count(), 58);
        EXPECT_EQ(form.intervalCombo->itemText(0), u"2秒");
        EXPECT_EQ(form.intervalCombo->currentText(), u"10秒");
        form.intervalCombo->setCurrentIndex(20);
        form.intervalUnitMinOption->click();
        EXPECT_EQ(form.intervalCombo->count(), 240);
        EXPECT_EQ(form.intervalCombo->currentText(), u"10分");
        form.intervalUnitSecOption->click();
        EXPECT_EQ(form.intervalCombo->currentText(), u"10秒");

        form.intervalCombo->setCurrentText(u"15秒"_qs);
        form.actionCommand[1]->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(realTime.measurementState(), 0);
    }
    RealTimeStartDialog form(realTime, main.get());
    form.intervalCombo->setCurrentText(u"15秒"_qs);
    form.actionCommand[0]->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(realTime.measurementState(), 1);
    EXPECT_EQ(realTime.intervalValue(), 15);
    EXPECT_DOUBLE_EQ(realTime.interval(), 15 * kSecond);
    ASSERT_TRUE(waitIdle());
    ASSERT_NE(subWindow(), nullptr);
    EXPECT_TRUE(subWindow()->mainControlPicture()->printed().size() > 0);
}

TEST_F(RealTimeTest, EnterInTheStartDialogStartsWithTheEntryChosen) {
    RealTimeStartDialog form(realTime, main.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.intervalCombo->setCurrentText(u"15秒"_qs);
    form.intervalCombo->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.intervalCombo, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(realTime.measurementState(), 1);
    EXPECT_EQ(realTime.intervalValue(), 15);
    ASSERT_TRUE(waitIdle());
}

// ---- end to end -------------------------------------------------------------

// From the panel's button through the dialog, at the shortest interval, the
// window's own timer giving the ticks, against a logger whose world runs a
// minute a second: every point holds what the logger served for it.
TEST_F(RealTimeTest, AShortRunAtTheShortestIntervalRecordsWhatTheLoggerServed) {
    sim->setSpeed(60);
    QTimer dialogWatch;
    dialogWatch.setInterval(5);
    int dialogs = 0;
    QObject::connect(&dialogWatch, &QTimer::timeout, [&] {
        auto* form = qobject_cast<RealTimeStartDialog*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) return;
        dialogWatch.stop();
        ++dialogs;
        form->intervalCombo->setCurrentIndex(0);
        form->actionCommand[0]->click();
    });
    dialogWatch.start();
    panel->realCommand->click();
    dialogWatch.stop();
    ASSERT_EQ(dialogs, 1);
    ASSERT_EQ(realTime.intervalValue(), 2);
    ASSERT_TRUE(waitIdle());
    DataWindow* form = subWindow();
    ASSERT_NE(form, nullptr);
    const DataSet& data = *form->baseData();
    start = time(data, 1);

    constexpr int kPoints = 6;
    QElapsedTimer wall;
    wall.start();
    while (data.size() < kPoints && wall.elapsed() < 10000) {
        if (form->realTimer()->isActive()) pass(2000);
        QElapsedTimer round;
        round.start();
        const int before = data.size();
        while (data.size() == before && round.elapsed() < 2000) QCoreApplication::processEvents();
    }
    ASSERT_EQ(data.size(), kPoints);

    // Each answer of the logger, in order: "31" then "32".
    QList<int> firsts;
    QList<int> seconds;
    for (const QByteArray& bytes : std::as_const(served)) {
        const QString text = QString::fromLatin1(bytes);
        if (text.startsWith(u"31 "_qs)) firsts.append(*RealTimeRead::parseHexValue(text, u"31"_qs));
        if (text.startsWith(u"32 "_qs))
            seconds.append(*RealTimeRead::parseHexValue(text, u"32"_qs));
    }
    ASSERT_GE(firsts.size(), kPoints);
    ASSERT_GE(seconds.size(), kPoints);
    RawReadings raw;
    for (int i = 0; i < kPoints; ++i) {
        raw.data1->addOneData(firsts[i]);
        raw.data2->addOneData(seconds[i]);
    }
    const auto expected = ApplicationStatus::workingStatus().model.allData(raw);
    ASSERT_EQ(expected->dataValueCount(), data.dataValueCount());
    bool changed = false;
    for (int i = 1; i <= kPoints; ++i) {
        EXPECT_DOUBLE_EQ(time(data, i), start + (i - 1) * (2 * kSecond)) << i;
        for (int c = 1; c <= data.dataValueCount(); ++c)
            EXPECT_EQ(Value(data, c, i), Value(*expected, c, i)) << i << " " << c;
        if (i > 1 && Value(data, 1, i) != Value(data, 1, 1)) changed = true;
    }
    // The logger's world moved on between the points.
    EXPECT_TRUE(changed);

    // The list page followed the run point by point.
    EXPECT_EQ(form->pointList()->rowCount(), kPoints);

    messages.expect(MessageAnswer::No);
    panel->realCommand->click();
    EXPECT_EQ(realTime.measurementState(), 0);
    expectOrdinary(*form);

    // Saved from the window and read back from the menu: the same points.
    Wiring::connectMainWindow(*main);
    main->hardCheckTimer()->stop();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"realtime.csv"_qs);
    fileDialogs.answers = QStringList{path};
    form->fileSaveCommand()->click();
    EXPECT_TRUE(data.fileSaveFlag);
    fileDialogs.answers = QStringList{path};
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    ASSERT_EQ(windows().size(), 2);
    const DataSet& read = *windows().last()->baseData();
    ASSERT_EQ(read.size(), kPoints);
    ASSERT_EQ(read.dataValueCount(), data.dataValueCount());
    for (int i = 1; i <= kPoints; ++i) {
        EXPECT_NEAR(time(read, i), time(data, i), kSecond / 2) << i;
        for (int c = 1; c <= data.dataValueCount(); ++c)
            EXPECT_EQ(Value(read, c, i), Value(data, c, i)) << i << " " << c;
    }
}

}  // namespace
