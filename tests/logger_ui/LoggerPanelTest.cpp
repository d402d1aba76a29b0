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
#include "core/Twips.h"
#include "data/LoggerStatus.h"
#include "link/StatusCopies.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "support/TestPlatform.h"

namespace {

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
        Wiring::ConnectPanel(*panel, realTime);
        panel->UpdateTarvikInfomation();
    }
    void TearDown() override {
        panel.reset();
        PlatformTest::TearDown();
    }

    // A stopped temperature/humidity logger with 2000 points of 10 s from
    // 2026/12/01 10:00:00, one-time mode, battery 3.1 V.
    static LoggerStatus Stopped() {
        LoggerStatus s;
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
        s.recordStart =
            DateTimeSerial::DateSerial(2026, 12, 1) + DateTimeSerial::TimeSerial(10, 0, 0);
        s.memoryPointer = 2000;
        s.download = DownloadState::NotDownloaded;
        return s;
    }

    void Show(const LoggerStatus& s) {
        ApplicationStatus::LoggerConnected = 1;
        ApplicationStatus::SetCurrentStatus(s);
    }

    QStringList Printed() const {
        QStringList texts;
        for (const auto& t : panel->TarvikStatusPicture->printed()) texts << t.text;
        return texts;
    }
    // The printed item with this text.
    PictureBox::PrintedText Item(const QString& text) const {
        for (const auto& t : panel->TarvikStatusPicture->printed())
            if (t.text == text) return t;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }
    // Labels of the table, top to bottom.
    QStringList Labels() const {
        QStringList labels;
        const double middle = panel->TarvikStatusPicture->ScaleWidth() / 2;
        for (const auto& t : panel->TarvikStatusPicture->printed())
            if (t.x < middle - 400) labels << t.text;
        return labels;
    }

    RealTimeMeasurement realTime;
    std::unique_ptr<LoggerPanel> panel;
    const Catalogue& l = Langage();
};

TEST_F(LoggerPanelTest, WithoutLoggerShowsNotConnectedCentredAndNothingUsable) {
    const QStringList printed = Printed();
    ASSERT_EQ(printed, QStringList{l.LANG_0116()});
    const PictureBox* pic = panel->TarvikStatusPicture;
    const auto item = Item(l.LANG_0116());
    EXPECT_EQ(item.color, kBlack);
    EXPECT_EQ(item.pointSize, 10);
    EXPECT_NEAR(item.x + pic->TextWidth(item.text) / 2, pic->ScaleWidth() / 2, 1);
    EXPECT_NEAR(item.y + pic->TextHeight() / 2, pic->ScaleHeight() / 2, 1);

    for (QPushButton* b : {panel->LogCommand[0], panel->LogCommand[1], panel->TarvikInfoCommand,
                           panel->RealCommand, panel->SettingCommand})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(panel->LogCommand[0]->text(), l.LANG_0082());
    EXPECT_EQ(panel->LogCommand[1]->text(), l.LANG_0042());
    EXPECT_EQ(panel->RealCommand->text(), l.LANG_0103());
    EXPECT_TRUE(panel->SettingCollapsed());
}

TEST_F(LoggerPanelTest, TableRowsSitAroundTheMiddleWithTheirGaps) {
    Show(Stopped());
    const PictureBox* pic = panel->TarvikStatusPicture;
    const double middle = pic->ScaleWidth() / 2;
    const double line = pic->TextHeight();

    const auto name = Item(l.INFOMATION_NAME());
    const auto model = Item(QStringLiteral("QM630-TH"));
    EXPECT_EQ(name.y, 0);
    EXPECT_NEAR(name.x + pic->TextWidth(name.text), middle - 400, 1e-6);
    EXPECT_EQ(model.x, middle - 200);
    EXPECT_EQ(model.y, name.y);

    // No gap between model and version; a gap of 100 twips after the version.
    EXPECT_DOUBLE_EQ(Item(l.INFOMATION_VERSION()).y, line);
    EXPECT_DOUBLE_EQ(Item(l.INFOMATION_VOLTAGE_OF_BATTERY()).y, 2 * line + 100);
    EXPECT_DOUBLE_EQ(Item(l.INFOMATION_STATE_OF_OPERATION()).y, 3 * line + 200);
    for (const auto& t : pic->printed()) {
        EXPECT_EQ(t.pointSize, 10);
        if (t.x < middle - 400) {
            EXPECT_EQ(t.color, kBlack) << t.text.toStdString();
        }
    }
    EXPECT_EQ(Item(QStringLiteral("v1.02")).color, kBlack);
    EXPECT_EQ(Item(QStringLiteral("3.1V")).color, kBlack);
    EXPECT_EQ(Item(l.Lang_REC_STOP()).color, kBlack);

    EXPECT_EQ(Labels(),
              (QStringList{l.INFOMATION_NAME(), l.INFOMATION_VERSION(),
                           l.INFOMATION_VOLTAGE_OF_BATTERY(), l.INFOMATION_STATE_OF_OPERATION(),
                           l.INFOMATION_RECOGNITION_NAME(), l.INFOMATION_ALARM_UPPER_BOUND(),
                           l.INFOMATION_ALARM_LOWER_BOUND(), l.INFOMATION_REC_MODE_NOW_SETTING(),
                           l.INFOMATION_REC_INTERVAL(), l.INFOMATION_REC_POINT(),
                           l.INFOMATION_REC_START_DATE(), l.INFOMATION_REC_END_DATE()}));
    EXPECT_TRUE(Printed().contains(QStringLiteral("2026/12/01 15:33:10")));
}

