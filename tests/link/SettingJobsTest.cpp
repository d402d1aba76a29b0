/*
 * Covers the setting jobs: the parameter encoders on their own, the command sequence each job
 * sends from the pending status, and the logger and current status each job leaves behind. Each
 * test reads the status first, edits a copy into the pending status with settings(), sets the
 * computer clock, runs the job and compares the lines the simulator heard. Most jobs end with the
 * full status read, and a job that fails partway must leave the current status untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "catalogue/Catalogue.h"
#include "data/HumiditySensor.h"
#include "link/SettingJobs.h"
#include "support/LoggerJobsTest.h"

namespace {

using DateTimeSerial::serial;

// The Celsius value that encodes back to raw 6000, which is 0x1770, so an alarm at it reads 1770
// off and 9770 on.
double rawSixThousandCelsius() {
    return HumiditySensor::shtRawToCelsius(6000);
}

TEST(SettingParameters, EncodeAsTheLoggerTakesThem) {
    // Seven tenths of a second past: the clock shows 09, not 10.
    const double clock = serial({2024, 3, 5, 14, 7, 9}) + 0.7 / 86400.0;
    // The clock is six hex bytes: years past 2000, month, day, hour, minute and second, so
    // 2024-03-05 14:07:09 gives 18 03 05 0E 07 09; the fraction of a second is dropped, not
    // rounded.
    EXPECT_EQ(SettingJobs::clockParameter(clock), u"1803050E0709");
    EXPECT_EQ(SettingJobs::clockParameter(serial({2099, 12, 31, 23, 59, 59})), u"630C1F173B3B");

    const struct {
        const char16_t* name;
        const char* parameter;
        const char16_t* stored;
    } names[] = {
        {u"AB", "41422020", u"AB  "},
        {u"ABCDE", "41424344", u"ABCD"},
        {u"", "20202020", u"    "},
        {u"ｱ1", "B1312020", u"ｱ1  "},  // half-width katakana is one byte
    };
    // nameParameter sends four bytes, padding with blanks or cutting to four, and writes the
    // padded or cut name back into its argument, as the second check shows.
    for (const auto& n : names) {
        QString name = QString::fromUtf16(n.name);
        EXPECT_EQ(SettingJobs::nameParameter(name), QString::fromLatin1(n.parameter));
        EXPECT_EQ(name, QString::fromUtf16(n.stored));
    }

    EXPECT_EQ(SettingJobs::modeParameter(RecordMode::Loop), u"01");
    EXPECT_EQ(SettingJobs::modeParameter(RecordMode::OneTime), u"00");
    EXPECT_EQ(SettingJobs::modeParameter(std::nullopt), u"00");
    // An interval is a unit byte, 01 for minutes and 00 for seconds, then the count in one byte:
    // 10 minutes gives 010A.
    EXPECT_EQ(SettingJobs::intervalParameter(IntervalUnit::Minutes, 10), u"010A");
    EXPECT_EQ(SettingJobs::intervalParameter(IntervalUnit::Seconds, 30), u"001E");
    EXPECT_EQ(SettingJobs::intervalParameter(IntervalUnit::Seconds, 255), u"00FF");
    // A reservation carries only day, hour and minute: 31, 23 and 59 give 1F 17 3B.
    EXPECT_EQ(SettingJobs::reserveParameter(serial({2024, 1, 31, 23, 59, 0})), u"1F173B");
    // Switching the alarm on sets the top bit 0x8000 over the raw value.
    EXPECT_EQ(SettingJobs::alarmParameter(AlarmSwitch::On, rawSixThousandCelsius()), u"9770");
    EXPECT_EQ(SettingJobs::alarmParameter(AlarmSwitch::Off, rawSixThousandCelsius()), u"1770");
    // hex keeps only the last digits when the value is too wide.
    EXPECT_EQ(SettingJobs::hex(0x12345, 4), u"2345") << "cut to the last digits";
    EXPECT_EQ(SettingJobs::hex(0xA, 2), u"0A");
}

class SettingJobsTest : public LoggerJobsTest {
  protected:
    // The logger's status with the user's settings: name AB, loop mode, 10
    // minutes, upper alarm on at raw 6000, lower alarm off at 15 °C.
    LoggerStatus settings() {
        LoggerStatus p = ApplicationStatus::currentStatus();
        p.loggerName = u"AB"_qs;
        p.nextRecordMode = RecordMode::Loop;
        p.intervalUnit = IntervalUnit::Minutes;
        p.interval = 10;
        p.upperAlarm = AlarmSwitch::On;
        p.upperAlarmCelsius = rawSixThousandCelsius();
        p.lowerAlarm = AlarmSwitch::Off;
        p.lowerAlarmCelsius = 15;
        return p;
    }
    QString lowerOff15() const {
        // The expected lower alarm line, encoded from 15 °C with the alarm off, shared by the rows
        // that send alarms.
        return u"19 "_qs + SettingJobs::alarmParameter(AlarmSwitch::Off, 15.0);
    }
};

TEST_F(SettingJobsTest, EachJobSendsItsCommandsInOrder) {
    const QStringList read = statusReadLines();
    const struct {
        Job job;
        SimLoggerModel model;
        std::function<void(LoggerStatus&)> change;
        QStringList lines;
        QString message;
    } rows[] = {
        {Job::RecordStart, SimLoggerModel::QM630_TH, nullptr,
         QStringList{u"46 41422020"_qs, u"43 01"_qs, u"01 1803050E0709"_qs, u"18 9770"_qs,
                     lowerOff15(), u"11 010A"_qs, u"42"_qs, u"13"_qs},
         QString()},
        // No alarm on the logger: no alarm commands.
        {Job::RecordStart, SimLoggerModel::QM610_V, nullptr,
         QStringList{u"46 41422020"_qs, u"43 01"_qs, u"01 1803050E0709"_qs, u"11 010A"_qs, u"42"_qs,
                     u"13"_qs},
         QString()},
        {Job::Reserve, SimLoggerModel::QM630_TH,
         [](LoggerStatus& p) {
             // This row switches to 30 seconds and to 23:59 on the 31st, which encode as 16 001E
             // and 14 1F173B.
             p.intervalUnit = IntervalUnit::Seconds;
             p.interval = 30;
             p.reservedStart = serial({2024, 3, 31, 23, 59, 0});
         },
         QStringList{u"46 41422020"_qs, u"43 01"_qs, u"01 1803050E0709"_qs, u"18 9770"_qs,
                     lowerOff15(), u"14 1F173B"_qs, u"16 001E"_qs} +
             read,
         QString()},
        // Nothing recorded: nothing to download.
        {Job::StopAndDownload, SimLoggerModel::QM630_TH, nullptr, QStringList{u"17"_qs} + read,
         catalogue().LANG_0044()},
        {Job::CancelReservation, SimLoggerModel::QM630_TH, nullptr, QStringList{u"17"_qs} + read,
         QString()},
        {Job::ClockSet, SimLoggerModel::QM630_TH, nullptr,
         QStringList{u"01 1803050E0709"_qs} + read, catalogue().LANG_0101()},
        {Job::NameSet, SimLoggerModel::QM630_TH, nullptr, QStringList{u"46 41422020"_qs} + read,
         catalogue().LANG_0101()},
        {Job::ModeSet, SimLoggerModel::QM630_TH, nullptr, QStringList{u"43 01"_qs} + read,
         catalogue().LANG_0101()},
        {Job::MarkDownloaded, SimLoggerModel::QM630_TH, nullptr, QStringList{u"48 01"_qs},
         QString()},
    };
    // RecordStart sends name, mode, clock, the alarms if the model has them, and interval, then 42
    // and 13. Stop and cancel send 17, and each single setting job sends its one line. All rows
    // but RecordStart and MarkDownloaded then repeat the full status read.
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.job));
        plug(row.model);
        readStatus();
        LoggerStatus p = settings();
        if (row.change) row.change(p);
        ApplicationStatus::setPendingStatus(p);
        // heard() drops the status read's lines before the job runs.
        heard();
        messages.shown.clear();
        // The message is expected only for rows that show one, and messages.shown is cleared so
        // each row is checked alone.
        if (!row.message.isEmpty()) messages.expect(MessageAnswer::Ok);
        setComputerClock(now);
        ASSERT_TRUE(runJobToEnd(row.job));
        EXPECT_EQ(heard(), row.lines);
        EXPECT_EQ(messages.shown, row.message.isEmpty() ? QStringList() : QStringList{row.message});
        // Every row closes the port and begins no download, StopAndDownload included, since
        // nothing was recorded.
        EXPECT_FALSE(port.isOpen()) << "every completion closes the port";
        EXPECT_TRUE(beginBusy.isEmpty()) << "no download";
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(SettingJobsTest, StartNowLeavesTheLoggerRecordingWithTheNewSettings) {
    readStatus();
    ApplicationStatus::setPendingStatus(settings());
    setComputerClock(now);
    ASSERT_TRUE(runJobToEnd(Job::RecordStart));
    EXPECT_TRUE(messages.shown.isEmpty());

    EXPECT_TRUE(sim->isRecording());
    EXPECT_TRUE(sim->recordModeSettingLoop());
    EXPECT_EQ(sim->recognitionName(), QByteArray("AB  "));
    EXPECT_EQ(sim->upperAlarmRaw(), 0x9770);
    // The clock line set the logger to the computer's time, and the name reached it padded to four
    // bytes.
    EXPECT_EQ(sim->loggerClock(), now);

    const LoggerStatus s = ApplicationStatus::currentStatus();
    EXPECT_EQ(s.operation, OperationState::Recording);
    EXPECT_EQ(s.recordStart, DateTimeSerial::fromQDateTime(now));
    // The current status shows the logger's four-byte name, not the two letters typed.
    EXPECT_EQ(s.loggerName, u"AB  ") << "as the logger holds it";
    EXPECT_EQ(s.intervalUnit, IntervalUnit::Minutes);
    EXPECT_EQ(s.interval, 10);
    EXPECT_EQ(s.nextRecordMode, RecordMode::Loop);
    EXPECT_EQ(s.memoryPointer, 0);
    EXPECT_EQ(s.loopCount, 0);
    EXPECT_EQ(s.download, DownloadState::NotDownloaded);

    // The logger records at the interval: twenty minutes later, three points.
    advance(20 * 60);
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    EXPECT_EQ(ApplicationStatus::currentStatus().recordedPoints(), 3);
}

TEST_F(SettingJobsTest, AReservationStartsOnItsMinuteAndCancellingItStops) {
    readStatus();
    LoggerStatus p = settings();
    p.intervalUnit = IntervalUnit::Seconds;
    p.interval = 30;
    // The reservation is for 14:10 with the clock at 14:07:09, so three minutes later it has
    // fired.
    p.reservedStart = serial({2024, 3, 5, 14, 10, 0});
    ApplicationStatus::setPendingStatus(p);
    ASSERT_TRUE(runJobToEnd(Job::Reserve));
    LoggerStatus s = ApplicationStatus::currentStatus();
    EXPECT_EQ(s.reservation, ReservationState::Registered);
    // The texts show day, hour and minute, and the interval, with their Japanese units, as the
    // reservation command carries them.
    EXPECT_EQ(s.reservedStartText(), u"05日 14時10分");
    EXPECT_EQ(s.reservedIntervalText(), u"30秒");

    advance(3 * 60);  // 14:10:09
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    s = ApplicationStatus::currentStatus();
    EXPECT_EQ(s.reservation, ReservationState::None);
    EXPECT_EQ(s.operation, OperationState::Recording);
    EXPECT_EQ(s.recordStart, serial({2024, 3, 5, 14, 10, 0}));
    EXPECT_EQ(s.interval, 30);

    // A second reservation, cancelled before it starts.
    p.reservedStart = serial({2024, 3, 6, 9, 0, 0});
    ApplicationStatus::setPendingStatus(p);
    ASSERT_TRUE(runJobToEnd(Job::Reserve));
    ASSERT_TRUE(sim->reservationRegistered());
    // Cancelling sends 17, which clears the reservation and leaves the logger stopped.
    ASSERT_TRUE(runJobToEnd(Job::CancelReservation));
    EXPECT_FALSE(sim->reservationRegistered());
    EXPECT_FALSE(sim->isRecording());
    s = ApplicationStatus::currentStatus();
    EXPECT_EQ(s.reservation, ReservationState::None);
    EXPECT_EQ(s.operation, OperationState::Stopped);
}

TEST_F(SettingJobsTest, AFailedJobLeavesTheCurrentStatusAsItWas) {
    clock.step = 16;
    // Each job's last command goes unanswered; what came before reached the logger.
    const struct {
        Job job;
        const char* last;
    } rows[] = {{Job::RecordStart, "13"}, {Job::Reserve, "1B"}, {Job::CancelReservation, "1B"},
                {Job::ClockSet, "1B"},    {Job::NameSet, "1B"}, {Job::ModeSet, "1B"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.job));
        plug(SimLoggerModel::QM630_TH);
        readStatus();
        const LoggerStatus before = ApplicationStatus::currentStatus();
        LoggerStatus p = settings();
        p.reservedStart = serial({2024, 3, 6, 9, 0, 0});
        ApplicationStatus::setPendingStatus(p);
        // The connection uses sim.get() as its context, so it lasts only as long as that
        // simulator.
        QObject::connect(sim.get(), &LoggerSimulator::commandReceived, sim.get(),
                         [&](const QString& line) {
                             // Silencing the last command lets every earlier line reach the logger
                             // while the job still fails with TimeOut.
                             if (line == QLatin1String(row.last)) sim->silenceNext(5);
                         });
        messages.shown.clear();
        messages.expect(MessageAnswer::Ok);
        ASSERT_TRUE(runJobToEnd(row.job));
        EXPECT_EQ(messages.shown, QStringList{u"TimeOut\r\n"_qs + catalogue().LANG_0131()});
        const LoggerStatus after = ApplicationStatus::currentStatus();
        // The logger may already hold some new settings, but the failed job must not copy them
        // into the current status.
        EXPECT_EQ(after.operation, before.operation);
        EXPECT_EQ(after.reservation, before.reservation);
        EXPECT_EQ(after.loggerName, before.loggerName);
        EXPECT_EQ(after.nextRecordMode, before.nextRecordMode);
        EXPECT_EQ(after.loggerClock, before.loggerClock);
    }
}

}  // namespace
