/*
 * Drives the record start and setting jobs end to end, using the real LoggerPanel and
 * RecordStartDialog over the serial binding against the simulated logger from LoggerJobsTest.
 * Clicking a panel button can open a modal dialog that blocks in its own event loop. A 5 ms timer
 * therefore watches for the active modal RecordStartDialog, runs the test's action on it and
 * rejects it if it is still open. After each click the helper waits for the jobs to go idle. The
 * test then checks what the logger heard, its simulated state, the messages asked and what the
 * panel printed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "catalogue/Catalogue.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "logger_ui/RecordStartDialog.h"
#include "support/LoggerJobsTest.h"

namespace {

// Exact colours of the operation state: red while recording, green while a reservation waits.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// The real panel and record start dialog, driving the jobs through the real
// serial binding against the simulated logger.
class PanelJobsTest : public LoggerJobsTest {
  protected:
    void SetUp() override {
        LoggerJobsTest::SetUp();
        panel = std::make_unique<LoggerPanel>();
        Wiring::connectPanel(*panel, realTime);
        ApplicationStatus::loggerConnected = 1;
        panel->show();
        dialogWatch.setInterval(5);
        // Ticks until a visible RecordStartDialog is the active modal widget. The timer stops
        // before the action runs, so one click handles at most one dialog.
        QObject::connect(&dialogWatch, &QTimer::timeout, [this] {
            auto* form = qobject_cast<RecordStartDialog*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible()) return;
            dialogWatch.stop();
            ++dialogsSeen;
            if (onDialog) onDialog(*form);
            // A dialog the action left open is rejected, which ends its modal loop so that
            // button->click() returns.
            if (form->isVisible()) form->reject();
        });
    }
    void TearDown() override {
        // The watch stops before the panel goes, so no tick can reach a destroyed dialog.
        dialogWatch.stop();
        panel.reset();
        LoggerJobsTest::TearDown();
    }

    // Clicks a panel button; a record start dialog it opens gets `act`.
    void click(QPushButton* button, std::function<void(RecordStartDialog&)> act = nullptr) {
        // Without an action, any dialog the click opens is only rejected.
        onDialog = std::move(act);
        dialogWatch.start();
        button->click();
        // The watch stops once the click returns, and the wait lets the jobs the click started
        // finish before the test checks.
        dialogWatch.stop();
        ASSERT_TRUE(waitIdle());
    }
    // actionCommand[0] is the dialog's OK and actionCommand[1] its cancel.
    static void okForm(RecordStartDialog& form) { form.actionCommand[0]->click(); }
    static void cancelForm(RecordStartDialog& form) { form.actionCommand[1]->click(); }

    QList<PictureBox::PrintedText> printed() const { return panel->tarvikStatusPicture->printed(); }
    bool shows(const QString& text) const {
        for (const auto& t : printed())
            if (t.text == text) return true;
        return false;
    }
    QColor colourOf(const QString& text) const {
        for (const auto& t : printed())
            if (t.text == text) return t.color;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }
    // The download state of the status the panel shows.
    static QString downloadStateText() {
        // The text for the status code of the shown status's download state.
        return ApplicationStatus::statusCodeText(
            statusCode(ApplicationStatus::currentStatus().download));
    }
    QString question() const {
        const Catalogue& l = catalogue();
        // The download offer: three catalogue texts joined by CRLF, as the message box shows them.
        return l.LANG_0069() + u"\r\n"_qs + l.LANG_0079() + u"\r\n"_qs + l.LANG_0043();
    }
    void record(int points) {
        LoggerSimulator::Recording rec;
        rec.points = points;
        // Fills the simulated memory with this many points.
        ASSERT_TRUE(sim->fillMemory(rec));
    }

    RealTimeMeasurement realTime;
    std::unique_ptr<LoggerPanel> panel;
    QTimer dialogWatch;
    std::function<void(RecordStartDialog&)> onDialog;
    // Dialogs seen over the whole test, not reset between clicks.
    int dialogsSeen = 0;
};

TEST_F(PanelJobsTest, RecordStartOffersToDownloadDataNeverDownloaded) {
    record(100);
    readStatus();
    ASSERT_TRUE(panel->logCommand[0]->isEnabled());

    // No: on to the dialog.
    messages.expect(MessageAnswer::No);
    // Empties what the logger has heard so far, so the check below sees only this click.
    heard();
    click(panel->logCommand[0], cancelForm);
    EXPECT_EQ(messages.shown, QStringList{question()});
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_TRUE(heard().isEmpty()) << "a cancelled dialog sends nothing";

    // Yes: the download, and no dialog.
    messages.shown.clear();
    // Answering Yes runs the download instead of the dialog. It opens one data window with the 100
    // points and marks them downloaded.
    messages.expect(MessageAnswer::Yes);
    click(panel->logCommand[0], cancelForm);
    EXPECT_EQ(messages.shown, QStringList{question()});
    EXPECT_EQ(dialogsSeen, 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->size(), 100);
    EXPECT_TRUE(sim->downloaded());
    EXPECT_EQ(downloadStateText(), u"ダウンロード済み");
    EXPECT_TRUE(panel->isEnabled());

    // Downloaded: nothing to ask.
    messages.shown.clear();
    click(panel->logCommand[0], cancelForm);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(dialogsSeen, 2);
}

TEST_F(PanelJobsTest, ALowBatteryRefusesTheRecordStart) {
    const struct {
        const char* what;
        std::function<void(LoggerSimulator&)> battery;
    } rows[] = {
        {"2.5 V", [](LoggerSimulator& s) { s.setBatteryRaw(800); }},
        {"voltage low flag", [](LoggerSimulator& s) { s.setBatteryLow(true); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A newly plugged logger for each row, so one row's battery does not carry into the next.
        plug(SimLoggerModel::QM630_TH);
        row.battery(*sim);
        readStatus();
        messages.shown.clear();
        // The refusal is the single Ok message LANG_0108, and no dialog opens in either row.
        messages.expect(MessageAnswer::Ok);
        click(panel->logCommand[0], cancelForm);
        EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0108()});
        EXPECT_EQ(dialogsSeen, 0);
    }
}

TEST_F(PanelJobsTest, StartNowRecordsAtTheIntervalThenStopDownloads) {
    readStatus();
    click(panel->logCommand[0], [](RecordStartDialog& form) {
        form.recoNameText->setText(u"ZX"_qs);
        form.recModelLoopOption->click();
        okForm(form);
    });
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_TRUE(sim->isRecording());
    // The two-character name is stored padded with spaces to four.
    EXPECT_EQ(sim->recognitionName(), QByteArray("ZX  "));
    EXPECT_TRUE(sim->recordModeSettingLoop());
    EXPECT_EQ(colourOf(catalogue().Lang_RECODING()), kRed);
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_EQ(panel->logCommand[1]->text(), catalogue().LANG_0080());
    EXPECT_TRUE(shows(u"ZX  "_qs));
    EXPECT_TRUE(shows(catalogue().Lang_LOOP()));

    // A minute later the logger holds seven points of 10 s.
    advance(60);
    // The information button rereads the status. Points at 0, 10, …, 60 s make seven.
    click(panel->tarvikInfoCommand);
    EXPECT_TRUE(shows(u"7"_qs + catalogue().Lang_POINT()));

    // Stop downloads the seven points into one window without asking anything.
    click(panel->logCommand[1]);
    EXPECT_FALSE(sim->isRecording());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->size(), 7);
    EXPECT_TRUE(shows(catalogue().Lang_REC_STOP()));
    EXPECT_EQ(downloadStateText(), u"ダウンロード済み");
    EXPECT_TRUE(panel->logCommand[0]->isEnabled());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(PanelJobsTest, AReservationShowsGreenUntilItsMinuteThenRecords) {
    readStatus();
    // At 14:07:09 the default reservation is 14:10.
    click(panel->logCommand[0], [](RecordStartDialog& form) {
        form.reserveCheck->click();
        okForm(form);
    });
    EXPECT_TRUE(sim->reservationRegistered());
    EXPECT_EQ(colourOf(catalogue().Lang_RESERVING()), kGreen);
    EXPECT_TRUE(shows(u"05日 14時10分"_qs));
    EXPECT_EQ(panel->logCommand[1]->text(), catalogue().LANG_0118());
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());

    advance(2 * 60);  // 14:09:09
    click(panel->tarvikInfoCommand);
    EXPECT_EQ(colourOf(catalogue().Lang_RESERVING()), kGreen);
    advance(60);  // 14:10:09
    click(panel->tarvikInfoCommand);
    EXPECT_EQ(colourOf(catalogue().Lang_RECODING()), kRed);
    // The record start is the reserved minute, not the moment the status was read.
    EXPECT_EQ(ApplicationStatus::currentStatus().recordStart,
              DateTimeSerial::serial({2024, 3, 5, 14, 10, 0}));
}

TEST_F(PanelJobsTest, StopWhileReservedCancelsTheReservation) {
    readStatus();
    click(panel->logCommand[0], [](RecordStartDialog& form) {
        form.reserveCheck->click();
        okForm(form);
    });
    ASSERT_TRUE(sim->reservationRegistered());
    heard();
    click(panel->logCommand[1]);
    EXPECT_EQ(heard(), QStringList{u"17"_qs} + statusReadLines());
    EXPECT_FALSE(sim->reservationRegistered());
    EXPECT_TRUE(opened.isEmpty()) << "cancelling downloads nothing";
    EXPECT_TRUE(shows(catalogue().Lang_REC_STOP()));
    EXPECT_TRUE(panel->logCommand[0]->isEnabled());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(PanelJobsTest, TheSettingButtonsEachSendTheirSetting) {
    const struct {
        // A pointer to member, so each row names the panel button it clicks.
        QPushButton* LoggerPanel::*button;
        QString title;
        std::function<void(RecordStartDialog&)> edit;
        std::function<bool(LoggerSimulator&)> done;
    } rows[] = {
        {&LoggerPanel::clockSetCommand, catalogue().LANG_0091(), nullptr,
         [this](LoggerSimulator& s) { return s.loggerClock() == now; }},
        {&LoggerPanel::recoNameSetCommand, catalogue().LANG_0111(),
         [](RecordStartDialog& f) { f.recoNameText->setText(u"QW"_qs); },
         [](LoggerSimulator& s) { return s.recognitionName() == "QW  "; }},
        {&LoggerPanel::recModeSetCommand, catalogue().LANG_0078(),
         [](RecordStartDialog& f) { f.recModelLoopOption->click(); },
         [](LoggerSimulator& s) { return s.recordModeSettingLoop(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        plug(SimLoggerModel::QM630_TH);
        // The logger clock starts far from now, so the clock row's check fails until the setting
        // is sent.
        sim->setLoggerClock(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        readStatus();
        // The setting buttons sit in the settings row, which is expanded first if collapsed.
        if (panel->settingCollapsed()) panel->settingCommand->click();
        ASSERT_TRUE(panel->clockSetCommand->isVisible());
        ASSERT_FALSE(row.done(*sim));
        // The computer clock is set to now, which is the time the clock row expects the logger to
        // end up holding.
        setComputerClock(now);
        messages.shown.clear();
        messages.expect(MessageAnswer::Ok);
        QString title;
        // Records the dialog's title, applies the row's edit if it has one, and confirms.
        click(panel.get()->*row.button, [&](RecordStartDialog& form) {
            title = form.windowTitle();
            if (row.edit) row.edit(form);
            okForm(form);
        });
        EXPECT_EQ(title, row.title);
        EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0101()});
        EXPECT_TRUE(row.done(*sim));
    }
}

}  // namespace