TEST_F(LoggerPanelTest, LoggerWithoutRecordEndsAfterTheStartDate) {
    LoggerStatus s = Stopped();
    s.recordStart.reset();
    Show(s);
    const QStringList labels = Labels();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.last(), l.INFOMATION_REC_START_DATE());
    EXPECT_FALSE(labels.contains(l.INFOMATION_REC_INTERVAL()));
    EXPECT_FALSE(labels.contains(l.INFOMATION_REC_POINT()));
    EXPECT_FALSE(labels.contains(l.INFOMATION_REC_END_DATE()));
    EXPECT_EQ(Printed().last(), l.LANG_0085());
}

TEST_F(LoggerPanelTest, TheUnitChosenInTheSettingsDialogIsDrawnAtOnce) {
    ASSERT_TRUE(ApplicationStatus::SaveTempMode(0));
    LoggerStatus s = Stopped();
    s.upperAlarm = AlarmSwitch::On;
    s.upperAlarmCelsius = 30.0;
    Show(s);
    ASSERT_TRUE(Printed().contains(u"30"_qs + l.LANG_0015()));

    const struct {
        int option;
        QString shown;
    } choices[] = {{1, u"86"_qs + l.LANG_0010()}, {0, u"30"_qs + l.LANG_0015()}};
    for (const auto& c : choices) {
        SettingsDialog dialog;
        dialog.TempModeOption[c.option]->click();
        dialog.OKCommand->click();
        EXPECT_TRUE(Printed().contains(c.shown)) << c.option;
    }
}

TEST_F(LoggerPanelTest, WrappedLoopRecordShowsLoopCountAndFirstRecord) {
    LoggerStatus s = Stopped();
    s.recordedMode = RecordMode::Loop;
    s.loopCount = 1;
    s.memoryPointer = 100;
    Show(s);
    const QStringList labels = Labels();
    const qsizetype start = labels.indexOf(l.INFOMATION_REC_START_DATE());
    ASSERT_GE(start, 0);
    EXPECT_EQ(labels.mid(start),
              (QStringList{l.INFOMATION_REC_START_DATE(), l.INFOMATION_LOOP(),
                           l.INFOMATION_REC_HEAD_DATE(), l.INFOMATION_REC_END_DATE()}));
    EXPECT_TRUE(Printed().contains(QStringLiteral("15000") + l.Lang_POINT()));
    EXPECT_TRUE(Printed().contains(QStringLiteral("1") + l.LANG_0076()));
    // Gap after the start date.
    EXPECT_DOUBLE_EQ(
        Item(l.INFOMATION_LOOP()).y,
        Item(l.INFOMATION_REC_START_DATE()).y + panel->TarvikStatusPicture->TextHeight() + 100);
    // Slot 101 is the oldest point: start + 10 s × (101 + 15000 − 1 − 15000) ...
    EXPECT_TRUE(Printed().contains(s.INFOMATION_REC_DATA_HEAD_DATE()));
    EXPECT_TRUE(Printed().contains(s.INFOMATION_REC_DATA_END_DATE()));
}

