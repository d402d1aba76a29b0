/*
 * Checks LoggerStatus, the record of one logger's settings and recording state. Memory is a ring
 * of the model's maxPoints slots: recordedPoints and recHeadPointer follow from loopCount and
 * memoryPointer, recDateTime dates a slot from recordStart and intervalSerial, and allData orders
 * raw points oldest first with a date and a point type each. Alarm limits are kept in Celsius and
 * shown, set and checked in the unit chosen by the global mode from
 * ApplicationStatus::saveTempMode.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/RawReadings.h"
#include "data/Series.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_MINUTE;
using DateTimeSerial::ONE_SECOND;

class LoggerStatusTest : public PlatformTest {
  protected:
    // Builds a recording begun 2017/01/25 09:30:00 at 10-second intervals with the given model,
    // loop count and memory pointer, either of the last two possibly absent.
    static LoggerStatus Recording(int model, std::optional<int> loops,
                                  std::optional<std::int32_t> pointer) {
        LoggerStatus s;
        s.model.setModel(model);
        s.loopCount = loops;
        s.memoryPointer = pointer;
        s.recordStart =
            DateTimeSerial::dateSerial(2017, 1, 25) + DateTimeSerial::timeSerial(9, 30, 0);
        s.interval = 10;
        s.intervalUnit = IntervalUnit::Seconds;
        return s;
    }
};

// A new record is model 3 with both alarms off at 35 and 15 °C, nothing recorded, the head at slot
// 1 and an interval of 0 days.
TEST_F(LoggerStatusTest, NewRecord) {
    LoggerStatus s;
    EXPECT_EQ(s.model.name(), u"QM630-TH");
    EXPECT_EQ(s.upperAlarm, AlarmSwitch::Off);
    EXPECT_EQ(s.lowerAlarm, AlarmSwitch::Off);
    EXPECT_EQ(s.upperAlarmCelsius, 35.0);
    EXPECT_EQ(s.lowerAlarmCelsius, 15.0);
    EXPECT_FALSE(s.operation);
    EXPECT_FALSE(s.recordStart);
    EXPECT_FALSE(s.memoryPointer);
    EXPECT_FALSE(s.loopCount);
    EXPECT_FALSE(s.firmwareVersion);
    EXPECT_TRUE(s.loggerName.isEmpty());
    EXPECT_EQ(s.recordedPoints(), 0);
    EXPECT_EQ(s.recHeadPointer(), 1);
    EXPECT_EQ(s.intervalSerial(), 0.0);
}

// The cases follow one rule: with loops above 0 the memory is full, so points are maxPoints and
// the head is the slot after the pointer, or slot 1 when the pointer is at or past the end; with 0
// or no loops, points are the pointer capped at maxPoints and the head is slot 1. An absent
// pointer counts as 0.
TEST_F(LoggerStatusTest, PointsAndHeadSlot) {
    const struct {
        int model;  // 3: 15000 points, 0: 30000 points
        std::optional<int> loops;
        std::optional<std::int32_t> pointer;
        std::int32_t points;
        std::int32_t head;
    } cases[] = {
        {3, 2, 100, 15000, 101},
        {3, 0, 250, 250, 1},
        {3, 1, 15000, 15000, 1},
        {3, 1, 14999, 15000, 15000},
        {3, 0, 0, 0, 1},
        {3, 0, 15000, 15000, 1},
        {3, 0, 15001, 15000, 1},
        {3, 1, 20000, 15000, 1},
        {0, 4, 29999, 30000, 30000},
        {0, 1, 15000, 30000, 15001},
        {3, std::nullopt, 250, 250, 1},
        {3, std::nullopt, std::nullopt, 0, 1},
    };
    for (const auto& c : cases) {
        const LoggerStatus s = Recording(c.model, c.loops, c.pointer);
        EXPECT_EQ(s.recordedPoints(), c.points)
            << c.model << " " << c.loops.value_or(-1) << " " << c.pointer.value_or(-1);
        EXPECT_EQ(s.recHeadPointer(), c.head)
            << c.model << " " << c.loops.value_or(-1) << " " << c.pointer.value_or(-1);
    }
}

// A slot's date is start plus (pass × maxPoints + slot − 1) intervals: with loops 2 and pointer
// 100, slot 101 falls in pass 1 (15000 + 100 = 15100) and slot 100 in pass 2 (30000 + 99 = 30099).
TEST_F(LoggerStatusTest, SlotDatesOfAWrappedMemory) {
    const LoggerStatus s = Recording(3, 2, 100);
    const double start = *s.recordStart;
    const double interval = 10 * ONE_SECOND;
    EXPECT_DOUBLE_EQ(s.intervalSerial(), interval);
    // Slot 101 was written in the pass before the last one, slot 100 last.
    EXPECT_DOUBLE_EQ(s.recDateTime(101), start + interval * 15100);
    EXPECT_DOUBLE_EQ(s.recDateTime(100), start + interval * 30099);
    EXPECT_EQ(s.firstPointTimeText(),
              DateTimeSerial::format(start + interval * 15100, u"yyyy/mm/dd hh:nn:ss"_qs));
    // 30099 × 10 s after 09:30:00 is 3 days 11:36:30 later.
    EXPECT_EQ(s.lastPointTimeText(), u"2017/01/28 21:06:30");
    EXPECT_EQ(s.recordStartText(), u"2017/01/25 09:30:00");
}

// Without a wrap slot 1 is the start itself; slot 250 is 249 × 10 s = 41 min 30 s later, at
// 10:11:30.
TEST_F(LoggerStatusTest, SlotDatesWithoutWrap) {
    const LoggerStatus s = Recording(3, 0, 250);
    const double start = *s.recordStart;
    EXPECT_DOUBLE_EQ(s.recDateTime(1), start);
    EXPECT_DOUBLE_EQ(s.recDateTime(250), start + 249 * 10 * ONE_SECOND);
    EXPECT_EQ(s.firstPointTimeText(), u"2017/01/25 09:30:00");
    EXPECT_EQ(s.lastPointTimeText(), u"2017/01/25 10:11:30");
    EXPECT_EQ(s.recordedPointsText(), u"250点");
}

// intervalSerial is in days: 10 minutes is 10 / 1440 and 10 seconds 10 / 86400, and an absent unit
// counts as seconds.
TEST_F(LoggerStatusTest, IntervalInDays) {
    LoggerStatus s;
    s.interval = 10;
    s.intervalUnit = IntervalUnit::Minutes;
    EXPECT_DOUBLE_EQ(s.intervalSerial(), 0.00694444444444446);
    s.intervalUnit = IntervalUnit::Seconds;
    EXPECT_DOUBLE_EQ(s.intervalSerial(), 10 * 0.0000115740740740741);
    s.intervalUnit.reset();
    EXPECT_DOUBLE_EQ(s.intervalSerial(), 10 * ONE_SECOND);
    s.interval = 255;
    s.intervalUnit = IntervalUnit::Minutes;
    EXPECT_DOUBLE_EQ(s.intervalSerial(), 255 * ONE_MINUTE);
}

// The Fahrenheit views convert the Celsius fields, 35 to 95 and 15 to 59; the setters store the
// Celsius value back, 212 °F as 100 °C.
TEST_F(LoggerStatusTest, FahrenheitViewsOfTheAlarmLimits) {
    LoggerStatus s;
    EXPECT_DOUBLE_EQ(s.upperAlarmFahrenheit(), 95);
    EXPECT_DOUBLE_EQ(s.lowerAlarmFahrenheit(), 59);
    s.setLowerAlarmFahrenheit(59);
    EXPECT_NEAR(*s.lowerAlarmCelsius, 15, 1e-12);
    s.setUpperAlarmFahrenheit(212);
    EXPECT_NEAR(*s.upperAlarmCelsius, 100, 1e-12);
    EXPECT_NEAR(s.upperAlarmFahrenheit(), 212, 1e-12);
}

// In these cases lower-case v's and blanks around the number are passed over, so " v1.02 " and
// "vv2v" give 1.02 and 2, while "V1.02" or "abc" store 0; the text shows the number with two
// decimals after a v.
TEST_F(LoggerStatusTest, VersionText) {
    LoggerStatus s;
    EXPECT_EQ(s.versionText(), u"v0.00");
    const struct {
        const char16_t* written;
        double stored;
        const char16_t* read;
    } cases[] = {{u"V1.02", 0, u"v0.00"},   {u" v1.02 ", 1.02, u"v1.02"}, {u"1.5", 1.5, u"v1.50"},
                 {u"vv2v", 2, u"v2.00"},    {u"abc", 0, u"v0.00"},        {u"", 0, u"v0.00"},
                 {u"v 1.10", 1.1, u"v1.10"}};
    for (const auto& c : cases) {
        // The 9.99 set before each case shows the setter always replaces the value, 0 included,
        // and never leaves it unset.
        s.firmwareVersion = 9.99;
        s.setVersionText(QString::fromUtf16(c.written));
        ASSERT_TRUE(s.firmwareVersion);
        EXPECT_DOUBLE_EQ(*s.firmwareVersion, c.stored)
            << QString::fromUtf16(c.written).toStdString();
        EXPECT_EQ(s.versionText(), QString::fromUtf16(c.read));
        // Read twice: showing the version must not change it.
        EXPECT_EQ(s.versionText(), QString::fromUtf16(c.read));
    }
}

// Unset fields show placeholder texts; capacityText follows the model's maxPoints, 15,000 or
// 30,000, and the reserved start shows only day, hour and minute.
TEST_F(LoggerStatusTest, PanelTexts) {
    LoggerStatus s;
    EXPECT_EQ(s.capacityText(), u"(15,000点日時)");
    EXPECT_EQ(s.recordStartText(), u"記録無し");
    EXPECT_EQ(s.reservedStartText(), u"登録無し");
    EXPECT_EQ(s.operationText(), u"未設定");
    EXPECT_EQ(s.intervalText(), u"未設定");

    s.model.setModel(0);
    EXPECT_EQ(s.capacityText(), u"(30,000点日時)");
    s.loggerName = u"AB12"_qs;
    EXPECT_EQ(s.loggerNameText(), u"AB12");
    s.interval = 10;
    s.intervalUnit = IntervalUnit::Seconds;
    EXPECT_EQ(s.intervalText(), u"10秒");
    s.reservedInterval = 5;
    s.reservedIntervalUnit = IntervalUnit::Minutes;
    EXPECT_EQ(s.reservedIntervalText(), u"5分");
    s.reservedStart = DateTimeSerial::dateSerial(2016, 3, 5) + DateTimeSerial::timeSerial(14, 7, 0);
    EXPECT_EQ(s.reservedStartText(), u"05日 14時07分");

    // A registered reservation wins over the operation state, whether recording or stopped.
    s.operation = OperationState::Recording;
    s.reservation = ReservationState::None;
    EXPECT_EQ(s.operationText(), u"記録中");
    s.reservation = ReservationState::Registered;
    EXPECT_EQ(s.operationText(), u"予約登録中");
    s.operation = OperationState::Stopped;
    EXPECT_EQ(s.operationText(), u"予約登録中");

    // The battery shows one decimal, 2.45 as 2.5V.
    s.batteryVoltage = 3.0;
    EXPECT_EQ(s.batteryVoltageText(), u"3.0V");
    s.batteryVoltage = 2.45;
    EXPECT_EQ(s.batteryVoltageText(), u"2.5V");
    s.nextRecordMode = RecordMode::Loop;
    EXPECT_EQ(s.nextRecordModeText(), u"ループ");
    s.nextRecordMode = RecordMode::OneTime;
    EXPECT_EQ(s.nextRecordModeText(), u"ワンタイム");
    s.loopCount = 2;
    EXPECT_EQ(s.loopCountText(), u"2回");
}

// With a switch on, the limit shows in whole degrees, -19.5 as -20; a switch off shows full-width
// ＯＦＦ.
TEST_F(LoggerStatusTest, AlarmTextsInCelsius) {
    LoggerStatus s;
    EXPECT_EQ(s.upperAlarmText(), u"ＯＦＦ");
    EXPECT_EQ(s.lowerAlarmText(), u"ＯＦＦ");
    s.upperAlarm = AlarmSwitch::On;
    s.lowerAlarm = AlarmSwitch::On;
    EXPECT_EQ(s.upperAlarmText(), u"35℃");
    EXPECT_EQ(s.lowerAlarmText(), u"15℃");
    s.lowerAlarmCelsius = -19.5;
    EXPECT_EQ(s.lowerAlarmText(), u"-20℃");
    // An unset limit reads as 0 and is set to 0 by reading it.
    s.upperAlarmCelsius.reset();
    EXPECT_EQ(s.upperAlarmText(), u"0℃");
    EXPECT_EQ(s.upperAlarmCelsius, 0.0);
}

// In Fahrenheit mode the limits show converted, 35 °C as 95 and 15 °C as 59.
TEST_F(LoggerStatusTest, AlarmTextsInFahrenheit) {
    ApplicationStatus::saveTempMode(1);
    LoggerStatus s;
    EXPECT_EQ(s.upperAlarmText(), u"ＯＦＦ");
    s.upperAlarm = AlarmSwitch::On;
    s.lowerAlarm = AlarmSwitch::On;
    EXPECT_EQ(s.upperAlarmText(), u"95ﾟＦ");
    EXPECT_EQ(s.lowerAlarmText(), u"59ﾟＦ");
    s.setUpperAlarmFahrenheit(100);
    EXPECT_EQ(s.upperAlarmText(), u"100ﾟＦ");
    // An unset limit shows as 32 °F and stays unset.
    s.lowerAlarmCelsius.reset();
    EXPECT_EQ(s.lowerAlarmText(), u"32ﾟＦ");
    EXPECT_FALSE(s.lowerAlarmCelsius);
}

// The copy keeps the other-model name, number, pointer and logger name; changing the copy's model
// and pointer afterwards leaves s as it was.
TEST_F(LoggerStatusTest, DeepCopyIsIndependent) {
    LoggerStatus s = Recording(5, 1, 77);
    s.loggerName = u"ABCD"_qs;
    s.model.setOtherModelName(u"file model"_qs);
    LoggerStatus copy = s.deepCopy();
    EXPECT_EQ(copy.model.name(), u"file model");
    EXPECT_EQ(copy.model.model(), 5);
    EXPECT_EQ(copy.memoryPointer, 77);
    EXPECT_EQ(copy.loggerName, u"ABCD");
    copy.model.setModel(0);
    copy.model.setOtherModelName(QString());
    copy.memoryPointer = 1;
    EXPECT_EQ(s.model.model(), 5);
    EXPECT_EQ(s.model.name(), u"file model");
    EXPECT_EQ(s.memoryPointer, 77);
}

RawReadings rawPoints(int count) {
    RawReadings raw;
    for (int i = 0; i < count; ++i) {
        raw.data1->addOneData(7000);  // 30.4 °C
        raw.data2->addOneData(1500);
    }
    return raw;
}

// With loops 1 and pointer 100, points run from slot 101 to 15000 and then 1 to 100, so point i is
// dated i + 99 intervals after the start: point 1 at 100, point 15000 at 15099. Dates rise by one
// interval each, and the point type is 1 on the first point and 0 on the rest.
TEST_F(LoggerStatusTest, DataSetOfAWrappedLoopRunsFromOldestToNewest) {
    const LoggerStatus s = Recording(3, 1, 100);
    const std::shared_ptr<DataSet> data = s.allData(rawPoints(15000));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->dataValueCount(), 3);
    EXPECT_DOUBLE_EQ(data->dataValue(1)->baseValue(1).toDouble(), 30.4);
    EXPECT_EQ(data->recDate->kind.code(), 1);
    EXPECT_EQ(data->dataType->kind.code(), 2);
    ASSERT_EQ(data->recDate->size(), 15000);
    ASSERT_EQ(data->dataType->size(), 15000);

    const double start = *s.recordStart;
    const double interval = s.intervalSerial();
    auto date = [&](int i) { return data->recDate->storedValue(i).toDouble(); };
    EXPECT_TRUE(data->recDate->storedValue(1).isDate());
    // Point 1 is slot 101, written one pass before slot 100.
    EXPECT_DOUBLE_EQ(date(1), start + interval * 100);
    EXPECT_DOUBLE_EQ(date(14900), start + interval * 14999);  // slot 15000
    EXPECT_DOUBLE_EQ(date(14901), start + interval * 15000);  // slot 1
    EXPECT_DOUBLE_EQ(date(15000), start + interval * 15099);  // slot 100
    for (int i = 2; i <= 15000; ++i) ASSERT_NEAR(date(i) - date(i - 1), interval, 1e-9) << i;
    EXPECT_EQ(data->recDate->minIndex(), 1);
    EXPECT_EQ(data->recDate->maxIndex(), 15000);

    EXPECT_EQ(data->dataType->baseValue(1).toInteger(), 1);
    for (int i = 2; i <= 15000; ++i) ASSERT_EQ(data->dataType->baseValue(i).toInteger(), 0) << i;
}

// Without a start date, or with a pointer of 0, the channels are still built but neither dates nor
// point types get values; with no raw points there is no data set at all.
TEST_F(LoggerStatusTest, DataSetWithoutStartDateOrPointsHasNoTimeStamps) {
    LoggerStatus noStart = Recording(3, 0, 5);
    noStart.recordStart.reset();
    LoggerStatus noPoints = Recording(3, 0, 0);
    for (const LoggerStatus& s : {noStart, noPoints}) {
        const std::shared_ptr<DataSet> data = s.allData(rawPoints(5));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->dataValueCount(), 3);
        EXPECT_EQ(data->recDate->size(), 0);
        EXPECT_EQ(data->dataType->size(), 0);
        EXPECT_EQ(data->recDate->kind.code(), 1);
        EXPECT_EQ(data->dataType->kind.code(), 2);
    }
    EXPECT_FALSE(Recording(3, 0, 5).allData(RawReadings()));
}

std::shared_ptr<DataSet> temperatures(std::initializer_list<double> values) {
    auto data = std::make_shared<DataSet>();
    auto channel = std::make_shared<Series>();
    channel->kind.setCode(11);
    for (double v : values) channel->addOneData(v);
    data->dataValueAdd(channel);
    return data;
}

// Collects the 1-based indices of points flagged on channel 1 for the upper or lower alarm.
std::vector<int> flags(const DataSet& data, bool upper) {
    std::vector<int> flagged;
    const auto channel = data.dataValue(1);
    for (int i = 1; i <= channel->size(); ++i) {
        if (upper ? channel->alarmUpper(i) : channel->alarmLower(i)) flagged.push_back(i);
    }
    return flagged;
}

// Limits are inclusive: 15 is flagged low and 35.4 high, while 34.99 and 35 stay below 35.4 and
// are not flagged.
TEST_F(LoggerStatusTest, AlarmCheckFlagsInclusiveLimits) {
    LoggerStatus s;  // temperature/humidity: both alarms on channel 1
    s.upperAlarm = AlarmSwitch::On;
    s.lowerAlarm = AlarmSwitch::On;
    s.upperAlarmCelsius = 35.4;  // checked as it is, not as 35
    auto data = temperatures({14.99, 15, 20, 34.99, 35, 35.4, 36});
    s.alarmCheck(*data);
    EXPECT_EQ(flags(*data, true), (std::vector<int>{6, 7}));
    EXPECT_EQ(flags(*data, false), (std::vector<int>{1, 2}));
}

// An alarm switched off flags nothing; model 5's alarm data numbers are -1, so even with both
// switches on neither 10 nor 400 is flagged.
TEST_F(LoggerStatusTest, AlarmCheckSkipsAlarmsThatAreOffOrAbsent) {
    LoggerStatus s;
    s.lowerAlarm = AlarmSwitch::On;
    auto data = temperatures({10, 40});
    s.alarmCheck(*data);
    EXPECT_TRUE(flags(*data, true).empty());
    EXPECT_EQ(flags(*data, false), (std::vector<int>{1}));

    LoggerStatus thermocouple;
    thermocouple.model.setModel(5);
    thermocouple.upperAlarm = AlarmSwitch::On;
    thermocouple.lowerAlarm = AlarmSwitch::On;
    auto hot = temperatures({10, 400});
    thermocouple.alarmCheck(*hot);
    EXPECT_TRUE(flags(*hot, true).empty());
    EXPECT_TRUE(flags(*hot, false).empty());
}

// A limit is converted, never rounded: 27 °C and 22 °C are 80.6 °F and
// 71.6 °F, and a set in either unit finds the same points beyond them.
TEST_F(LoggerStatusTest, AlarmLimitsInFahrenheitAreConvertedNotRounded) {
    LoggerStatus s;
    s.upperAlarm = AlarmSwitch::On;
    s.lowerAlarm = AlarmSwitch::On;
    s.upperAlarmCelsius = 27;
    s.lowerAlarmCelsius = 22;
    EXPECT_DOUBLE_EQ(*s.alarmLimit(true, true), 80.6);
    EXPECT_DOUBLE_EQ(*s.alarmLimit(false, true), 71.6);
    EXPECT_EQ(*s.alarmLimit(true, false), 27);
    EXPECT_EQ(*s.alarmLimit(false, false), 22);
    const std::initializer_list<double> celsius = {21.5, 21.99, 22, 22.2, 26.9, 27, 27.1, 27.4};
    std::vector<int> flagged[2][2];
    for (const int mode : {0, 1}) {
        ApplicationStatus::saveTempMode(mode);
        auto data = temperatures(celsius);
        // In Fahrenheit mode the channel is converted before the check, which compares it against
        // the converted limits, so both modes flag the same indices.
        if (mode == 1) data->channelToFahrenheit();
        s.alarmCheck(*data);
        flagged[mode][0] = flags(*data, true);
        flagged[mode][1] = flags(*data, false);
    }
    EXPECT_EQ(flagged[0][0], (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(flagged[0][1], (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(flagged[1][0], flagged[0][0]);
    EXPECT_EQ(flagged[1][1], flagged[0][1]);
}

// The upper limit set as 100 °F reads back as 100 through Celsius, so 100 is flagged and 99.99 is
// not; 59, the 15 °C default, is flagged low.
TEST_F(LoggerStatusTest, AlarmCheckInFahrenheit) {
    ApplicationStatus::saveTempMode(1);
    LoggerStatus s;
    s.upperAlarm = AlarmSwitch::On;
    s.lowerAlarm = AlarmSwitch::On;
    s.setUpperAlarmFahrenheit(100);  // 37.77… °C, back to 100 °F
    auto data = temperatures({58.99, 59, 99.99, 100});
    s.alarmCheck(*data);
    EXPECT_EQ(flags(*data, true), (std::vector<int>{4}));
    EXPECT_EQ(flags(*data, false), (std::vector<int>{1, 2}));
}

}  // namespace

// The logger keeps a reservation's day of month, hour and minute only: its
// date is the next one with them at or after the logger's clock.
TEST_F(LoggerStatusTest, AReservedStartHappensOnTheNextDateItsDayAndTimeComeRound) {
    using DateTimeSerial::serial;
    const struct {
        DateTimeSerial::Parts clock;
        int day, hour, minute;
        DateTimeSerial::Parts expected;
    } cases[] = {
        // The turn of the year.
        {{2026, 12, 31, 23, 50, 0}, 1, 0, 10, {2027, 1, 1, 0, 10, 0}},
        {{2026, 12, 20, 9, 0, 0}, 20, 10, 0, {2026, 12, 20, 10, 0, 0}},
        // Earlier today: next month.
        {{2026, 12, 20, 11, 0, 0}, 20, 10, 0, {2027, 1, 20, 10, 0, 0}},
        // The minute the clock is in still counts.
        {{2026, 12, 20, 10, 0, 30}, 20, 10, 0, {2026, 12, 20, 10, 0, 0}},
        // February has no 30th: passed over, as the logger passes it.
        {{2027, 1, 31, 12, 0, 0}, 30, 8, 0, {2027, 3, 30, 8, 0, 0}},
        {{2028, 2, 1, 0, 0, 0}, 29, 8, 0, {2028, 2, 29, 8, 0, 0}},
    };
    for (const auto& c : cases) {
        LoggerStatus s;
        s.loggerClock = serial(c.clock);
        // The decoder's stand-in month.
        s.reservedStart = serial({1999, 12, c.day, c.hour, c.minute, 0});
        // Only day, hour and minute are taken from reservedStart, and the search starts from
        // loggerClock.
        const std::optional<double> start = s.reservedStartOccurrence();
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(DateTimeSerial::format(*start, u"yyyy-mm-dd hh:nn"_qs),
                  DateTimeSerial::format(serial(c.expected), u"yyyy-mm-dd hh:nn"_qs));
    }
    // Without a logger clock there is nothing to search from, so there is no occurrence.
    LoggerStatus noClock;
    noClock.reservedStart = serial({1999, 12, 1, 0, 10, 0});
    EXPECT_FALSE(noClock.reservedStartOccurrence().has_value());
}
