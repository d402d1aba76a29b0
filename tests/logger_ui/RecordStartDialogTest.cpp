/*
 * Tests the record-start dialog on real widgets: the reservation limits that RecordRules computes,
 * part selection and stepping in the reservation picture, name checks, interval and alarm
 * spinners, the single-setting layouts, and what OK and Cancel hand on. The first fixture holds
 * the fake clock still and sets a current status. It also replaces the builders of five jobs with
 * ones that only append to started, so a test sees which job a button starts without running it.
 * TearDown puts the real jobs back through Wiring. The second fixture runs the dialog against a
 * simulated logger and keeps the alarm lines the logger heard after OK.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/RecordRules.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "logger_ui/RecordStartDialog.h"
#include "screen/Twips.h"
#include "support/LoggerJobsTest.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::Parts;
using DateTimeSerial::serial;

// The upper arrow of a spinner, and the lower.
void stepUp(QScrollBar* spinner, int times = 1) {
    // SliderSingleStepSub lowers the scroll bar's value, and the dialog reads that as a step up of
    // the shown value; in the alarm test, stepUp drives the limits to their maximum.
    for (int i = 0; i < times; ++i) spinner->triggerAction(QAbstractSlider::SliderSingleStepSub);
}
void stepDown(QScrollBar* spinner, int times = 1) {
    for (int i = 0; i < times; ++i) spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// Tests compare these texts rather than raw serials, so a failure prints readable times; nn is the
// minute, as the clock label test shows ("10:55:30").
QString Text(double serial) {
    return DateTimeSerial::format(serial, u"yyyy/mm/dd hh:nn:ss"_qs);
}

// The dialog on real widgets, with the computer's clock on the fake clock and
// the current status a temperature/humidity logger's; the jobs it starts are
// only counted.
class RecordStartDialogTest : public PlatformTest {
  protected:
    // Model 3 is the only model in the alarm test whose alarm frames are enabled, so every dialog
    // here starts with alarms offered, a 10-second interval and the name AB.
    void SetUp() override {
        PlatformTest::SetUp();
        // A step of 0 keeps every clock read at the time just set, so times derived from now match
        // the tables exactly.
        clock.step = 0;
        setNow({2024, 1, 25, 10, 55, 30});
        LoggerStatus s;
        s.model.setModel(3);
        s.loggerName = u"AB"_qs;
        s.nextRecordMode = RecordMode::OneTime;
        s.interval = 10;
        s.intervalUnit = IntervalUnit::Seconds;
        s.upperAlarm = AlarmSwitch::On;
        s.lowerAlarm = AlarmSwitch::On;
        ApplicationStatus::setCurrentStatus(s);
        // Only these five jobs are faked; the dialog's OK and Return paths start one of them, and
        // the tests check started to see which.
        for (Job job : {Job::RecordStart, Job::Reserve, Job::ClockSet, Job::NameSet, Job::ModeSet})
            JobRunner::registerBuilder(job, [this, job] { started.append(job); });
    }
    void TearDown() override {
        // The fake builders capture this fixture, so the runner is reset and the real builders
        // re-registered before the fixture is destroyed.
        JobRunner::resetState();
        Wiring::registerJobs();
        PlatformTest::TearDown();
    }

    void setNow(const Parts& p) { clock.now_ = serial(p); }
    // Read-modify-write of the current status, so a test changes one field and keeps the rest from
    // SetUp; tests call it before constructing a dialog.
    void setStatus(const std::function<void(LoggerStatus&)>& change) {
        LoggerStatus s = ApplicationStatus::currentStatus();
        change(s);
        ApplicationStatus::setCurrentStatus(s);
    }

    // The jobs in the order their builders ran; empty means nothing was sent.
    QList<Job> started;
};

// Traced on the first row, 10:55:30: earliest is the next whole minute, 10:56; the default is the
// next multiple of ten minutes, 11:00; latest is one calendar month on, one minute before now's
// minute, 10:54. An exact 10:30:00 still moves on to 10:31 and 10:40. From January 31 the month is
// clamped to its last day at 23:59: February 28 in 2023, 29 in 2024. The last row crosses into the
// next year.
TEST_F(RecordStartDialogTest, TheReservationRangeFollowsTheCalendar) {
    const struct {
        Parts now;
        Parts earliest;
        Parts fallback;
        Parts latest;
    } rows[] = {
        {{2024, 1, 25, 10, 55, 30},
         {2024, 1, 25, 10, 56},
         {2024, 1, 25, 11, 0},
         {2024, 2, 25, 10, 54}},
        {{2024, 1, 25, 10, 37, 0},
         {2024, 1, 25, 10, 38},
         {2024, 1, 25, 10, 40},
         {2024, 2, 25, 10, 36}},
        {{2024, 1, 25, 10, 30, 0},
         {2024, 1, 25, 10, 31},
         {2024, 1, 25, 10, 40},
         {2024, 2, 25, 10, 29}},
        {{2023, 1, 31, 10, 30, 0},
         {2023, 1, 31, 10, 31},
         {2023, 1, 31, 10, 40},
         {2023, 2, 28, 23, 59}},
        {{2024, 1, 31, 10, 30, 0},
         {2024, 1, 31, 10, 31},
         {2024, 1, 31, 10, 40},
         {2024, 2, 29, 23, 59}},
        {{2024, 3, 31, 0, 0, 59}, {2024, 3, 31, 0, 1}, {2024, 3, 31, 0, 10}, {2024, 4, 30, 23, 59}},
        {{2024, 12, 31, 23, 55, 10},
         {2024, 12, 31, 23, 56},
         {2025, 1, 1, 0, 0},
         {2025, 1, 31, 23, 54}},
    };
    for (const auto& row : rows) {
        const double now = serial(row.now);
        // Labels any failure in the loop with the row's now.
        SCOPED_TRACE(Text(now).toStdString());
        EXPECT_EQ(Text(RecordRules::earliestReservation(now)), Text(serial(row.earliest)));
        EXPECT_EQ(Text(RecordRules::defaultReservation(now)), Text(serial(row.fallback)));
        EXPECT_EQ(Text(RecordRules::latestReservation(now)), Text(serial(row.latest)));
    }
}

TEST_F(RecordStartDialogTest, TickingTheReservationDrawsTheDefaultTimeWithSelectableParts) {
    RecordStartDialog form;
    form.show();
    // Without a reservation the dialog records at once, and the reservation picture is disabled.
    EXPECT_EQ(form.actionMode(), RecordStartDialog::kRecStart);
    EXPECT_FALSE(form.reserveCheckPicture->isEnabled());

    form.reserveCheck->click();
    EXPECT_EQ(form.actionMode(), RecordStartDialog::kReserve);
    // Ticking fills in RecordRules' default for 10:55:30, and keeps the latest allowed start
    // computed from the same now.
    EXPECT_EQ(form.reservationTime(), serial({2024, 1, 25, 11, 0, 0}));
    EXPECT_EQ(form.keptLatestReservation(), serial({2024, 2, 25, 10, 54, 0}));
    EXPECT_TRUE(form.reserveCheckPicture->isEnabled());
    EXPECT_TRUE(form.reserveDateVScroll->isEnabled());
    // The picture shows the date and time down to the minute, after two leading blanks.
    EXPECT_EQ(form.reserveCheckPicture->text(), u"  2024年01月25日 11時00分");

    // A click selects the part under it; between the parts, none.
    const struct { int part; } parts[] = {{3}, {2}, {1}};
    for (const auto& p : parts) {
        const auto [begin, end] = form.reserveCheckPicture->partEdges(p.part);
        // The part needs interior pixels, both for the mid-point click and for the pixel sampled
        // at begin + 1.
        ASSERT_LT(begin + 1, end);
        QTest::mouseClick(form.reserveCheckPicture, Qt::LeftButton, {},
                          QPoint((begin + end) / 2, form.reserveCheckPicture->height() / 2));
        EXPECT_EQ(form.selectedPart(), p.part);
        // The selected part is inverted: the white ground becomes the highlight.
        const QImage image = form.reserveCheckPicture->grab().toImage();
        const QColor highlight = form.reserveCheckPicture->palette().color(QPalette::Highlight);
        // Column begin + 1 of the top row lies inside the selected part; column 0 lies in the
        // leading blanks, which stay white.
        EXPECT_EQ(image.pixelColor(begin + 1, 0).rgb(), highlight.rgb());
        EXPECT_EQ(image.pixelColor(0, 0).rgb(), QColor(Qt::white).rgb());
    }
    // The date's right edge is a column between the date and the hour, so a click there selects no
    // part.
    const int gap = form.reserveCheckPicture->partEdges(3).second;
    QTest::mouseClick(form.reserveCheckPicture, Qt::LeftButton, {},
                      QPoint(gap, form.reserveCheckPicture->height() / 2));
    EXPECT_EQ(form.selectedPart(), 0);

    // Unticking goes back to recording at once and disables both the picture and its spinner.
    form.reserveCheck->click();
    EXPECT_EQ(form.actionMode(), RecordStartDialog::kRecStart);
    EXPECT_FALSE(form.reserveCheckPicture->isEnabled());
    EXPECT_FALSE(form.reserveDateVScroll->isEnabled());
}

TEST_F(RecordStartDialogTest, SpinnerStepsWrapWithinTheirPartAndTheDateStaysInRange) {
    // At 23:55:30 the default reservation is midnight of the next day, and the latest start is
    // February 25.
    setNow({2024, 1, 25, 23, 55, 30});
    RecordStartDialog form;
    form.reserveCheck->click();
    ASSERT_EQ(form.reservationTime(), serial({2024, 1, 26, 0, 0, 0}));
    const struct {
        int part;  // 0: whatever is selected
        int step;
        Parts expected;
    } steps[] = {
        {2, -1, {2024, 1, 26, 23, 0}},  // hour 0 down: 23 of the same day
        {0, +1, {2024, 1, 26, 0, 0}},   // hour 23 up: 0 of the same day
        {1, -1, {2024, 1, 26, 0, 59}},  // minute 0 down: 59 of the same hour
        {0, +1, {2024, 1, 26, 0, 0}},  {3, -1, {2024, 1, 25, 0, 0}},  // today
        {0, -1, {2024, 1, 25, 0, 0}},                                 // never before today
        {0, +31, {2024, 2, 25, 0, 0}},  // never after the latest start's day
    };
    // Rows with part 0 keep whatever the previous row selected; negative steps press the lower
    // arrow that many times.
    for (const auto& s : steps) {
        if (s.part != 0) form.selectPart(s.part);
        if (s.step > 0)
            stepUp(form.reserveDateVScroll, s.step);
        else
            stepDown(form.reserveDateVScroll, -s.step);
        EXPECT_EQ(Text(form.reservationTime()), Text(serial(s.expected)));
    }
    // With nothing selected, a step selects the minute first.
    form.selectPart(0);
    stepUp(form.reserveDateVScroll);
    EXPECT_EQ(form.selectedPart(), 1);
    EXPECT_EQ(Text(form.reservationTime()), Text(serial({2024, 2, 25, 0, 1, 0})));
}

TEST_F(RecordStartDialogTest, TheReservationTimeIsReachedByTabAndSetWithTheArrows) {
    RecordStartDialog form;
    form.show();
    // Key clicks reach the focused widget only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.reserveCheck->click();
    ASSERT_EQ(form.reservationTime(), serial({2024, 1, 25, 11, 0, 0}));
    // Tab from the check box lands on the picture, and gaining focus selects the minute.
    form.reserveCheck->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.reserveCheck, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.reserveCheckPicture);
    EXPECT_EQ(form.selectedPart(), 1);

    // Up and Down step the selected part; Left and Right move the selection toward the date or the
    // minute and stop at either end.
    const struct {
        Qt::Key key;
        int part;
        Parts expected;
    } keys[] = {
        {Qt::Key_Up, 1, {2024, 1, 25, 11, 1}},    {Qt::Key_Left, 2, {2024, 1, 25, 11, 1}},
        {Qt::Key_Down, 2, {2024, 1, 25, 10, 1}},  {Qt::Key_Left, 3, {2024, 1, 25, 10, 1}},
        {Qt::Key_Left, 3, {2024, 1, 25, 10, 1}},  // the date is the leftmost part
        {Qt::Key_Up, 3, {2024, 1, 26, 10, 1}},    {Qt::Key_Right, 2, {2024, 1, 26, 10, 1}},
        {Qt::Key_Right, 1, {2024, 1, 26, 10, 1}}, {Qt::Key_Right, 1, {2024, 1, 26, 10, 1}},
        {Qt::Key_Down, 1, {2024, 1, 26, 10, 0}},
    };
    for (const auto& k : keys) {
        QTest::keyClick(form.reserveCheckPicture, k.key);
        EXPECT_EQ(form.selectedPart(), k.part) << k.key;
        EXPECT_EQ(Text(form.reservationTime()), Text(serial(k.expected))) << k.key;
    }
    // Keys in the picture only change the time; none of them starts a job.
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(RecordStartDialogTest, EnterInTheNameMovesOnAndStartsNoRecording) {
    RecordStartDialog form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.recoNameText->setFocus(Qt::OtherFocusReason);
    form.recoNameText->clear();
    QTest::keyClicks(form.recoNameText, u"CD"_qs);
    // Return moves focus away from the name; keypad Enter (KeypadModifier) is then sent to
    // whatever widget holds focus.
    QTest::keyClick(form.recoNameText, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(form.isVisible());
    // Focus has left the field, the typed name stays, and the dialog is still open with nothing
    // sent.
    EXPECT_NE(QApplication::focusWidget(), form.recoNameText);
    EXPECT_EQ(form.recoNameText->text(), u"CD");
}

TEST_F(RecordStartDialogTest, EnterSendsTheSettingOfASingleSettingForm) {
    const struct {
        int mode;
        Job job;
    } rows[] = {{RecordStartDialog::kClock, Job::ClockSet},
                {RecordStartDialog::kRecoName, Job::NameSet},
                {RecordStartDialog::kRecMode, Job::ModeSet}};
    for (const auto& row : rows) {
        started.clear();
        RecordStartDialog form;
        form.prepareSingleSetting(row.mode);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The name form needs its field focused by hand; the other forms get Return in whichever
        // widget holds focus, or in the dialog itself if none does.
        QWidget* target = row.mode == RecordStartDialog::kRecoName ? form.recoNameText
                          : QApplication::focusWidget()            ? QApplication::focusWidget()
                                                                   : &form;
        if (row.mode == RecordStartDialog::kRecoName) target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        // In a single-setting form, Return accepts the dialog and starts that form's own job.
        EXPECT_EQ(started, QList<Job>{row.job}) << row.mode;
        EXPECT_EQ(form.result(), QDialog::Accepted) << row.mode;
    }
}

TEST_F(RecordStartDialogTest, OkRefusesAReservationThatHasPassedAndRegistersAValidOne) {
    RecordStartDialog form;
    form.reserveCheck->click();
    ASSERT_EQ(form.reservationTime(), serial({2024, 1, 25, 11, 0, 0}));

    // The clock passes the reserved 11:00 before OK, so the reservation is no longer valid.
    setNow({2024, 1, 25, 11, 0, 10});
    messages.expect(MessageAnswer::Ok);
    form.actionCommand[0]->click();
    const Catalogue& l = catalogue();
    // The message is LANG_0119 followed by the new earliest and latest starts in the catalogue's
    // two formats, joined by CR LF; both are counted from 11:00:10, so 11:01 and one month on,
    // 10:59.
    EXPECT_EQ(messages.shown,
              QStringList{l.LANG_0119() + u"\r\n"_qs +
                          DateTimeSerial::format(serial({2024, 1, 25, 11, 1, 0}), l.LANG_0029()) +
                          u"\r\n"_qs +
                          DateTimeSerial::format(serial({2024, 2, 25, 10, 59, 0}), l.LANG_0030())});
    EXPECT_EQ(
        messages.shown.first(),
        u"予約登録可能な日時は\r\n2024年01月25日 11時01分 から\r\n2024年02月25日 10時59分 です。");
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(form.result(), 0) << "the dialog stays";
    // The refused time is replaced by the default from the new now: 11:00:10 gives 11:10.
    EXPECT_EQ(form.reservationTime(), serial({2024, 1, 25, 11, 10, 0})) << "a new default";

    // The interval number stays 10 when the unit changes, so the reservation goes out as 10
    // minutes starting at 11:10.
    form.intervalUnitMinOption->click();
    form.actionCommand[0]->click();
    EXPECT_EQ(started, QList<Job>{Job::Reserve});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const LoggerStatus pending = ApplicationStatus::pendingStatus();
    EXPECT_EQ(pending.reservedStart, serial({2024, 1, 25, 11, 10, 0}));
    EXPECT_EQ(pending.reservedInterval, 10);
    EXPECT_EQ(pending.reservedIntervalUnit, IntervalUnit::Minutes);
}

TEST_F(RecordStartDialogTest, OkHandsTheWorkingCopyToTheJobOfTheFormAndCancelSendsNothing) {
    const struct {
        int mode;  // -1: the full form
        Job job;
    } rows[] = {{-1, Job::RecordStart},
                {RecordStartDialog::kClock, Job::ClockSet},
                {RecordStartDialog::kRecoName, Job::NameSet},
                {RecordStartDialog::kRecMode, Job::ModeSet}};
    // Each form copies the edited widgets into the pending status, even when its layout hides the
    // name or mode frames.
    for (const auto& row : rows) {
        started.clear();
        RecordStartDialog form;
        if (row.mode >= 0) form.prepareSingleSetting(row.mode);
        form.recoNameText->setText(u"CD"_qs);
        form.recModelLoopOption->click();
        form.actionCommand[0]->click();
        EXPECT_EQ(started, QList<Job>{row.job});
        EXPECT_EQ(form.result(), QDialog::Accepted);
        const LoggerStatus pending = ApplicationStatus::pendingStatus();
        EXPECT_EQ(pending.loggerName, u"CD");
        EXPECT_EQ(pending.nextRecordMode, RecordMode::Loop);
    }
    // The pending copy is cleared first, so an empty name afterwards shows that Cancel copied
    // nothing.
    ApplicationStatus::resetStatusCopies();
    started.clear();
    RecordStartDialog form;
    form.recoNameText->setText(u"EF"_qs);
    // actionCommand[1] is Cancel: it rejects the dialog without starting a job.
    form.actionCommand[1]->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(ApplicationStatus::pendingStatus().loggerName.isEmpty());
}

TEST_F(RecordStartDialogTest, AlarmSpinnersStayInRangeAndKeepTheirDistance) {
    const struct {
        int tempMode;
        double lo;
        double hi;
        double gap;
        QString mark;
    } rows[] = {{0, -20, 70, 1, catalogue().LANG_0015()}, {1, -4, 158, 2, catalogue().LANG_0010()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tempMode);
        ApplicationStatus::saveTempMode(row.tempMode);
        RecordStartDialog form;
        const auto upper = [&] {
            const LoggerStatus& w = form.workingCopy();
            // Only Celsius is stored, so in Fahrenheit mode the value is converted and then
            // rounded before it is compared.
            return std::round(row.tempMode == 1 ? w.upperAlarmFahrenheit() : *w.upperAlarmCelsius);
        };
        const auto lower = [&] {
            const LoggerStatus& w = form.workingCopy();
            return std::round(row.tempMode == 1 ? w.lowerAlarmFahrenheit() : *w.lowerAlarmCelsius);
        };
        // 300 and 400 steps are more than any range here, so each spinner reaches its clamp.
        stepUp(form.alarmUpperVScroll, 300);
        EXPECT_EQ(upper(), row.hi);
        EXPECT_EQ(form.alarmUpperLabel->text(), QString::number(row.hi) + row.mark);
        stepUp(form.alarmLowerVScroll, 300);
        // Raised to the top, the lower limit stops one gap below the upper one.
        EXPECT_EQ(lower(), row.hi - row.gap);
        EXPECT_EQ(upper(), row.hi);
        stepDown(form.alarmUpperVScroll, 400);
        EXPECT_EQ(upper(), row.lo + row.gap);
        EXPECT_EQ(lower(), row.lo) << "pushed down by the upper limit";
        stepDown(form.alarmLowerVScroll);
        EXPECT_EQ(lower(), row.lo);
        EXPECT_EQ(form.alarmLowerLabel->text(), QString::number(row.lo) + row.mark);
    }

    // Raised past the upper limit, the lower one pushes it up, one apart.
    ApplicationStatus::saveTempMode(0);
    RecordStartDialog form;
    stepUp(form.alarmLowerVScroll, 20);
    EXPECT_EQ(*form.workingCopy().lowerAlarmCelsius, 35);
    EXPECT_EQ(*form.workingCopy().upperAlarmCelsius, 36);
    // Off: the value reads OFF and its spinner rests.
    form.alarmUpperOffOption->click();
    EXPECT_EQ(form.workingCopy().upperAlarm, AlarmSwitch::Off);
    EXPECT_EQ(form.alarmUpperLabel->text(), catalogue().Lang_OFF());
    EXPECT_FALSE(form.alarmUpperVScroll->isEnabled());
}

TEST_F(RecordStartDialogTest, AlarmsAreOfferedOnlyForLoggersThatHaveThem) {
    // Models 1 and 5 get the alarm frames disabled; only model 3 has them enabled.
    for (int model : {3, 1, 5}) {
        setStatus([model](LoggerStatus& s) { s.model.setModel(model); });
        RecordStartDialog form;
        const bool alarms = model == 3;
        EXPECT_EQ(form.alarmFrame->isEnabled(), alarms) << model;
        EXPECT_EQ(form.alarmUpperFrame->isEnabled(), alarms) << model;
        EXPECT_EQ(form.alarmLowerFrame->isEnabled(), alarms) << model;
    }
}

TEST_F(RecordStartDialogTest, TheIntervalListOffersTheModelsRangeAndFallsBackToTen) {
    // A stored interval of 1 s lies below the list's first entry, 2 s.
    setStatus([](LoggerStatus& s) { s.interval = 1; });
    RecordStartDialog form;
    EXPECT_EQ(form.intervalCombo->count(), 58);
    EXPECT_EQ(form.intervalCombo->itemText(0), u"2秒");
    EXPECT_EQ(form.intervalCombo->currentText(), u"10秒") << "1 s is too short for this logger";
    // The fallback is written into the working copy too, not only shown.
    EXPECT_EQ(form.workingCopy().interval, 10);
    EXPECT_TRUE(form.intervalUnitSecOption->isChecked());

    const struct {
        QString choose;
        QRadioButton* unit;
        QString shown;
        int value;
        IntervalUnit unitAfter;
    } steps[] = {
        {u"30秒"_qs, form.intervalUnitMinOption, u"30分"_qs, 30, IntervalUnit::Minutes},
        {u"120分"_qs, form.intervalUnitSecOption, u"10秒"_qs, 10, IntervalUnit::Seconds},
    };
    // Changing the unit keeps the number if the list has it in the new unit (30 s becomes 30 min);
    // 120 has no seconds entry, so it falls back to 10 s.
    for (const auto& s : steps) {
        form.intervalCombo->setCurrentIndex(form.intervalCombo->findText(s.choose));
        s.unit->click();
        EXPECT_EQ(form.intervalCombo->currentText(), s.shown);
        EXPECT_EQ(form.workingCopy().interval, s.value);
        EXPECT_EQ(form.workingCopy().intervalUnit, s.unitAfter);
    }
    // The list length is the same in both units.
    EXPECT_EQ(form.intervalCombo->count(), 58);
}

TEST_F(RecordStartDialogTest, TheNameRefusesForbiddenCharactersAndTakesBlanks) {
    const QString message =
        catalogue().LANG_0110() + u"\r\n\r\n"_qs + RecordRules::forbiddenNameCharacters();
    EXPECT_EQ(RecordRules::forbiddenNameCharacters(), u"\\ / : * ? \" < > |");
    RecordStartDialog form;
    EXPECT_EQ(form.recoNameText->text(), u"AB");
    // Each forbidden character is refused as it is typed, with one message, and leaves the field
    // and the working copy unchanged.
    for (const QChar c : u"\\/:*?\"<>|"_qs) {
        messages.expect(MessageAnswer::Ok);
        QTest::keyClicks(form.recoNameText, QString(c));
        EXPECT_EQ(form.recoNameText->text(), u"AB") << QString(c).toStdString();
        EXPECT_EQ(form.workingCopy().loggerName, u"AB");
    }
    EXPECT_EQ(messages.shown, QStringList(9, message));
    // A blank is accepted; the fourth character fills the name, so the next key is dropped.
    QTest::keyClicks(form.recoNameText, u" Z"_qs);
    EXPECT_EQ(form.workingCopy().loggerName, u"AB Z");
    QTest::keyClicks(form.recoNameText, u"Y"_qs);
    EXPECT_EQ(form.recoNameText->text(), u"AB Z") << "four characters at most";
    form.recoNameText->clear();
    // An empty name is accepted and reaches the working copy.
    EXPECT_TRUE(form.workingCopy().loggerName.isEmpty());
}

// A character the logger cannot keep as typed (it keeps one byte of the
// code page a character) is refused in the rule's words, naming it, and the
// field goes back to the last name it took.
TEST_F(RecordStartDialogTest, TheNameRefusesCharactersTheLoggerCannotKeep) {
    // The same leading text as for forbidden characters, followed by the refused character itself,
    // or by its U+ code for control characters.
    const QString cannot = catalogue().LANG_0110() + u"\r\n\r\n"_qs;
    RecordStartDialog form;
    EXPECT_EQ(form.recoNameText->maxLength(), RecordRules::kNameLength);
    const struct {
        QString typed;
        QString named;
    } cases[] = {
        {u"µ"_qs, u"µ"_qs},         {u"ａ"_qs, u"ａ"_qs},     {u"\U0001F600"_qs, u"\U0001F600"_qs},
        {u"\x1b"_qs, u"U+001B"_qs}, {u"\t"_qs, u"U+0009"_qs}, {u"\x7f"_qs, u"U+007F"_qs},
    };
    for (const auto& c : cases) {
        messages.expect(MessageAnswer::Ok);
        // Moves the cursor to the end without selecting, so insert appends rather than replacing.
        form.recoNameText->end(false);
        form.recoNameText->insert(c.typed);
        EXPECT_EQ(form.recoNameText->text(), u"AB") << c.named.toStdString();
        EXPECT_EQ(form.workingCopy().loggerName, u"AB") << c.named.toStdString();
        EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), cannot + c.named);
    }
    EXPECT_EQ(messages.shown.size(), static_cast<qsizetype>(std::size(cases)));
    form.recoNameText->end(false);
    form.recoNameText->insert(u"ｱ"_qs);
    EXPECT_EQ(form.workingCopy().loggerName, u"ABｱ") << "half-width katakana are kept";
}

TEST_F(RecordStartDialogTest, TheClockAndTheEndOfTheRecordAreShown) {
    RecordStartDialog form;
    const double now = clock.now_;
    EXPECT_EQ(form.clockSetLabel->text(), u"2024/01/25 10:55:30");
    EXPECT_EQ(form.recEndDateFrame->title(), u"(15,000点日時)");
    // 15,000 points of 10 seconds from now; from a reservation the first point
    // is the reserved time itself.
    form.onClocksetTimerTimeout();
    // Serials count days, so 15,000 points of 10 s, 150,000 s, are divided by 86,400 seconds a
    // day.
    EXPECT_EQ(form.recEndDateLabel->text(), Text(now + 150000 / 86400.0));
    form.reserveCheck->click();
    form.onClocksetTimerTimeout();
    // From a reservation the first point is the reserved time, so only 14,999 intervals follow:
    // 149,990 s.
    EXPECT_EQ(form.recEndDateLabel->text(), Text(form.reservationTime() + 149990 / 86400.0));
    EXPECT_TRUE(form.clocksetTimer.isActive());
    // The timer that refreshes the clock and end labels runs every 10 ms.
    EXPECT_EQ(form.clocksetTimer.interval(), 10);
}

TEST_F(RecordStartDialogTest, TheSingleSettingFormsShrinkToTheirFrame) {
    const struct {
        int mode;
        QGroupBox* RecordStartDialog::*frame;
        QString title;
    } rows[] = {
        {RecordStartDialog::kClock, &RecordStartDialog::clockSetFrame, catalogue().LANG_0091()},
        {RecordStartDialog::kRecoName, &RecordStartDialog::recoNameFrame, catalogue().LANG_0111()},
        {RecordStartDialog::kRecMode, &RecordStartDialog::recModeFrame, catalogue().LANG_0078()},
    };
    for (const auto& row : rows) {
        RecordStartDialog form;
        form.prepareSingleSetting(row.mode);
        // A pointer to member picks each row's frame from the dialog.
        QGroupBox* chosen = form.*row.frame;
        EXPECT_EQ(form.actionMode(), row.mode);
        EXPECT_EQ(form.windowTitle(), row.title);
        EXPECT_EQ(form.actionCommand[0]->text(), catalogue().LANG_0099());
        // The form is 3,780 twips wide, and as tall as the frame, the buttons and 500 twips; the
        // frame sits 120 twips down, the buttons right below it, and both are centred to within
        // one pixel of rounding.
        EXPECT_EQ(form.width(), Twips::toPixelsX(3780));
        EXPECT_EQ(form.height(),
                  chosen->height() + form.buttonArea->height() + Twips::toPixelsY(500));
        EXPECT_EQ(chosen->y(), Twips::toPixelsY(120));
        EXPECT_LE(std::abs(chosen->x() * 2 + chosen->width() - form.width()), 1);
        EXPECT_EQ(form.buttonArea->y(), chosen->y() + chosen->height());
        EXPECT_LE(std::abs(form.buttonArea->x() * 2 + form.buttonArea->width() - form.width()), 1);
        // Every other frame is hidden in the dialog, leaving only the chosen one.
        for (QGroupBox* frame : {form.clockSetFrame, form.recoNameFrame, form.recModeFrame,
                                 form.intervalFrame, form.alarmFrame, form.reserveFrame})
            EXPECT_EQ(frame->isVisibleTo(&form), frame == chosen);
    }
}

// The dialog against the simulated logger: what its OK sends. The logger
// holds an upper limit of 36 °C (97 °F shown) and a lower one of −7 °C
// (19 °F shown), both on.
class RecordStartDialogOnLoggerTest : public LoggerJobsTest {
  protected:
    // Raw alarm words as the logger stores them; sentAlarms loads them into the simulator, and the
    // tests expect them back unchanged.
    static constexpr int kUpper36 = 0x9D89;
    static constexpr int kLowerMinus7 = 0x8CD8;

    // The "18" and "19" lines the dialog's OK made the logger hear.
    QStringList sentAlarms(int tempMode, const std::function<void(RecordStartDialog&)>& edit) {
        // The status is read from the simulator so the dialog starts from the logger's own limits;
        // heard() is called once to drop the lines of that read.
        plug(SimLoggerModel::QM630_TH);
        sim->setAlarmRaw(kUpper36, kLowerMinus7);
        ApplicationStatus::saveTempMode(tempMode);
        readStatus();
        heard();
        {
            RecordStartDialog form;
            form.show();
            if (edit) edit(form);
            form.actionCommand[0]->click();
        }
        // The recording must have started, so the alarm lines seen are those of a complete OK.
        EXPECT_TRUE(waitIdle());
        EXPECT_TRUE(sim->isRecording());
        QStringList alarms;
        // Keeps only the lines for the upper (18) and lower (19) limit.
        for (const QString& line : heard())
            if (line.size() > 2 && (line.startsWith(u"18") || line.startsWith(u"19")))
                alarms << line;
        return alarms;
    }
};

TEST_F(RecordStartDialogOnLoggerTest, UntouchedAlarmLimitsGoBackToTheLoggerAsItHadThem) {
    for (int tempMode : {0, 1}) {
        SCOPED_TRACE(tempMode);
        // Untouched limits are sent as the raw words the logger had, in both units, without going
        // through the rounded values on display.
        EXPECT_EQ(sentAlarms(tempMode, nullptr), (QStringList{u"18 9D89"_qs, u"19 8CD8"_qs}));
        EXPECT_EQ(sim->upperAlarmRaw(), kUpper36);
        EXPECT_EQ(sim->lowerAlarmRaw(), kLowerMinus7);
    }
}

TEST_F(RecordStartDialogOnLoggerTest, AnEditedFahrenheitLimitIsSentAsItsCelsiusValue) {
    // 97 °F stepped up to 98 °F is 36.67 °C; the lower limit stays untouched.
    const QStringList sent = sentAlarms(1, [](RecordStartDialog& form) {
        EXPECT_EQ(form.alarmUpperLabel->text(), u"97"_qs + catalogue().LANG_0010());
        EXPECT_EQ(form.alarmLowerLabel->text(), u"19"_qs + catalogue().LANG_0010());
        stepUp(form.alarmUpperVScroll);
        EXPECT_EQ(form.alarmUpperLabel->text(), u"98"_qs + catalogue().LANG_0010());
    });
    // Only the edited upper limit gets a new word; the lower one is sent as the logger had it.
    EXPECT_EQ(sent, (QStringList{u"18 9DCB"_qs, u"19 8CD8"_qs}));
}

}  // namespace