TEST_F(LoggerPanelTest, ReservationShowsItsIntervalAndStartInGreenAndNothingBelow) {
    LoggerStatus s = Stopped();
    s.reservation = ReservationState::Registered;
    s.reservedInterval = 5;
    s.reservedIntervalUnit = IntervalUnit::Minutes;
    s.reservedStart =
        DateTimeSerial::DateSerial(1999, 12, 24) + DateTimeSerial::TimeSerial(8, 30, 0);
    Show(s);
    const QStringList labels = Labels();
    ASSERT_GE(labels.size(), 2);
    EXPECT_EQ(labels.mid(labels.size() - 2), (QStringList{l.INFOMATION_RESERVATION_INTERVAL(),
                                                          l.INFOMATION_RESERVATION_START_DATE()}));
    EXPECT_EQ(Printed().last(), s.INFOMATION_RESERVATION_START_DATE());
    EXPECT_TRUE(Printed().contains(QStringLiteral("5") + l.Lang_MINUTE()));
    EXPECT_EQ(Item(l.Lang_RESERVING()).color, kGreen);

    EXPECT_FALSE(panel->LogCommand[0]->isEnabled());
    EXPECT_TRUE(panel->LogCommand[1]->isEnabled());
    EXPECT_EQ(panel->LogCommand[1]->text(), l.LANG_0118());
    EXPECT_FALSE(panel->RealCommand->isEnabled());
    EXPECT_FALSE(panel->SettingCommand->isEnabled());
    EXPECT_TRUE(panel->TarvikInfoCommand->isEnabled());
}

TEST_F(LoggerPanelTest, ModelWithoutAlarmsGoesFromNameToRecordModeAfterTheGap) {
    LoggerStatus s = Stopped();
    s.model.setModel(1);  // a voltage logger
    Show(s);
    const QStringList labels = Labels();
    EXPECT_FALSE(labels.contains(l.INFOMATION_ALARM_UPPER_BOUND()));
    EXPECT_FALSE(labels.contains(l.INFOMATION_ALARM_LOWER_BOUND()));
    const qsizetype name = labels.indexOf(l.INFOMATION_RECOGNITION_NAME());
    ASSERT_GE(name, 0);
    EXPECT_EQ(labels.value(name + 1), l.INFOMATION_REC_MODE_NOW_SETTING());
    EXPECT_DOUBLE_EQ(
        Item(l.INFOMATION_REC_MODE_NOW_SETTING()).y,
        Item(l.INFOMATION_RECOGNITION_NAME()).y + panel->TarvikStatusPicture->TextHeight() + 100);
}

TEST_F(LoggerPanelTest, LowBatteryAsksForANewBatteryInRed) {
    struct Case {
        BatteryState state;
        double volts;
        bool replace;
    };
    for (const Case& c :
         {Case{BatteryState::Normal, 2.5, true}, Case{BatteryState::Normal, 2.6, false},
          Case{BatteryState::Low, 3.0, true}, Case{BatteryState::Normal, 3.2, false}}) {
        LoggerStatus s = Stopped();
        s.battery = c.state;
        s.batteryVoltage = c.volts;
        Show(s);
        const QString value =
            Printed().value(Printed().indexOf(l.INFOMATION_VOLTAGE_OF_BATTERY()) + 1);
        if (c.replace) {
            EXPECT_EQ(value, l.LANG_0108()) << c.volts;
            EXPECT_EQ(Item(l.LANG_0108()).color, kRed);
        } else {
            EXPECT_EQ(value, s.INFOMATION_VOLTAGE_OF_BATTERY()) << c.volts;
        }
    }
}

TEST_F(LoggerPanelTest, RecordEndedByBatteryFailureAddsARedLineAtTheValueColumn) {
    LoggerStatus s = Stopped();
    s.recordingEnd = RecordingEnd::BatteryFailure;
    Show(s);
    const auto line = Item(l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE());
    EXPECT_EQ(Printed().last(), l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE());
    EXPECT_EQ(line.color, kRed);
    EXPECT_EQ(line.x, panel->TarvikStatusPicture->ScaleWidth() / 2 - 200);
    EXPECT_DOUBLE_EQ(
        line.y, Item(l.INFOMATION_REC_END_DATE()).y + panel->TarvikStatusPicture->TextHeight());
}

TEST_F(LoggerPanelTest, LongestTableFitsThePictureAndTheRowsFitThePanel) {
    // Alarms, a wrapped loop record and a record ended by a battery failure:
    // every row the table can have outside a reservation.
    QMdiArea area;
    area.resize(1200, 900);
    auto* owned = panel.release();
    area.addSubWindow(owned);
    area.show();
    owned->ShowPanel();
    panel.reset(owned);
    LoggerStatus s = Stopped();
    s.recordedMode = RecordMode::Loop;
    s.loopCount = 2;
    s.memoryPointer = 100;
    s.recordingEnd = RecordingEnd::BatteryFailure;
    Show(s);

    const PictureBox* pic = panel->TarvikStatusPicture;
    ASSERT_EQ(Printed().size(), 2 * 14 + 1);
    const auto last = pic->printed().last();
    EXPECT_EQ(last.text, l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE());
    EXPECT_LE(last.y + pic->TextHeight(), pic->ScaleHeight());

    // Collapsed, the settings button stays inside the panel; expanded, the
    // settings row does.
    ASSERT_TRUE(panel->SettingCollapsed());
    EXPECT_LE(panel->SettingCommand->geometry().bottom(), panel->height() - 1);
    panel->SettingCommand->click();
    ASSERT_FALSE(panel->SettingCollapsed());
    EXPECT_LE(panel->SettingFrame->geometry().bottom(), panel->height() - 1);
    panel.reset();
}

