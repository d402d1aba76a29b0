/*
 * Tests the status read in two stages. First each StatusRead decoder runs on its own, parsing one
 * answer's payload into the working status, and the failing rows show a malformed payload
 * returning false with the working status left as it was. decodeModel also stores the model
 * status, which the record-start, memory-pointer and alarm decoders consult, so the model answer
 * has to be decoded first. Then whole StatusRead jobs run for every simulated model, and the
 * decoded fields are read back from the current status.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Wiring.h"
#include "core/DateTimeSerial.h"
#include "data/HumiditySensor.h"
#include "link/StatusCopies.h"
#include "link/StatusRead.h"
#include "support/SimulatedLinkTest.h"

namespace {

using ApplicationStatus::workingStatus;
using namespace StatusRead;

// Serial date of a local date-time, the form in which the decoders store times.
double at(int y, int mo, int d, int h, int mi, int s) {
    return DateTimeSerial::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// A status of the given model, for setModelStatus.
LoggerStatus withModel(int model) {
    LoggerStatus status;
    status.model.setModel(model);
    return status;
}

// The decoders on their own.
class StatusDecoderTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // registerJobs gives decodeResponse its decoder for each code, and each test starts from a
        // new working status.
        Wiring::registerJobs();
        ApplicationStatus::newWorkingStatus();
    }
};

TEST_F(StatusDecoderTest, ModelResponseFindsTheFirstMatchingRowAndTheVersion) {
    const struct {
        const char* payload;
        int model;
        double version;
    } cases[] = {
        {"QM610-V(30)12\r", 0, 1.02}, {"QM610-V12\r", 1, 1.02},    {"QM610-A11\r", 2, 1.01},
        {"QM630-TH1C\r", 3, 1.12},    {"QM650-TK13\r", 5, 1.03},   {"DN-630TH20\r", 4, 2.00},
        {"DN-650TKAF\r", 6, 10.15},   {"xyQM630-TH0a\r", 3, 0.10},
    };
    // The last two characters are the version, one hex digit each: major, then minor in
    // hundredths, so 1C gives 1.12 and AF gives 10.15. Leading bytes are skipped, and
    // QM610-V(30)12 matches model 0 first even though it also contains QM610-V.
    for (const auto& c : cases) {
        ApplicationStatus::newWorkingStatus();
        ASSERT_TRUE(decodeModel(QString::fromLatin1(c.payload))) << c.payload;
        EXPECT_EQ(workingStatus().model.model(), c.model) << c.payload;
        EXPECT_EQ(workingStatus().firmwareVersion, c.version) << c.payload;
        ASSERT_TRUE(ApplicationStatus::modelStatus());
        EXPECT_EQ(ApplicationStatus::modelStatus()->model.model(), c.model);
    }
}

TEST_F(StatusDecoderTest, ModelResponseWithoutBothVersionDigitsChangesNothing) {
    const int defaultModel = workingStatus().model.model();
    // One version digit, none, a non-hex digit, an unknown model name or an empty payload each
    // fail and set no model status.
    for (const char* payload : {"QM630-TH1\r", "QM630-TH\r", "QM630-TH1G\r", "QM640-TH12\r", ""}) {
        EXPECT_FALSE(decodeModel(QString::fromLatin1(payload))) << payload;
        EXPECT_EQ(workingStatus().model.model(), defaultModel);
        EXPECT_FALSE(workingStatus().firmwareVersion);
        EXPECT_FALSE(ApplicationStatus::modelStatus());
    }
    // A transport failure fails like any unknown text.
    EXPECT_FALSE(decodeModel(u"TimeOut"_qs));
    EXPECT_FALSE(decodeModel(u"ComPortError"_qs));
}

TEST_F(StatusDecoderTest, ClockAndRecordStartAreValidatedDateTimes) {
    const struct {
        const char* payload;
        std::optional<double> expected;
    } cases[] = {
        {"1803050E0709\r", at(2024, 3, 5, 14, 7, 9)},
        {"18041F000000\r", at(2024, 5, 1, 0, 0, 0)},  // 31 April runs on into May
        {"630C1F173B3B\r", at(2099, 12, 31, 23, 59, 59)},
        {"640101000000\r", std::nullopt},  // year 100
        {"180001000000\r", std::nullopt},
        {"180D01000000\r", std::nullopt},
        {"180300000000\r", std::nullopt},
        {"180320000000\r", std::nullopt},  // day 32
        {"180305180000\r", std::nullopt},  // hour 24
        {"1803050E3C00\r", std::nullopt},
        {"1803050E073C\r", std::nullopt},
        {"1803050E07\r", std::nullopt},
        {"1803050E070G\r", std::nullopt},
        {"000000000000\r", std::nullopt},
    };
    // The six bytes are years past 2000, month, day, hour, minute and second, so 18 03 05 0E 07 09
    // is 2024-03-05 14:07:09. Each field is range-checked: year 100, month 0 or 13, day 0 or 32,
    // hour 24, minute or second 60, and a short or non-hex payload all fail. Day 31 is accepted in
    // any month, so 31 April rolls into 1 May.
    for (const auto& c : cases) {
        ApplicationStatus::newWorkingStatus();
        const QString payload = QString::fromLatin1(c.payload);
        EXPECT_EQ(decodeClock(payload), c.expected.has_value()) << c.payload;
        EXPECT_EQ(decodeRecStart(payload), c.expected.has_value()) << c.payload;
        ASSERT_EQ(workingStatus().loggerClock.has_value(), c.expected.has_value()) << c.payload;
        ASSERT_EQ(workingStatus().recordStart.has_value(), c.expected.has_value());
        // Both decoders parse the same format into their two fields.
        if (!c.expected) continue;
        EXPECT_NEAR(*workingStatus().loggerClock, *c.expected, 1e-9) << c.payload;
        EXPECT_NEAR(*workingStatus().recordStart, *c.expected, 1e-9) << c.payload;
    }
}

TEST_F(StatusDecoderTest, ThermocouplesReportTheirRecordStartOneSecondLate) {
    ApplicationStatus::setModelStatus(withModel(5));
    // With model 5 the record start is one second before the logged time; model 3 keeps it as
    // logged.
    ASSERT_TRUE(decodeRecStart(u"1803050E0709\r"_qs));
    EXPECT_NEAR(*workingStatus().recordStart, at(2024, 3, 5, 14, 7, 8), 1e-9);
    ApplicationStatus::setModelStatus(withModel(3));
    ASSERT_TRUE(decodeRecStart(u"1803050E0709\r"_qs));
    EXPECT_NEAR(*workingStatus().recordStart, at(2024, 3, 5, 14, 7, 9), 1e-9);
}

TEST_F(StatusDecoderTest, IntervalsAndReservation) {
    // A first byte of 01 means minutes and 02 reads as seconds; the second byte is the count, and
    // a zero or absent count fails without changing the stored interval.
    ASSERT_TRUE(decodeInterval(u"010A\r"_qs));
    EXPECT_EQ(workingStatus().intervalUnit, IntervalUnit::Minutes);
    EXPECT_EQ(workingStatus().interval, 10);
    ASSERT_TRUE(decodeInterval(u"02FF\r"_qs));
    EXPECT_EQ(workingStatus().intervalUnit, IntervalUnit::Seconds);
    EXPECT_EQ(workingStatus().interval, 255);
    EXPECT_FALSE(decodeInterval(u"0100\r"_qs));
    EXPECT_FALSE(decodeInterval(u"01\r"_qs));
    EXPECT_EQ(workingStatus().interval, 255);

    // The reservation is day, hour and minute, then an interval as in decodeInterval: 1F 17 3B is
    // the 31st at 23:59, and 00 1E is 30 seconds. With this fresh working status the date lands in
    // December 1999.
    ASSERT_TRUE(decodeReservation(u"1F173B001E\r"_qs));
    EXPECT_NEAR(*workingStatus().reservedStart, at(1999, 12, 31, 23, 59, 0), 1e-9);
    EXPECT_EQ(workingStatus().reservedIntervalUnit, IntervalUnit::Seconds);
    EXPECT_EQ(workingStatus().reservedInterval, 30);
    ASSERT_TRUE(decodeReservation(u"0100000105\r"_qs));
    EXPECT_EQ(workingStatus().reservedIntervalUnit, IntervalUnit::Minutes);
    // Day 0 or 32, hour 24, minute 60, a zero interval and a short payload each fail and keep the
    // 5 stored before.
    for (const char* bad : {"0000000000\r", "2000000101\r", "0118000101\r", "01003C0101\r",
                            "0100000100\r", "01000001\r"})
        EXPECT_FALSE(decodeReservation(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(workingStatus().reservedInterval, 5);
}

TEST_F(StatusDecoderTest, StateFlags) {
    const struct {
        const char* payload;
        OperationState operation;
        ReservationState reservation;
        BatteryState battery;
        RecordingEnd recordingEnd;
    } cases[] = {
        {"00\r", OperationState::Stopped, ReservationState::None, BatteryState::Normal,
         RecordingEnd::Normal},
        {"01\r", OperationState::Recording, ReservationState::None, BatteryState::Normal,
         RecordingEnd::Normal},
        {"1E\r", OperationState::Paused, ReservationState::Registered, BatteryState::Low,
         RecordingEnd::BatteryFailure},
        {"E4\r", OperationState::Stopped, ReservationState::Registered, BatteryState::Normal,
         RecordingEnd::Normal},
        {"19\r", OperationState::Recording, ReservationState::None, BatteryState::Low,
         RecordingEnd::BatteryFailure},
    };
    // Read as bits, the rows agree with this scheme: the low two bits give the operation (00
    // stopped, 01 recording, 10 paused), 0x04 a registered reservation, 0x08 low battery and 0x10
    // a battery-failure end. The top three bits of E4 are ignored. Low bits 11 are rejected, as 03
    // and 1F show.
    for (const auto& c : cases) {
        ApplicationStatus::newWorkingStatus();
        ASSERT_TRUE(decodeState(QString::fromLatin1(c.payload))) << c.payload;
        EXPECT_EQ(workingStatus().operation, c.operation) << c.payload;
        EXPECT_EQ(workingStatus().reservation, c.reservation) << c.payload;
        EXPECT_EQ(workingStatus().battery, c.battery) << c.payload;
        EXPECT_EQ(workingStatus().recordingEnd, c.recordingEnd) << c.payload;
    }
    ApplicationStatus::newWorkingStatus();
    EXPECT_FALSE(decodeState(u"03\r"_qs));
    EXPECT_FALSE(decodeState(u"1F\r"_qs));
    EXPECT_FALSE(workingStatus().operation);
    EXPECT_FALSE(workingStatus().battery);
}

TEST_F(StatusDecoderTest, RecordedModeAndLoopCount) {
    const struct {
        const char* payload;
        RecordMode mode;
        int loops;
    } cases[] = {
        {"0107\r", RecordMode::Loop, 0},    {"0103\r", RecordMode::Loop, 3},
        {"0104\r", RecordMode::Loop, 4},    {"0003\r", RecordMode::OneTime, 0},
        {"0200\r", RecordMode::OneTime, 0},
    };
    // A first byte of 01 means loop mode, and anything else means one-time with no loop count; the
    // second byte gives the loops, 3 and 4 as they stand, while 07 reads as 0.
    for (const auto& c : cases) {
        ASSERT_TRUE(decodeRecordedMode(QString::fromLatin1(c.payload))) << c.payload;
        EXPECT_EQ(workingStatus().recordedMode, c.mode) << c.payload;
        EXPECT_EQ(workingStatus().loopCount, c.loops) << c.payload;
    }
}

TEST_F(StatusDecoderTest, BatteryNameFlagsAndMode) {
    // Raw 0x320, which is 800, reads 2.5 V, the same raw value the full read below sets on the
    // simulator; a three-digit payload fails.
    ASSERT_TRUE(decodeBattery(u"03FF\r"_qs));
    EXPECT_DOUBLE_EQ(*workingStatus().batteryVoltage, 3.2);
    ASSERT_TRUE(decodeBattery(u"0320\r"_qs));
    EXPECT_DOUBLE_EQ(*workingStatus().batteryVoltage, 2.5);
    EXPECT_FALSE(decodeBattery(u"032\r"_qs));

    // Four bytes, one per ASCII character; a zero byte fails and keeps the old name.
    ASSERT_TRUE(decodeRecognitionName(u"41424344\r"_qs));
    EXPECT_EQ(workingStatus().loggerName, u"ABCD");
    EXPECT_FALSE(decodeRecognitionName(u"41420043\r"_qs));
    EXPECT_EQ(workingStatus().loggerName, u"ABCD") << "unchanged";
    // Two bytes of the code page make one character; blanks fill up to four.
    ASSERT_TRUE(decodeRecognitionName(u"82A04142\r"_qs));
    EXPECT_EQ(workingStatus().loggerName, u"あAB ");

    // Flag 00 is not downloaded and 01 downloaded; for the mode setting, 01 is loop and 00
    // one-time.
    ASSERT_TRUE(decodeDownloadFlag(u"00\r"_qs));
    EXPECT_EQ(workingStatus().download, DownloadState::NotDownloaded);
    ASSERT_TRUE(decodeDownloadFlag(u"01\r"_qs));
    EXPECT_EQ(workingStatus().download, DownloadState::Downloaded);

    ASSERT_TRUE(decodeModeSetting(u"01\r"_qs));
    EXPECT_EQ(workingStatus().nextRecordMode, RecordMode::Loop);
    ASSERT_TRUE(decodeModeSetting(u"00\r"_qs));
    EXPECT_EQ(workingStatus().nextRecordMode, RecordMode::OneTime);
}

TEST_F(StatusDecoderTest, MemoryPointerCountsRecordsOfTheModel) {
    ApplicationStatus::setModelStatus(withModel(1));  // 2 bytes per point
    // The pointer is bytes divided by the model's point size: 0x400 is 1024 bytes, 512 points of 2
    // bytes; 0x402 is 1026 bytes, 256 points of 4 bytes, with the remainder dropped.
    ASSERT_TRUE(decodeMemoryPointer(u"0400\r"_qs));
    EXPECT_EQ(workingStatus().memoryPointer, 512);
    ApplicationStatus::setModelStatus(withModel(3));  // 4 bytes per point
    ASSERT_TRUE(decodeMemoryPointer(u"0402\r"_qs));
    EXPECT_EQ(workingStatus().memoryPointer, 256);
    EXPECT_FALSE(decodeMemoryPointer(u"04\r"_qs));
}

TEST_F(StatusDecoderTest, Alarms) {
    ApplicationStatus::setModelStatus(withModel(3));
    // Raw 0000 with the bit off leaves the new record's 35 °C, while 8000, the same raw 0 with the
    // on bit 0x8000, converts it and rounds to whole degrees.
    ASSERT_TRUE(decodeUpperAlarm(u"0000\r"_qs));
    EXPECT_EQ(workingStatus().upperAlarm, AlarmSwitch::Off);
    EXPECT_EQ(workingStatus().upperAlarmCelsius, 35.0) << "a new record's limit";

    ASSERT_TRUE(decodeUpperAlarm(u"8000\r"_qs));
    EXPECT_EQ(workingStatus().upperAlarm, AlarmSwitch::On);
    EXPECT_EQ(workingStatus().upperAlarmCelsius,
              std::floor(HumiditySensor::shtRawToCelsius(0) + 0.5))
        << "raw 0";

    // Limits come back as the whole degrees they were set from.
    for (int celsius : {-20, 0, 15, 30, 35, 80}) {
        // Each whole degree is encoded to raw and formatted as four upper-case hex digits, once
        // with the on bit for the upper alarm and once without it for the lower.
        const int raw = static_cast<int>(std::lround(HumiditySensor::shtCelsiusToRaw(celsius)));
        const QString on =
            QStringLiteral("%1\r").arg(raw | 0x8000, 4, 16, QLatin1Char('0')).toUpper();
        const QString off = QStringLiteral("%1\r").arg(raw, 4, 16, QLatin1Char('0')).toUpper();
        ASSERT_TRUE(decodeUpperAlarm(on));
        EXPECT_EQ(workingStatus().upperAlarm, AlarmSwitch::On);
        EXPECT_EQ(workingStatus().upperAlarmCelsius, celsius) << on.toStdString();
        ASSERT_TRUE(decodeLowerAlarm(off));
        EXPECT_EQ(workingStatus().lowerAlarm, AlarmSwitch::Off);
        EXPECT_EQ(workingStatus().lowerAlarmCelsius, celsius) << off.toStdString();
    }

    ApplicationStatus::newWorkingStatus();
    // A non-hex or short payload fails.
    EXPECT_FALSE(decodeUpperAlarm(u"ERR\r"_qs));
    EXPECT_FALSE(decodeUpperAlarm(u"80\r"_qs));
    ApplicationStatus::setModelStatus(withModel(1));  // no alarms on a voltage logger
    EXPECT_FALSE(decodeUpperAlarm(u"8123\r"_qs));
    EXPECT_FALSE(decodeLowerAlarm(u"8123\r"_qs));
    // The failed reads leave the new record's values.
    EXPECT_EQ(workingStatus().upperAlarm, AlarmSwitch::Off);
    EXPECT_EQ(workingStatus().lowerAlarmCelsius, 15.0);
}

TEST_F(StatusDecoderTest, ResponsesAreRoutedByCode) {
    // decodeResponse takes the code and the whole answer and routes the payload by code: 42 goes
    // to the state decoder, 50 to the mode setting, and 21 has no decoder.
    EXPECT_TRUE(JobRunner::decodeResponse(u"42"_qs, u"42 1E\r"_qs));
    EXPECT_EQ(workingStatus().operation, OperationState::Paused);
    EXPECT_TRUE(JobRunner::decodeResponse(u"50"_qs, u"50 01\r"_qs));
    EXPECT_EQ(workingStatus().nextRecordMode, RecordMode::Loop);
    EXPECT_FALSE(JobRunner::decodeResponse(u"21"_qs, u"21 0001,\r"_qs));
}

// A complete status read of every model through the transport and the simulated logger.
class StatusReadTest : public SimulatedLinkTest {};

TEST_F(StatusReadTest, EveryModelIsReadFieldByField) {
    const struct {
        SimLoggerModel sim;
        int model;
        int bytesPerPoint;
        bool alarms;
        bool loop;
        int loops;
        int points;
        bool minutes;
        int interval;
    } cases[] = {
        {SimLoggerModel::QM610_V30, 0, 2, false, false, 0, 250, false, 10},
        {SimLoggerModel::QM610_V, 1, 2, false, true, 2, 100, true, 5},
        {SimLoggerModel::QM610_A, 2, 2, false, true, 0, 30000, false, 1},
        {SimLoggerModel::QM630_TH, 3, 4, true, false, 0, 15000, true, 255},
        {SimLoggerModel::QM650_TK, 5, 4, false, true, 1, 7, false, 30},
        {SimLoggerModel::DN_630TH, 4, 4, true, true, 4, 1, false, 2},
        {SimLoggerModel::DN_650TK, 6, 4, false, false, 0, 0, false, 60},
    };
    const QDateTime start(QDate(2024, 3, 1), QTime(10, 0, 0));
    // Each model starts from reset state and a freshly filled simulator; the simulator's
    // next-record mode is set opposite to the recorded mode, so the two answers are seen to be
    // read separately.
    for (const auto& c : cases) {
        SCOPED_TRACE(SimModelTable::of(c.sim).responseName.toStdString());
        ApplicationStatus::resetState();
        ApplicationStatus::portNumber = kCom;
        JobRunner::resetState();
        plug(c.sim);
        LoggerSimulator::Recording recording;
        recording.points = c.points;
        recording.start = start;
        recording.interval = c.interval;
        recording.minutes = c.minutes;
        recording.loop = c.loop;
        recording.loops = c.loops;
        ASSERT_TRUE(sim->fillMemory(recording));
        sim->setRecordModeSettingLoop(!c.loop);
        sim->setRecognitionName("T-01");
        sim->setBatteryRaw(800);
        sim->setBatteryLow(true);
        const int upperRaw = static_cast<int>(std::lround(HumiditySensor::shtCelsiusToRaw(40)));
        const int lowerRaw = static_cast<int>(std::lround(HumiditySensor::shtCelsiusToRaw(-5)));
        // Only alarm models get alarm values, 40 °C with the on bit and -5 °C without it.
        if (c.alarms) sim->setAlarmRaw(upperRaw | 0x8000, lowerRaw);

        ASSERT_TRUE(identify());
        sim->clearReceivedCommands();
        ASSERT_TRUE(runJobToEnd(Job::StatusRead));
        EXPECT_TRUE(messages.shown.isEmpty());
        // 14 commands when the alarm reads 1A and 1B are included, 12 without them.
        EXPECT_EQ(sim->receivedCommands().size(), c.alarms ? 14 : 12);

        const LoggerStatus s = ApplicationStatus::currentStatus();
        const SimModel& m = SimModelTable::of(c.sim);
        EXPECT_EQ(s.model.model(), c.model);
        EXPECT_EQ(s.model.oneDataSize(), c.bytesPerPoint);
        EXPECT_NEAR(*s.firmwareVersion, m.versionMajor + m.versionMinor / 100.0, 1e-12);
        EXPECT_NEAR(*s.loggerClock, at(2024, 3, 5, 14, 7, 9), 1e-9);
        EXPECT_EQ(s.interval, c.interval);
        EXPECT_EQ(s.intervalUnit, c.minutes ? IntervalUnit::Minutes : IntervalUnit::Seconds);
        // With no points and no loops there has been no recording, so there is no record start.
        if (c.points == 0 && c.loops == 0) {
            EXPECT_FALSE(s.recordStart) << "no recording";
        } else {
            ASSERT_TRUE(s.recordStart);
            EXPECT_NEAR(*s.recordStart, at(2024, 3, 1, 10, 0, 0), 1e-9);
        }
        EXPECT_FALSE(s.reservedStart) << "no reservation";
        EXPECT_EQ(s.memoryPointer, c.points);
        EXPECT_EQ(s.operation, OperationState::Stopped);
        EXPECT_EQ(s.reservation, ReservationState::None);
        EXPECT_EQ(s.battery, BatteryState::Low);
        EXPECT_EQ(s.recordingEnd, RecordingEnd::Normal);
        EXPECT_EQ(s.recordedMode, c.loop ? RecordMode::Loop : RecordMode::OneTime);
        EXPECT_EQ(s.loopCount, c.loops);
        // Battery raw 800 gives 2.5 V, as in BatteryNameFlagsAndMode.
        EXPECT_DOUBLE_EQ(*s.batteryVoltage, 2.5);
        EXPECT_EQ(s.loggerName, u"T-01");
        EXPECT_EQ(s.download, DownloadState::NotDownloaded);
        EXPECT_EQ(s.nextRecordMode, c.loop ? RecordMode::OneTime : RecordMode::Loop);
        EXPECT_EQ(s.upperAlarm, c.alarms ? AlarmSwitch::On : AlarmSwitch::Off);
        EXPECT_EQ(s.upperAlarmCelsius, c.alarms ? 40.0 : 35.0);
        EXPECT_EQ(s.lowerAlarm, AlarmSwitch::Off);
        EXPECT_EQ(s.lowerAlarmCelsius, c.alarms ? -5.0 : 15.0);
    }
}

TEST_F(StatusReadTest, ARecordingLoggerWithDownloadedData) {
    LoggerSimulator::Recording recording;
    recording.points = 42;
    recording.start = QDateTime(QDate(2024, 3, 5), QTime(13, 0, 0));
    recording.interval = 1;
    recording.minutes = true;
    recording.running = true;
    // The simulator's clock stands at 14:07:09, so points at 13:00 and at every minute through
    // 14:07 make 68.
    ASSERT_TRUE(sim->fillMemory(recording));
    sim->setDownloaded(true);
    ASSERT_TRUE(identify());
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    const LoggerStatus s = ApplicationStatus::currentStatus();
    EXPECT_EQ(s.operation, OperationState::Recording);
    EXPECT_EQ(s.download, DownloadState::Downloaded);
    // 13:00 to 14:07:09 at one point a minute.
    EXPECT_EQ(s.memoryPointer, 68);
}

TEST_F(StatusReadTest, AReservedStart) {
    // Sets a reservation straight through answer(): 14 with day 06, hour 09 and minute 0A, then 16
    // with minutes and 5; each is acknowledged with its bare code.
    ASSERT_EQ(sim->answer("14 06090A"), QByteArray("14\r"));
    ASSERT_EQ(sim->answer("16 0105"), QByteArray("16\r"));
    ASSERT_TRUE(identify());
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    const LoggerStatus s = ApplicationStatus::currentStatus();
    EXPECT_EQ(s.operation, OperationState::Stopped);
    EXPECT_EQ(s.reservation, ReservationState::Registered);
    ASSERT_TRUE(s.reservedStart);
    const DateTimeSerial::Parts reserved = DateTimeSerial::split(*s.reservedStart);
    EXPECT_EQ(reserved.day, 6);
    EXPECT_EQ(reserved.hour, 9);
    EXPECT_EQ(reserved.minute, 10);
    EXPECT_EQ(s.reservedIntervalUnit, IntervalUnit::Minutes);
    EXPECT_EQ(s.reservedInterval, 5);
}

TEST_F(StatusReadTest, TheAlarmReadsFollowTheModelOfTheLastModelResponse) {
    plug(SimLoggerModel::QM610_V);
    ASSERT_TRUE(identify());
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    // A voltage model, so after its model answer the alarm reads are left out of the list.
    EXPECT_FALSE(sim->receivedCommands().contains(u"1A"_qs));
    EXPECT_FALSE(sim->receivedCommands().contains(u"1B"_qs));
    EXPECT_EQ(ApplicationStatus::currentStatus().model.model(), 1);
}

}  // namespace
