/*
 * Tests the logger panel as a live widget. Each test builds a LoggerPanel, wires it to a
 * RealTimeMeasurement and feeds it LoggerStatus values through ApplicationStatus, which redraws
 * the status picture before the next line runs. Checks read back what the picture printed (text,
 * colour, point size and twip position) and the enabled state, text and tooltips of the buttons.
 * Layout tests hand the panel to a QMdiArea to check heights in twips across collapse, expand,
 * minimise, maximise and close. Helpers tell labels from values by each item's x offset from the
 * picture's middle.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "app/SettingsDialog.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/LoggerStatus.h"
#include "link/StatusCopies.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

// Exact RGB colours of the printed items; the tests compare them for equality, so a near shade
// does not match.
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// The panel as a real widget, fed through the application-wide status and the
// redraw hook, as the status read feeds it.
class LoggerPanelTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        panel = std::make_unique<LoggerPanel>();
        Wiring::connectPanel(*panel, realTime);
        // Draws the panel once before any status is set, which is the state the first test reads.
        panel->updateTarvikInformation();
    }
    void TearDown() override {
        // The panel is destroyed before the platform teardown; the reset does nothing when a test
        // has already released or destroyed it.
        panel.reset();
        PlatformTest::TearDown();
    }

    // A stopped temperature/humidity logger with 2000 points of 10 s from
    // 2026/12/01 10:00:00, one-time mode, battery 3.1 V.
    static LoggerStatus stoppedStatus() {
        LoggerStatus s;
        // Model 3 prints as QM630-TH and has the alarm rows, unlike model 1 below.
        s.model.setModel(3);
        s.firmwareVersion = 1.02;
        s.operation = OperationState::Stopped;
        s.reservation = ReservationState::None;
        s.battery = BatteryState::Normal;
        s.recordingEnd = RecordingEnd::Normal;
        s.batteryVoltage = 3.1;
        s.loggerName = QStringLiteral("ROOM");
        s.nextRecordMode = RecordMode::OneTime;
        s.recordedMode = RecordMode::OneTime;
        s.loopCount = 0;
        s.interval = 10;
        s.intervalUnit = IntervalUnit::Seconds;
        // A serial date plus a serial time. With 2000 points of 10 s, the last point falls (2000 −
        // 1) × 10 = 19990 s = 5 h 33 min 10 s after 10:00:00, which gives the 15:33:10 end text
        // checked below.
        s.recordStart =
            DateTimeSerial::dateSerial(2026, 12, 1) + DateTimeSerial::timeSerial(10, 0, 0);
        s.memoryPointer = 2000;
        s.download = DownloadState::NotDownloaded;
        return s;
    }

    void show(const LoggerStatus& s) {
        // Marks a logger as connected before setting the status, because the tests read the
        // picture right after and expect the table rather than the single centred text.
        ApplicationStatus::loggerConnected = 1;
        ApplicationStatus::setCurrentStatus(s);
    }

    QStringList printedTexts() const {
        QStringList texts;
        // Texts in the order the picture printed them.
        for (const auto& t : panel->tarvikStatusPicture->printed()) texts << t.text;
        return texts;
    }
    // The printed item with this text.
    PictureBox::PrintedText itemWith(const QString& text) const {
        // Returns the first item with exactly this text. If none matches, it records a non-fatal
        // failure and returns a default item, so the test goes on with zero fields.
        for (const auto& t : panel->tarvikStatusPicture->printed())
            if (t.text == text) return t;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }
    // Labels of the table, top to bottom.
    QStringList labelTexts() const {
        QStringList labels;
        // Labels are right-aligned to end at middle − 400 twips and values start at middle − 200,
        // so every item that starts left of middle − 400 counts as a label.
        const double middle = panel->tarvikStatusPicture->scaleWidth() / 2;
        for (const auto& t : panel->tarvikStatusPicture->printed())
            if (t.x < middle - 400) labels << t.text;
        return labels;
    }

    RealTimeMeasurement realTime;
    std::unique_ptr<LoggerPanel> panel;
    // The catalogue the expected texts come from, in the language the panel uses.
    const Catalogue& l = catalogue();
};

TEST_F(LoggerPanelTest, WithoutLoggerShowsNotConnectedCentredAndNothingUsable) {
    const QStringList printed = printedTexts();
    // With no status shown, the picture holds this one text and nothing else.
    ASSERT_EQ(printed, QStringList{l.LANG_0116()});
    const PictureBox* pic = panel->tarvikStatusPicture;
    const auto item = itemWith(l.LANG_0116());
    EXPECT_EQ(item.color, kBlack);
    EXPECT_EQ(item.pointSize, 10);
    // The centre of the text lies within one twip of the picture's centre on each axis.
    EXPECT_NEAR(item.x + pic->textWidth(item.text) / 2, pic->scaleWidth() / 2, 1);
    EXPECT_NEAR(item.y + pic->textHeight() / 2, pic->scaleHeight() / 2, 1);

    // Every action button is disabled; the object name says which one failed.
    for (QPushButton* b : {panel->logCommand[0], panel->logCommand[1], panel->tarvikInfoCommand,
                           panel->realCommand, panel->settingCommand})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(panel->logCommand[0]->text(), l.LANG_0082());
    EXPECT_EQ(panel->logCommand[1]->text(), l.LANG_0042());
    EXPECT_EQ(panel->realCommand->text(), l.LANG_0103());
    // The settings row starts collapsed.
    EXPECT_TRUE(panel->settingCollapsed());
}

TEST_F(LoggerPanelTest, TableRowsSitAroundTheMiddleWithTheirGaps) {
    show(stoppedStatus());
    const PictureBox* pic = panel->tarvikStatusPicture;
    const double middle = pic->scaleWidth() / 2;
    const double line = pic->textHeight();

    const auto name = itemWith(l.INFOMATION_NAME());
    const auto model = itemWith(QStringLiteral("QM630-TH"));
    EXPECT_EQ(name.y, 0);
    // The name label ends exactly at the label edge, and its value starts at middle − 200 on the
    // same row.
    EXPECT_NEAR(name.x + pic->textWidth(name.text), middle - 400, 1e-6);
    EXPECT_EQ(model.x, middle - 200);
    EXPECT_EQ(model.y, name.y);

    // No gap between model and version; a gap of 100 twips after the version.
    EXPECT_DOUBLE_EQ(itemWith(l.INFOMATION_VERSION()).y, line);
    EXPECT_DOUBLE_EQ(itemWith(l.INFOMATION_VOLTAGE_OF_BATTERY()).y, 2 * line + 100);
    // A second 100-twip gap, after the battery row, puts the operation state at 3 × line + 200.
    EXPECT_DOUBLE_EQ(itemWith(l.INFOMATION_STATE_OF_OPERATION()).y, 3 * line + 200);
    // Every item is 10 pt and every label is black; values of a normal stopped logger are black
    // too.
    for (const auto& t : pic->printed()) {
        EXPECT_EQ(t.pointSize, 10);
        if (t.x < middle - 400) {
            EXPECT_EQ(t.color, kBlack) << t.text.toStdString();
        }
    }
    EXPECT_EQ(itemWith(QStringLiteral("v1.02")).color, kBlack);
    EXPECT_EQ(itemWith(QStringLiteral("3.1V")).color, kBlack);
    EXPECT_EQ(itemWith(l.Lang_REC_STOP()).color, kBlack);

    // The twelve labels of model 3 with a one-time record, from the name down to the end date.
    EXPECT_EQ(labelTexts(),
              (QStringList{l.INFOMATION_NAME(), l.INFOMATION_VERSION(),
                           l.INFOMATION_VOLTAGE_OF_BATTERY(), l.INFOMATION_STATE_OF_OPERATION(),
                           l.INFOMATION_RECOGNITION_NAME(), l.INFOMATION_ALARM_UPPER_BOUND(),
                           l.INFOMATION_ALARM_LOWER_BOUND(), l.INFOMATION_REC_MODE_NOW_SETTING(),
                           l.INFOMATION_REC_INTERVAL(), l.INFOMATION_REC_POINT(),
                           l.INFOMATION_REC_START_DATE(), l.INFOMATION_REC_END_DATE()}));
    // The end date worked out at stoppedStatus.
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("2026/12/01 15:33:10")));
}

TEST_F(LoggerPanelTest, LoggerWithoutRecordEndsAfterTheStartDate) {
    LoggerStatus s = stoppedStatus();
    // Without a record start, the table stops at the start-date row, whose value is LANG_0085, and
    // the interval, point and end rows are not drawn.
    s.recordStart.reset();
    show(s);
    const QStringList labels = labelTexts();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.last(), l.INFOMATION_REC_START_DATE());
    EXPECT_FALSE(labels.contains(l.INFOMATION_REC_INTERVAL()));
    EXPECT_FALSE(labels.contains(l.INFOMATION_REC_POINT()));
    EXPECT_FALSE(labels.contains(l.INFOMATION_REC_END_DATE()));
    EXPECT_EQ(printedTexts().last(), l.LANG_0085());
}

TEST_F(LoggerPanelTest, TheUnitChosenInTheSettingsDialogIsDrawnAtOnce) {
    // Mode 0 first, so the upper bound prints as 30 with LANG_0015 before any dialog opens.
    ASSERT_TRUE(ApplicationStatus::saveTempMode(0));
    LoggerStatus s = stoppedStatus();
    s.upperAlarm = AlarmSwitch::On;
    s.upperAlarmCelsius = 30.0;
    show(s);
    ASSERT_TRUE(printedTexts().contains(u"30"_qs + l.LANG_0015()));

    const struct {
        int option;
        QString shown;
    } choices[] = {{1, u"86"_qs + l.LANG_0010()}, {0, u"30"_qs + l.LANG_0015()}};
    for (const auto& c : choices) {
        // A fresh dialog each round. Clicking OK alone must redraw the panel, since show is not
        // called again.
        SettingsDialog dialog;
        dialog.tempModeOption[c.option]->click();
        dialog.okCommand->click();
        EXPECT_TRUE(printedTexts().contains(c.shown)) << c.option;
    }
}

TEST_F(LoggerPanelTest, WrappedLoopRecordShowsLoopCountAndFirstRecord) {
    LoggerStatus s = stoppedStatus();
    s.recordedMode = RecordMode::Loop;
    s.loopCount = 1;
    // Loop count 1 with the pointer at 100 means the memory has wrapped. The table then adds the
    // loop and head-date rows between the start and end dates.
    s.memoryPointer = 100;
    show(s);
    const QStringList labels = labelTexts();
    const qsizetype start = labels.indexOf(l.INFOMATION_REC_START_DATE());
    ASSERT_GE(start, 0);
    EXPECT_EQ(labels.mid(start),
              (QStringList{l.INFOMATION_REC_START_DATE(), l.INFOMATION_LOOP(),
                           l.INFOMATION_REC_HEAD_DATE(), l.INFOMATION_REC_END_DATE()}));
    // A wrapped loop reports the full 15000 points, not the pointer's 100.
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("15000") + l.Lang_POINT()));
    // The loop count with LANG_0076.
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("1") + l.LANG_0076()));
    // Gap after the start date.
    EXPECT_DOUBLE_EQ(
        itemWith(l.INFOMATION_LOOP()).y,
        itemWith(l.INFOMATION_REC_START_DATE()).y + panel->tarvikStatusPicture->textHeight() + 100);
    // Slot 101 is the oldest point: start + 10 s × (101 + 15000 − 1 − 15000) ...
    EXPECT_TRUE(printedTexts().contains(s.firstPointTimeText()));
    EXPECT_TRUE(printedTexts().contains(s.lastPointTimeText()));
}

TEST_F(LoggerPanelTest, ReservationShowsItsIntervalAndStartInGreenAndNothingBelow) {
    LoggerStatus s = stoppedStatus();
    // A registered reservation of 5 minutes, with its own start apart from the record's.
    s.reservation = ReservationState::Registered;
    s.reservedInterval = 5;
    s.reservedIntervalUnit = IntervalUnit::Minutes;
    s.reservedStart =
        DateTimeSerial::dateSerial(1999, 12, 24) + DateTimeSerial::timeSerial(8, 30, 0);
    show(s);
    const QStringList labels = labelTexts();
    ASSERT_GE(labels.size(), 2);
    // The last two labels are the reservation rows, and the reserved start text is the last item
    // printed.
    EXPECT_EQ(labels.mid(labels.size() - 2), (QStringList{l.INFOMATION_RESERVATION_INTERVAL(),
                                                          l.INFOMATION_RESERVATION_START_DATE()}));
    EXPECT_EQ(printedTexts().last(), s.reservedStartText());
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("5") + l.Lang_MINUTE()));
    // The operation state is drawn green while a reservation is registered.
    EXPECT_EQ(itemWith(l.Lang_RESERVING()).color, kGreen);

    // While reserved, only logCommand[1], now LANG_0118, and the information button are usable.
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_TRUE(panel->logCommand[1]->isEnabled());
    EXPECT_EQ(panel->logCommand[1]->text(), l.LANG_0118());
    EXPECT_FALSE(panel->realCommand->isEnabled());
    EXPECT_FALSE(panel->settingCommand->isEnabled());
    EXPECT_TRUE(panel->tarvikInfoCommand->isEnabled());
}

TEST_F(LoggerPanelTest, ModelWithoutAlarmsGoesFromNameToRecordModeAfterTheGap) {
    LoggerStatus s = stoppedStatus();
    s.model.setModel(1);  // a voltage logger
    show(s);
    const QStringList labels = labelTexts();
    EXPECT_FALSE(labels.contains(l.INFOMATION_ALARM_UPPER_BOUND()));
    EXPECT_FALSE(labels.contains(l.INFOMATION_ALARM_LOWER_BOUND()));
    const qsizetype name = labels.indexOf(l.INFOMATION_RECOGNITION_NAME());
    ASSERT_GE(name, 0);
    EXPECT_EQ(labels.value(name + 1), l.INFOMATION_REC_MODE_NOW_SETTING());
    // Without alarm rows, the record-mode row follows the recognition name after one line and the
    // 100-twip gap.
    EXPECT_DOUBLE_EQ(itemWith(l.INFOMATION_REC_MODE_NOW_SETTING()).y,
                     itemWith(l.INFOMATION_RECOGNITION_NAME()).y +
                         panel->tarvikStatusPicture->textHeight() + 100);
}

TEST_F(LoggerPanelTest, LowBatteryAsksForANewBatteryInRed) {
    struct Case {
        BatteryState state;
        double volts;
        bool replace;
    };
    // At 2.5 V normal, and with the low flag at 3.0 V, the panel asks for a new battery. At 2.6 V
    // and 3.2 V normal it shows the voltage, so the voltage threshold lies between 2.5 and 2.6.
    for (const Case& c :
         {Case{BatteryState::Normal, 2.5, true}, Case{BatteryState::Normal, 2.6, false},
          Case{BatteryState::Low, 3.0, true}, Case{BatteryState::Normal, 3.2, false}}) {
        LoggerStatus s = stoppedStatus();
        s.battery = c.state;
        s.batteryVoltage = c.volts;
        show(s);
        // The item printed right after the battery label is that row's value.
        const QString value =
            printedTexts().value(printedTexts().indexOf(l.INFOMATION_VOLTAGE_OF_BATTERY()) + 1);
        if (c.replace) {
            EXPECT_EQ(value, l.LANG_0108()) << c.volts;
            EXPECT_EQ(itemWith(l.LANG_0108()).color, kRed);
        } else {
            EXPECT_EQ(value, s.batteryVoltageText()) << c.volts;
        }
    }
}

TEST_F(LoggerPanelTest, RecordEndedByBatteryFailureAddsARedLineAtTheValueColumn) {
    LoggerStatus s = stoppedStatus();
    s.recordingEnd = RecordingEnd::BatteryFailure;
    show(s);
    const auto line = itemWith(l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE());
    EXPECT_EQ(printedTexts().last(), l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE());
    EXPECT_EQ(line.color, kRed);
    // The extra line starts in the value column, middle − 200, one line below the end-date row
    // with no gap.
    EXPECT_EQ(line.x, panel->tarvikStatusPicture->scaleWidth() / 2 - 200);
    EXPECT_DOUBLE_EQ(
        line.y, itemWith(l.INFOMATION_REC_END_DATE()).y + panel->tarvikStatusPicture->textHeight());
}

TEST_F(LoggerPanelTest, LongestTableFitsThePictureAndTheRowsFitThePanel) {
    // Alarms, a wrapped loop record and a record ended by a battery failure:
    // every row the table can have outside a reservation.
    QMdiArea area;
    area.resize(1200, 900);
    // The area's subwindow becomes the panel's Qt parent. The pointer goes back into panel so the
    // helpers can read it, and the reset at the end deletes the panel before the local area's
    // destructor would delete it a second time.
    auto* owned = panel.release();
    area.addSubWindow(owned);
    area.show();
    // showPanel sizes the subwindow to the panel's form height.
    owned->showPanel();
    panel.reset(owned);
    LoggerStatus s = stoppedStatus();
    s.recordedMode = RecordMode::Loop;
    // Loop count 2 with the pointer at 100 is a wrapped loop, as in the wrapped-loop test.
    s.loopCount = 2;
    s.memoryPointer = 100;
    s.recordingEnd = RecordingEnd::BatteryFailure;
    show(s);

    const PictureBox* pic = panel->tarvikStatusPicture;
    // Fourteen label and value pairs plus the single battery-failure line.
    ASSERT_EQ(printedTexts().size(), 2 * 14 + 1);
    const auto last = pic->printed().last();
    EXPECT_EQ(last.text, l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE());
    // The lowest line ends inside the picture's scaled height.
    EXPECT_LE(last.y + pic->textHeight(), pic->scaleHeight());

    // Collapsed, the settings button stays inside the panel; expanded, the
    // settings row does.
    ASSERT_TRUE(panel->settingCollapsed());
    // geometry().bottom() is inclusive, so it must be at most height − 1 to stay inside.
    EXPECT_LE(panel->settingCommand->geometry().bottom(), panel->height() - 1);
    panel->settingCommand->click();
    ASSERT_FALSE(panel->settingCollapsed());
    EXPECT_LE(panel->settingFrame->geometry().bottom(), panel->height() - 1);
    panel.reset();
}

TEST_F(LoggerPanelTest, ButtonsFollowTheLoggerState) {
    LoggerStatus s = stoppedStatus();
    show(s);
    // A stopped logger enables the record, stop, real-time and settings buttons.
    EXPECT_TRUE(panel->logCommand[0]->isEnabled());
    EXPECT_TRUE(panel->logCommand[1]->isEnabled());
    EXPECT_EQ(panel->logCommand[1]->text(), l.LANG_0042());
    EXPECT_TRUE(panel->realCommand->isEnabled());
    EXPECT_EQ(panel->realCommand->text(), l.LANG_0103());
    EXPECT_TRUE(panel->settingCommand->isEnabled());

    // Recording and paused behave alike: only logCommand[1], now LANG_0080, stays usable among the
    // record and settings buttons, and the state is drawn red.
    for (OperationState operation : {OperationState::Recording, OperationState::Paused}) {
        s.operation = operation;
        show(s);
        EXPECT_FALSE(panel->logCommand[0]->isEnabled());
        EXPECT_EQ(panel->logCommand[1]->text(), l.LANG_0080());
        EXPECT_TRUE(panel->logCommand[1]->isEnabled());
        EXPECT_FALSE(panel->realCommand->isEnabled());
        EXPECT_FALSE(panel->settingCommand->isEnabled());
        EXPECT_EQ(itemWith(s.operationText()).color, kRed);
    }

    // An unknown state leaves the buttons as they were.
    s.operation.reset();
    show(s);
    EXPECT_EQ(panel->logCommand[1]->text(), l.LANG_0080());
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
}

TEST_F(LoggerPanelTest, RealTimeMeasurementReplacesTheTable) {
    // The query reporting 1 makes the panel show a running measurement. The table gives way to
    // LANG_0065 in red, and only the real-time button, now LANG_0105, stays enabled.
    ApplicationStatus::setRealTimeStatusQuery([] { return 1; });
    show(stoppedStatus());
    EXPECT_EQ(printedTexts(), QStringList{l.LANG_0065()});
    EXPECT_EQ(itemWith(l.LANG_0065()).color, kRed);
    EXPECT_TRUE(panel->realCommand->isEnabled());
    EXPECT_EQ(panel->realCommand->text(), l.LANG_0105());
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_FALSE(panel->logCommand[1]->isEnabled());
    EXPECT_FALSE(panel->tarvikInfoCommand->isEnabled());
    EXPECT_FALSE(panel->settingCommand->isEnabled());
}

TEST_F(LoggerPanelTest, SettingsRowCollapsesAndExpandsWithItsHeights) {
    show(stoppedStatus());
    ASSERT_TRUE(panel->settingCollapsed());
    // Collapsed, the form is 5310 twips high; expanded, it is 6135, which is 825 twips more, and
    // the settings frame is shown.
    EXPECT_EQ(panel->formHeightPixels(), Twips::toPixelsY(5310));
    EXPECT_FALSE(panel->settingFrame->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->settingCommand->text(), l.LANG_0008());

    panel->settingCommand->click();
    EXPECT_FALSE(panel->settingCollapsed());
    EXPECT_EQ(panel->formHeightPixels(), Twips::toPixelsY(6135));
    EXPECT_TRUE(panel->settingFrame->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->settingCommand->text(), l.LANG_0006());

    // Kept across a refresh of a stopped logger, collapsed by recording.
    LoggerStatus s = stoppedStatus();
    show(s);
    EXPECT_FALSE(panel->settingCollapsed());
    s.operation = OperationState::Recording;
    show(s);
    EXPECT_TRUE(panel->settingCollapsed());
    EXPECT_EQ(panel->formHeightPixels(), Twips::toPixelsY(5310));
}

TEST_F(LoggerPanelTest, ClosingInTheMainWindowHidesThePanelWithItsState) {
    QMdiArea area;
    // Released without being taken back: from here the area's subwindow owns the panel, and the
    // fixture's reset finds null.
    auto* owned = panel.release();
    QMdiSubWindow* sub = area.addSubWindow(owned);
    area.show();
    owned->showPanel();
    show(stoppedStatus());
    owned->settingCommand->click();
    ASSERT_FALSE(owned->settingCollapsed());
    EXPECT_EQ(owned->formHeightPixels(), Twips::toPixelsY(6135));
    // The subwindow takes the form height as its own.
    EXPECT_EQ(sub->height(), Twips::toPixelsY(6135));

    // close() returns false: the close is refused, and the panel only hides while staying in the
    // area's list.
    EXPECT_FALSE(sub->close());
    EXPECT_FALSE(sub->isVisible());
    EXPECT_TRUE(area.subWindowList().contains(sub));

    owned->showPanel();
    EXPECT_TRUE(sub->isVisible());
    // The expanded row and the drawn table survive the hide and the reshow.
    EXPECT_FALSE(owned->settingCollapsed());
    EXPECT_TRUE(owned->tarvikStatusPicture->printed().size() > 1);
}

TEST_F(LoggerPanelTest, RowChangedWhileMinimisedOrMaximisedFitsWhenRestored) {
    QMdiArea area;
    area.resize(1200, 900);
    auto* owned = panel.release();
    QMdiSubWindow* sub = area.addSubWindow(owned);
    area.show();
    owned->showPanel();
    panel.reset(owned);
    LoggerStatus s = stoppedStatus();
    show(s);
    panel->settingCommand->click();
    ASSERT_FALSE(panel->settingCollapsed());
    // chrome is the subwindow's height beyond the panel; the later checks expect it to stay the
    // same across the state changes.
    const int chrome = sub->height() - panel->height();

    // The row collapses while minimised, so restoring must size the subwindow to the collapsed
    // 5310 twips rather than the expanded height it had.
    sub->showMinimized();
    QCoreApplication::processEvents();
    s.operation = OperationState::Recording;  // recording collapses the row
    show(s);
    ASSERT_TRUE(panel->settingCollapsed());
    sub->showNormal();
    QCoreApplication::processEvents();

    EXPECT_EQ(sub->height(), Twips::toPixelsY(5310));
    EXPECT_EQ(panel->height(), sub->height() - chrome);
    EXPECT_LE(panel->settingCommand->geometry().bottom(), panel->height() - 1);

    // Expanded inside a maximised child window: the panel grows at once.
    s.operation = OperationState::Stopped;
    show(s);
    // Maximised, an expand must grow the panel at once, and the normal size it returns to must be
    // the expanded height.
    sub->showMaximized();
    QCoreApplication::processEvents();
    panel->settingCommand->click();
    ASSERT_FALSE(panel->settingCollapsed());
    EXPECT_EQ(panel->height(), Twips::toPixelsY(6135) - chrome);
    EXPECT_EQ(sub->height(), Twips::toPixelsY(6135));
    sub->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(sub->height(), Twips::toPixelsY(6135));
    EXPECT_EQ(panel->height(), sub->height() - chrome);
    EXPECT_LE(panel->settingFrame->geometry().bottom(), panel->height() - 1);
    panel.reset();
}

TEST_F(LoggerPanelTest, TheSmallButtonsSayWhatTheyDo) {
    // The collapsed tooltip is read first, because once the row is expanded the same button holds
    // the other tip.
    panel->setSettingCollapsed(true);
    const QString collapsedTip = panel->settingCommand->toolTip();
    panel->setSettingCollapsed(false);
    const struct {
        QString shown;
        QString tip;
    } table[] = {{panel->tarvikInfoCommand->toolTip(), l.LANG_0154()},
                 {collapsedTip, l.LANG_0155()},
                 {panel->settingCommand->toolTip(), l.LANG_0156()}};
    for (const auto& t : table) {
        // Each tip is checked to be non-empty, so two blanks cannot pass as equal.
        EXPECT_FALSE(t.tip.isEmpty());
        EXPECT_EQ(t.shown, t.tip);
    }
}

TEST_F(LoggerPanelTest, CaptionsComeFromTheCatalogue) {
    EXPECT_EQ(panel->windowTitle(), l.LANG_0020());
    EXPECT_EQ(panel->tarvikStatusFrame->title(), l.LANG_0019());
    EXPECT_EQ(panel->tarvikInfoCommand->text(), l.LANG_0086());
    EXPECT_EQ(panel->logFrame->title(), l.LANG_0067());
    EXPECT_EQ(panel->realFrame->title(), l.LANG_0062());
    EXPECT_EQ(panel->clockSetCommand->text(), l.LANG_0091());
    EXPECT_EQ(panel->recoNameSetCommand->text(), l.LANG_0111());
    EXPECT_EQ(panel->recModeSetCommand->text(), l.LANG_0078());
    // The tarvik image is shown and the dovra image is hidden.
    EXPECT_TRUE(panel->tarvikImage->isVisibleTo(panel.get()));
    EXPECT_FALSE(panel->dovraImage->isVisibleTo(panel.get()));
    // The three setting buttons in one row.
    EXPECT_EQ(panel->clockSetCommand->y(), panel->recoNameSetCommand->y());
    EXPECT_EQ(panel->recoNameSetCommand->y(), panel->recModeSetCommand->y());
    // The buttons stand 2040 twips apart, at 600, 2640 and 4680, and 160 twips from the frame's
    // top.
    EXPECT_EQ(panel->clockSetCommand->x(), Twips::toPixelsX(600));
    EXPECT_EQ(panel->recoNameSetCommand->x(), Twips::toPixelsX(2640));
    EXPECT_EQ(panel->recModeSetCommand->x(), Twips::toPixelsX(4680));
    EXPECT_EQ(panel->clockSetCommand->y(), Twips::toPixelsY(160));
}

}  // namespace