TEST_F(LoggerPanelTest, ButtonsFollowTheLoggerState) {
    LoggerStatus s = Stopped();
    Show(s);
    EXPECT_TRUE(panel->LogCommand[0]->isEnabled());
    EXPECT_TRUE(panel->LogCommand[1]->isEnabled());
    EXPECT_EQ(panel->LogCommand[1]->text(), l.LANG_0042());
    EXPECT_TRUE(panel->RealCommand->isEnabled());
    EXPECT_EQ(panel->RealCommand->text(), l.LANG_0103());
    EXPECT_TRUE(panel->SettingCommand->isEnabled());

    for (OperationState operation : {OperationState::Recording, OperationState::Paused}) {
        s.operation = operation;
        Show(s);
        EXPECT_FALSE(panel->LogCommand[0]->isEnabled());
        EXPECT_EQ(panel->LogCommand[1]->text(), l.LANG_0080());
        EXPECT_TRUE(panel->LogCommand[1]->isEnabled());
        EXPECT_FALSE(panel->RealCommand->isEnabled());
        EXPECT_FALSE(panel->SettingCommand->isEnabled());
        EXPECT_EQ(Item(s.INFOMATION_STATE_OF_OPERATION()).color, kRed);
    }

    // An unknown state leaves the buttons as they were.
    s.operation.reset();
    Show(s);
    EXPECT_EQ(panel->LogCommand[1]->text(), l.LANG_0080());
    EXPECT_FALSE(panel->LogCommand[0]->isEnabled());
}

TEST_F(LoggerPanelTest, RealTimeMeasurementReplacesTheTable) {
    ApplicationStatus::SetRealTimeStatusQuery([] { return 1; });
    Show(Stopped());
    EXPECT_EQ(Printed(), QStringList{l.LANG_0065()});
    EXPECT_EQ(Item(l.LANG_0065()).color, kRed);
    EXPECT_TRUE(panel->RealCommand->isEnabled());
    EXPECT_EQ(panel->RealCommand->text(), l.LANG_0105());
    EXPECT_FALSE(panel->LogCommand[0]->isEnabled());
    EXPECT_FALSE(panel->LogCommand[1]->isEnabled());
    EXPECT_FALSE(panel->TarvikInfoCommand->isEnabled());
    EXPECT_FALSE(panel->SettingCommand->isEnabled());
}

TEST_F(LoggerPanelTest, SettingsRowCollapsesAndExpandsWithItsHeights) {
    Show(Stopped());
    ASSERT_TRUE(panel->SettingCollapsed());
    EXPECT_EQ(panel->FormHeightPixels(), Twips::ToPixelsY(5310));
    EXPECT_FALSE(panel->SettingFrame->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->SettingCommand->text(), l.LANG_0008());

    panel->SettingCommand->click();
    EXPECT_FALSE(panel->SettingCollapsed());
    EXPECT_EQ(panel->FormHeightPixels(), Twips::ToPixelsY(6135));
    EXPECT_TRUE(panel->SettingFrame->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->SettingCommand->text(), l.LANG_0006());

    // Kept across a refresh of a stopped logger, collapsed by recording.
    LoggerStatus s = Stopped();
    Show(s);
    EXPECT_FALSE(panel->SettingCollapsed());
    s.operation = OperationState::Recording;
    Show(s);
    EXPECT_TRUE(panel->SettingCollapsed());
    EXPECT_EQ(panel->FormHeightPixels(), Twips::ToPixelsY(5310));
}

TEST_F(LoggerPanelTest, ClosingInTheMainWindowHidesThePanelWithItsState) {
    QMdiArea area;
    auto* owned = panel.release();
    QMdiSubWindow* sub = area.addSubWindow(owned);
    area.show();
    owned->ShowPanel();
    Show(Stopped());
    owned->SettingCommand->click();
    ASSERT_FALSE(owned->SettingCollapsed());
    EXPECT_EQ(owned->FormHeightPixels(), Twips::ToPixelsY(6135));
    EXPECT_EQ(sub->height(), Twips::ToPixelsY(6135));

    EXPECT_FALSE(sub->close());
    EXPECT_FALSE(sub->isVisible());
    EXPECT_TRUE(area.subWindowList().contains(sub));

    owned->ShowPanel();
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(owned->SettingCollapsed());
    EXPECT_TRUE(owned->TarvikStatusPicture->printed().size() > 1);
}

