#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "catalogue/Catalogue.h"
#include "data/HumiditySensor.h"
#include "link/SettingJobs.h"
#include "support/LoggerJobsTest.h"

namespace {

using DateTimeSerial::Serial;

double RawSixThousandCelsius() {
    return HumiditySensor::ShtRawToCelsius(6000);
}

TEST(SettingParameters, EncodeAsTheLoggerTakesThem) {
    // Seven tenths of a second past: the clock shows 09, not 10.
    const double clock = Serial({2024, 3, 5, 14, 7, 9}) + 0.7 / 86400.0;
    EXPECT_EQ(SettingJobs::ClockParameter(clock), u"1803050E0709");
    EXPECT_EQ(SettingJobs::ClockParameter(Serial({2099, 12, 31, 23, 59, 59})), u"630C1F173B3B");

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
    for (const auto& n : names) {
        QString name = QString::fromUtf16(n.name);
        EXPECT_EQ(SettingJobs::NameParameter(name), QString::fromLatin1(n.parameter));
        EXPECT_EQ(name, QString::fromUtf16(n.stored));
    }

    EXPECT_EQ(SettingJobs::ModeParameter(14), u"01");
    EXPECT_EQ(SettingJobs::ModeParameter(13), u"00");
    EXPECT_EQ(SettingJobs::ModeParameter(std::nullopt), u"00");
    EXPECT_EQ(SettingJobs::IntervalParameter(1, 10), u"010A");
    EXPECT_EQ(SettingJobs::IntervalParameter(0, 30), u"001E");
    EXPECT_EQ(SettingJobs::IntervalParameter(0, 255), u"00FF");
    EXPECT_EQ(SettingJobs::ReserveParameter(Serial({2024, 1, 31, 23, 59, 0})), u"1F173B");
    EXPECT_EQ(SettingJobs::AlarmParameter(2, RawSixThousandCelsius()), u"9770");
    EXPECT_EQ(SettingJobs::AlarmParameter(3, RawSixThousandCelsius()), u"1770");
    EXPECT_EQ(SettingJobs::Hex(0x12345, 4), u"2345") << "cut to the last digits";
    EXPECT_EQ(SettingJobs::Hex(0xA, 2), u"0A");
}

class SettingJobsTest : public LoggerJobsTest {
  protected:
    // The logger's status with the user's settings: name AB, loop mode, 10
    // minutes, upper alarm on at raw 6000, lower alarm off at 15 °C.
    LoggerStatus Settings() {
        LoggerStatus p = ApplicationStatus::GetCurrentStatus();
        p.HARDSTAT_RECOGNITION_NAME = u"AB"_qs;
        p.HARDSTAT_REC_MODE_NOW_SETTING = 14;
        p.HARDSTAT_REC_INTERVAL_UNIT = 1;
        p.HARDSTAT_REC_INTERVAL_VAL = 10;
        p.HARDSTAT_ALARM_UPPER_BOUND_STATUS = 2;
        p.HARDSTAT_ALARM_UPPER_BOUND_VAL_C = RawSixThousandCelsius();
        p.HARDSTAT_ALARM_LOWER_BOUND_STATUS = 3;
        p.HARDSTAT_ALARM_LOWER_BOUND_VAL_C = 15;
        return p;
    }
    QString LowerOff15() const { return u"19 "_qs + SettingJobs::AlarmParameter(3, 15.0); }
};

TEST_F(SettingJobsTest, EachJobSendsItsCommandsInOrder) {
    const QStringList read = StatusReadLines();
    const struct {
        int job;
        SimLoggerModel model;
        std::function<void(LoggerStatus&)> change;
        QStringList lines;
        QString message;
    } rows[] = {
        {3, SimLoggerModel::QM630_TH, nullptr,
         QStringList{u"46 41422020"_qs, u"43 01"_qs, u"01 1803050E0709"_qs, u"18 9770"_qs,
                     LowerOff15(), u"11 010A"_qs, u"42"_qs, u"13"_qs},
         QString()},
        // No alarm on the logger: no alarm commands.
        {3, SimLoggerModel::QM610_V, nullptr,
         QStringList{u"46 41422020"_qs, u"43 01"_qs, u"01 1803050E0709"_qs, u"11 010A"_qs, u"42"_qs,
                     u"13"_qs},
         QString()},
        {7, SimLoggerModel::QM630_TH,
         [](LoggerStatus& p) {
             p.HARDSTAT_REC_INTERVAL_UNIT = 0;
             p.HARDSTAT_REC_INTERVAL_VAL = 30;
             p.HARDSTAT_RESERVE_REC_START_DATE = Serial({2024, 3, 31, 23, 59, 0});
         },
         QStringList{u"46 41422020"_qs, u"43 01"_qs, u"01 1803050E0709"_qs, u"18 9770"_qs,
                     LowerOff15(), u"14 1F173B"_qs, u"16 001E"_qs} +
             read,
         QString()},
        // Nothing recorded: nothing to download.
        {4, SimLoggerModel::QM630_TH, nullptr, QStringList{u"17"_qs} + read, Langage().LANG_0044()},
        {8, SimLoggerModel::QM630_TH, nullptr, QStringList{u"17"_qs} + read, QString()},
        {9, SimLoggerModel::QM630_TH, nullptr, QStringList{u"01 1803050E0709"_qs} + read,
         Langage().LANG_0101()},
        {10, SimLoggerModel::QM630_TH, nullptr, QStringList{u"46 41422020"_qs} + read,
         Langage().LANG_0101()},
        {11, SimLoggerModel::QM630_TH, nullptr, QStringList{u"43 01"_qs} + read,
         Langage().LANG_0101()},
        {15, SimLoggerModel::QM630_TH, nullptr, QStringList{u"48 01"_qs}, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.job);
        Plug(row.model);
        ReadStatus();
        LoggerStatus p = Settings();
        if (row.change) row.change(p);
        ApplicationStatus::SetPendingStatus(p);
        Heard();
        messages.shown.clear();
        if (!row.message.isEmpty()) messages.expect(MessageAnswer::Ok);
        SetComputerClock(now);
        ASSERT_TRUE(RunJobToEnd(row.job));
        EXPECT_EQ(Heard(), row.lines);
        EXPECT_EQ(messages.shown, row.message.isEmpty() ? QStringList() : QStringList{row.message});
        EXPECT_FALSE(port.isOpen()) << "every completion closes the port";
        EXPECT_TRUE(beginBusy.isEmpty()) << "no download";
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(SettingJobsTest, StartNowLeavesTheLoggerRecordingWithTheNewSettings) {
    ReadStatus();
    ApplicationStatus::SetPendingStatus(Settings());
    SetComputerClock(now);
    ASSERT_TRUE(RunJobToEnd(3));
    EXPECT_TRUE(messages.shown.isEmpty());

    EXPECT_TRUE(sim->isRecording());
    EXPECT_TRUE(sim->recordModeSettingLoop());
    EXPECT_EQ(sim->recognitionName(), QByteArray("AB  "));
    EXPECT_EQ(sim->upperAlarmRaw(), 0x9770);
    EXPECT_EQ(sim->loggerClock(), now);

    const LoggerStatus s = ApplicationStatus::GetCurrentStatus();
    EXPECT_EQ(s.HARDSTAT_STATE_OF_OPERATION, 5);
    EXPECT_EQ(s.HARDSTAT_REC_START_DATE, DateTimeSerial::FromQDateTime(now));
    EXPECT_EQ(s.HARDSTAT_RECOGNITION_NAME, u"AB  ") << "as the logger holds it";
    EXPECT_EQ(s.HARDSTAT_REC_INTERVAL_UNIT, 1);
    EXPECT_EQ(s.HARDSTAT_REC_INTERVAL_VAL, 10);
    EXPECT_EQ(s.HARDSTAT_REC_MODE_NOW_SETTING, 14);
    EXPECT_EQ(s.HARDSTAT_REC_MEMORY_POINTER, 0);
    EXPECT_EQ(s.HARDSTAT_LOOP_COUNT, 0);
    EXPECT_EQ(s.HARDSTAT_DOWNLOAD_FLAG, 15);

    // The logger records at the interval: twenty minutes later, three points.
    Advance(20 * 60);
    ASSERT_TRUE(RunJobToEnd(2));
    EXPECT_EQ(ApplicationStatus::GetCurrentStatus().HARDSTAT_REC_POINT(), 3);
}

TEST_F(SettingJobsTest, AReservationStartsOnItsMinuteAndCancellingItStops) {
    ReadStatus();
    LoggerStatus p = Settings();
    p.HARDSTAT_REC_INTERVAL_UNIT = 0;
    p.HARDSTAT_REC_INTERVAL_VAL = 30;
    p.HARDSTAT_RESERVE_REC_START_DATE = Serial({2024, 3, 5, 14, 10, 0});
    ApplicationStatus::SetPendingStatus(p);
    ASSERT_TRUE(RunJobToEnd(7));
    LoggerStatus s = ApplicationStatus::GetCurrentStatus();
    EXPECT_EQ(s.HARDSTAT_STATE_OF_RESERVATION, 8);
    EXPECT_EQ(s.INFOMATION_RESERVATION_START_DATE(), u"05日 14時10分");
    EXPECT_EQ(s.INFOMATION_RESERVATION_INTERVAL(), u"30秒");

    Advance(3 * 60);  // 14:10:09
    ASSERT_TRUE(RunJobToEnd(2));
    s = ApplicationStatus::GetCurrentStatus();
    EXPECT_EQ(s.HARDSTAT_STATE_OF_RESERVATION, 7);
    EXPECT_EQ(s.HARDSTAT_STATE_OF_OPERATION, 5);
    EXPECT_EQ(s.HARDSTAT_REC_START_DATE, Serial({2024, 3, 5, 14, 10, 0}));
    EXPECT_EQ(s.HARDSTAT_REC_INTERVAL_VAL, 30);

    // A second reservation, cancelled before it starts.
    p.HARDSTAT_RESERVE_REC_START_DATE = Serial({2024, 3, 6, 9, 0, 0});
    ApplicationStatus::SetPendingStatus(p);
    ASSERT_TRUE(RunJobToEnd(7));
    ASSERT_TRUE(sim->reservationRegistered());
    ASSERT_TRUE(RunJobToEnd(8));
    EXPECT_FALSE(sim->reservationRegistered());
    EXPECT_FALSE(sim->isRecording());
    s = ApplicationStatus::GetCurrentStatus();
    EXPECT_EQ(s.HARDSTAT_STATE_OF_RESERVATION, 7);
    EXPECT_EQ(s.HARDSTAT_STATE_OF_OPERATION, 4);
}

TEST_F(SettingJobsTest, AFailedJobLeavesTheCurrentStatusAsItWas) {
    clock.step = 16;
    // Each job's last command goes unanswered; what came before reached the logger.
    const struct {
        int job;
        const char* last;
    } rows[] = {{3, "13"}, {7, "1B"}, {8, "1B"}, {9, "1B"}, {10, "1B"}, {11, "1B"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.job);
        Plug(SimLoggerModel::QM630_TH);
        ReadStatus();
        const LoggerStatus before = ApplicationStatus::GetCurrentStatus();
        LoggerStatus p = Settings();
        p.HARDSTAT_RESERVE_REC_START_DATE = Serial({2024, 3, 6, 9, 0, 0});
        ApplicationStatus::SetPendingStatus(p);
        QObject::connect(sim.get(), &LoggerSimulator::commandReceived, sim.get(),
                         [&](const QString& line) {
                             if (line == QLatin1String(row.last)) sim->silenceNext(5);
                         });
        messages.shown.clear();
        messages.expect(MessageAnswer::Ok);
        ASSERT_TRUE(RunJobToEnd(row.job));
        EXPECT_EQ(messages.shown, QStringList{u"TimeOut\r\n"_qs + Langage().LANG_0131()});
        const LoggerStatus after = ApplicationStatus::GetCurrentStatus();
        EXPECT_EQ(after.HARDSTAT_STATE_OF_OPERATION, before.HARDSTAT_STATE_OF_OPERATION);
        EXPECT_EQ(after.HARDSTAT_STATE_OF_RESERVATION, before.HARDSTAT_STATE_OF_RESERVATION);
        EXPECT_EQ(after.HARDSTAT_RECOGNITION_NAME, before.HARDSTAT_RECOGNITION_NAME);
        EXPECT_EQ(after.HARDSTAT_REC_MODE_NOW_SETTING, before.HARDSTAT_REC_MODE_NOW_SETTING);
        EXPECT_EQ(after.HARDSTAT_CLOCK, before.HARDSTAT_CLOCK);
    }
}

}  // namespace