TEST_F(LoggerPanelTest, RowChangedWhileMinimisedOrMaximisedFitsWhenRestored) {
    QMdiArea area;
    area.resize(1200, 900);
    auto* owned = panel.release();
    QMdiSubWindow* sub = area.addSubWindow(owned);
    area.show();
    owned->ShowPanel();
    panel.reset(owned);
    LoggerStatus s = Stopped();
    Show(s);
    panel->SettingCommand->click();
    ASSERT_FALSE(panel->SettingCollapsed());
    const int chrome = sub->height() - panel->height();

    sub->showMinimized();
    QCoreApplication::processEvents();
    s.operation = OperationState::Recording;  // recording collapses the row
    Show(s);
    ASSERT_TRUE(panel->SettingCollapsed());
    sub->showNormal();
    QCoreApplication::processEvents();

    EXPECT_EQ(sub->height(), Twips::ToPixelsY(5310));
    EXPECT_EQ(panel->height(), sub->height() - chrome);
    EXPECT_LE(panel->SettingCommand->geometry().bottom(), panel->height() - 1);

    // Expanded inside a maximised child window: the panel grows at once.
    s.operation = OperationState::Stopped;
    Show(s);
    sub->showMaximized();
    QCoreApplication::processEvents();
    panel->SettingCommand->click();
    ASSERT_FALSE(panel->SettingCollapsed());
    EXPECT_EQ(panel->height(), Twips::ToPixelsY(6135) - chrome);
    EXPECT_EQ(sub->height(), Twips::ToPixelsY(6135));
    sub->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(sub->height(), Twips::ToPixelsY(6135));
    EXPECT_EQ(panel->height(), sub->height() - chrome);
    EXPECT_LE(panel->SettingFrame->geometry().bottom(), panel->height() - 1);
    panel.reset();
}

TEST_F(LoggerPanelTest, TheSmallButtonsSayWhatTheyDo) {
    panel->SetSettingCollapsed(true);
    const QString collapsedTip = panel->SettingCommand->toolTip();
    panel->SetSettingCollapsed(false);
    const struct {
        QString shown;
        QString tip;
    } table[] = {{panel->TarvikInfoCommand->toolTip(), l.LANG_0154()},
                 {collapsedTip, l.LANG_0155()},
                 {panel->SettingCommand->toolTip(), l.LANG_0156()}};
    for (const auto& t : table) {
        EXPECT_FALSE(t.tip.isEmpty());
        EXPECT_EQ(t.shown, t.tip);
    }
}

TEST_F(LoggerPanelTest, CaptionsComeFromTheCatalogue) {
    EXPECT_EQ(panel->windowTitle(), l.LANG_0020());
    EXPECT_EQ(panel->TarvikStatusFrame->title(), l.LANG_0019());
    EXPECT_EQ(panel->TarvikInfoCommand->text(), l.LANG_0086());
    EXPECT_EQ(panel->LogFrame->title(), l.LANG_0067());
    EXPECT_EQ(panel->RealFrame->title(), l.LANG_0062());
    EXPECT_EQ(panel->ClockSetCommand->text(), l.LANG_0091());
    EXPECT_EQ(panel->RecoNameSetCommand->text(), l.LANG_0111());
    EXPECT_EQ(panel->RecModeSetCommand->text(), l.LANG_0078());
    EXPECT_TRUE(panel->TarvikImage->isVisibleTo(panel.get()));
    EXPECT_FALSE(panel->DovraImage->isVisibleTo(panel.get()));
    // The three setting buttons in one row.
    EXPECT_EQ(panel->ClockSetCommand->y(), panel->RecoNameSetCommand->y());
    EXPECT_EQ(panel->RecoNameSetCommand->y(), panel->RecModeSetCommand->y());
    EXPECT_EQ(panel->ClockSetCommand->x(), Twips::ToPixelsX(600));
    EXPECT_EQ(panel->RecoNameSetCommand->x(), Twips::ToPixelsX(2640));
    EXPECT_EQ(panel->RecModeSetCommand->x(), Twips::ToPixelsX(4680));
    EXPECT_EQ(panel->ClockSetCommand->y(), Twips::ToPixelsY(160));
}

}  // namespace
