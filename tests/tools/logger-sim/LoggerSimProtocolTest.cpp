/*
 * Checks the logger simulator's serial protocol command by command: identity, clock, recording
 * with its intervals and loop mode, memory blocks, sensor readings, reserved starts, settings, and
 * the refusal of bad input. A command is a two-character code with an optional parameter of
 * uppercase hex digits. A good answer echoes the code, then any value, and ends with a carriage
 * return; a refused one is ERR. The fixture's start opens a simulator for a model and points its
 * clock at the field now, so later moves the logger's time without waiting. Dates in answers are
 * six hex bytes: year within the century, month, day, hour, minute and second.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <memory>

#include "LoggerSimulator.h"
#include "support/LoggerSimTestPeer.h"

namespace {

class LoggerSimProtocolTest : public ::testing::Test {
  protected:
    void start(SimLoggerModel model) {
        sim = std::make_unique<LoggerSimulator>(model);
        ASSERT_TRUE(sim->open()) << sim->errorString().toStdString();
        // The simulator reads the time through this lambda on every command, so changing now takes
        // effect on the next ask.
        sim->setTimeSource([this] { return now; });
        peer = std::make_unique<LoggerSimTestPeer>(sim->portPath());
        ASSERT_TRUE(peer->isOpen());
    }
    QByteArray ask(const QByteArray& code, const QByteArray& param = {}) {
        return peer->ask(code, param);
    }
    void later(int seconds) { now = now.addSecs(seconds); }

    QDateTime now{QDate(2024, 3, 5), QTime(14, 7, 9)};
    std::unique_ptr<LoggerSimulator> sim;
    std::unique_ptr<LoggerSimTestPeer> peer;
};

struct ModelCase {
    SimLoggerModel model;
    const char* identity;  // the "00" answer
    bool twoReadings;
    bool alarms;
};

TEST_F(LoggerSimProtocolTest, EveryModelAnswersWithItsNameVersionAndShape) {
    const ModelCase cases[] = {
        {SimLoggerModel::QM610_V30, "00 QM610-V(30)12\r", false, false},
        {SimLoggerModel::QM610_V, "00 QM610-V12\r", false, false},
        {SimLoggerModel::QM610_A, "00 QM610-A11\r", false, false},
        {SimLoggerModel::QM630_TH, "00 QM630-TH15\r", true, true},
        {SimLoggerModel::QM650_TK, "00 QM650-TK13\r", true, false},
        {SimLoggerModel::DN_630TH, "00 DN-630TH20\r", true, true},
        {SimLoggerModel::DN_650TK, "00 DN-650TK1C\r", true, false},
    };
    // A present reading is code 31 or 32 followed by four hex digits.
    const QRegularExpression present("^3[12] [0-9A-F]{4}\r$");
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.identity);
        start(c.model);
        EXPECT_EQ(ask("00"), c.identity);
        // A logger without a recording: start date that fails validation, empty memory.
        EXPECT_EQ(ask("13"), "13 000000000000\r");
        // The memory pointer, the 44 value and the state byte all start at zero.
        EXPECT_EQ(ask("23"), "23 0000\r");
        EXPECT_EQ(ask("44"), "44 0000\r");
        EXPECT_EQ(ask("42"), "42 00\r");
        EXPECT_TRUE(present.match(QString::fromLatin1(ask("31"))).hasMatch());
        // Models with one reading refuse 32; models without alarms refuse 1A, 1B and the alarm
        // setting 18.
        if (c.twoReadings) {
            EXPECT_TRUE(present.match(QString::fromLatin1(ask("32"))).hasMatch());
        } else {
            EXPECT_EQ(ask("32"), "ERR\r");
        }
        for (const char* code : {"1A", "1B"})
            EXPECT_EQ(ask(code), c.alarms ? code + QByteArray(" 0000\r") : "ERR\r");
        EXPECT_EQ(ask("18", "8000"), c.alarms ? "18\r" : "ERR\r");
    }
}

TEST_F(LoggerSimProtocolTest, ClockRunsWithTheTimeSourceAndTheSpeedFactor) {
    start(SimLoggerModel::QM630_TH);
    // 14:07:09 on 2024-03-05 reads as 18 03 05 0E 07 09.
    EXPECT_EQ(ask("02"), "02 1803050E0709\r");
    later(90);
    // 90 s later the clock reads 14:08:39, which is 0E 08 27.
    EXPECT_EQ(ask("02"), "02 1803050E0827\r");

    // Setting 2024-01-01 00:00:59 makes the clock run on from there; two seconds later it reads
    // 00:01:01.
    EXPECT_EQ(ask("01", "18010100003B"), "01\r");
    later(2);
    EXPECT_EQ(ask("02"), "02 180101000101\r");

    // At speed 10, 6 s of the time source are 60 s on the logger, so 00:01:01 becomes 00:02:01.
    sim->setSpeed(10);
    later(6);
    EXPECT_EQ(ask("02"), "02 180101000201\r");

    EXPECT_EQ(ask("01", "180D01000000"), "ERR\r");  // month 13
    EXPECT_EQ(ask("01", "18020C00"), "ERR\r");      // too short
    // Refused settings leave the clock alone, and the source has not moved, so it still reads
    // 00:02:01.
    EXPECT_EQ(ask("02"), "02 180101000201\r");
}

TEST_F(LoggerSimProtocolTest, ClockFollowsADayCountSource) {
    start(SimLoggerModel::QM610_V);
    double days = 45356.5;  // 2024-03-05 12:00
    // The day-count source replaces the time source; 61 s more, added as a fraction of a day, make
    // 12:01:01.
    sim->setDayCountSource([&days] { return days; });
    EXPECT_EQ(ask("02"), "02 1803050C0000\r");
    days += 61.0 / 86400.0;
    EXPECT_EQ(ask("02"), "02 1803050C0101\r");
}

TEST_F(LoggerSimProtocolTest, RecordingTakesPointsAtTheIntervalUntilStopped) {
    start(SimLoggerModel::QM630_TH);
    // 48 01 sets the flag that 49 reads back; starting a recording clears it.
    EXPECT_EQ(ask("48", "01"), "48\r");
    EXPECT_EQ(ask("43", "01"), "43\r");
    // Parameter 0002 is unit 00 with value 2, a 2 s interval; the recording starts at once and the
    // state byte turns to 01.
    EXPECT_EQ(ask("11", "0002"), "11\r");
    EXPECT_EQ(ask("42"), "42 01\r");
    EXPECT_EQ(ask("13"), "13 1803050E0709\r");
    EXPECT_EQ(ask("12"), "12 0002\r");
    EXPECT_EQ(ask("23"), "23 0004\r");  // the first point is taken at the start
    EXPECT_EQ(ask("49"), "49 00\r");    // a new recording is not downloaded

    later(9);  // points at +0, +2, +4, +6, +8 s
    // Five points of 4 bytes are 20 bytes, 0x14.
    EXPECT_EQ(ask("23"), "23 0014\r");
    // With loop mode on, the first byte of 44 is 01, and the second byte, the loop count, is still
    // 0.
    EXPECT_EQ(ask("44"), "44 0100\r");

    // 17 stops the recording; the memory pointer and the start date stay as they were.
    EXPECT_EQ(ask("17"), "17\r");
    EXPECT_EQ(ask("42"), "42 00\r");
    later(10);
    EXPECT_EQ(ask("23"), "23 0014\r");
    EXPECT_EQ(ask("13"), "13 1803050E0709\r");  // the recording in memory keeps its start
}

TEST_F(LoggerSimProtocolTest, IntervalsBelowTheModelsShortestAreRefused) {
    struct Case {
        SimLoggerModel model;
        QByteArray tooShort;  // empty: every interval of 1 or more is allowed
        QByteArray shortest;
    };
    const Case cases[] = {
        {SimLoggerModel::QM610_V30, "", "0001"},
        {SimLoggerModel::QM630_TH, "0001", "0002"},
        {SimLoggerModel::QM650_TK, "0004", "0005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortest.constData());
        start(c.model);
        // 0000 is refused in every model.
        EXPECT_EQ(ask("11", "0000"), "ERR\r");
        EXPECT_EQ(ask("11", "0201"), "ERR\r");  // unit 02 does not exist
        // An empty tooShort means every interval of 1 or more is allowed, so no refusal is tried.
        if (!c.tooShort.isEmpty()) {
            EXPECT_EQ(ask("11", c.tooShort), "ERR\r");
        }
        // The refusals started nothing, as the state byte shows.
        EXPECT_EQ(ask("42"), "42 00\r");
        EXPECT_EQ(ask("11", c.shortest), "11\r");
        EXPECT_EQ(ask("42"), "42 01\r");
        EXPECT_EQ(ask("11", "0101"), "11\r");  // one minute is always allowed
    }
}

TEST_F(LoggerSimProtocolTest, ThermocoupleReportsItsStartOneSecondLate) {
    start(SimLoggerModel::QM650_TK);
    EXPECT_EQ(ask("11", "0005"), "11\r");
    // The start reads 14:07:10 although the clock said 14:07:09.
    EXPECT_EQ(ask("13"), "13 1803050E070A\r");
}

TEST_F(LoggerSimProtocolTest, OneTimeRecordingStopsWhenTheMemoryIsFull) {
    start(SimLoggerModel::QM610_V);
    EXPECT_EQ(ask("11", "0001"), "11\r");
    // 40000 s at 1 s would be 40001 points; the one-time recording stops at the 30000 the memory
    // holds.
    later(40000);
    EXPECT_EQ(ask("23"), "23 EA60\r");  // 30000 points of 2 bytes
    EXPECT_EQ(ask("42"), "42 00\r");
    // With loop mode off, both bytes of 44 stay 0.
    EXPECT_EQ(ask("44"), "44 0000\r");
}

TEST_F(LoggerSimProtocolTest, LoopRecordingWrapsRoundTheMemoryAndCountsLoops) {
    start(SimLoggerModel::QM610_V);
    EXPECT_EQ(ask("43", "01"), "43\r");
    EXPECT_EQ(ask("11", "0001"), "11\r");
    later(30010);  // 30011 points: slot 11 of the second pass written last
    // 11 slots of 2 bytes put the pointer at 22 bytes, 0x16, and 44 shows one completed loop.
    EXPECT_EQ(ask("23"), "23 0016\r");
    EXPECT_EQ(ask("44"), "44 0101\r");
    EXPECT_EQ(ask("42"), "42 01\r");
    later(60000);
    // 60000 more points are exactly two more passes, so the pointer is back on the same slot and
    // the count reaches 3.
    EXPECT_EQ(ask("23"), "23 0016\r");
    EXPECT_EQ(ask("44"), "44 0103\r");
}

// Strips the 3-byte echo and the trailing comma and carriage return, then splits at commas; every
// item, the last one included, is followed by a comma.
QList<QByteArray> itemsOf(const QByteArray& answer) {
    EXPECT_TRUE(answer.startsWith("21 ")) << answer.left(20).constData();
    EXPECT_TRUE(answer.endsWith(",\r")) << answer.right(20).constData();
    QList<QByteArray> items = answer.mid(3, answer.size() - 5).split(',');
    return items;
}

TEST_F(LoggerSimProtocolTest, BlocksReturnTheSlotsInMemoryOrder) {
    start(SimLoggerModel::QM610_V);
    LoggerSimulator::Recording r;
    r.points = 2500;
    ASSERT_TRUE(sim->fillMemory(r));
    // 2500 points of 2 bytes are 5000 bytes, 0x1388.
    EXPECT_EQ(ask("23"), "23 1388\r");

    // The parameter is the first and last slot, 1-based, four hex digits each: 0001 to 03E8 covers
    // slots 1 to 1000.
    const QList<QByteArray> first = itemsOf(ask("21", "000103E8"));
    ASSERT_EQ(first.size(), 1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(first[i].size(), 4);
        ASSERT_EQ(QString::fromLatin1(first[i]), sim->memoryItemText(i + 1));
    }
    // 07D1 to 09C4 covers slots 2001 to 2500.
    const QList<QByteArray> last = itemsOf(ask("21", "07D109C4"));
    ASSERT_EQ(last.size(), 500);
    EXPECT_EQ(QString::fromLatin1(last.back()), sim->memoryItemText(2500));
    EXPECT_EQ(ask("21", "09C509C5"), "21 FFFF,\r");  // never written: erased memory

    // Refused are slot 0, a first slot after the last, slot 30001 past the end of memory, a
    // missing last slot, and a non-hex digit.
    for (const char* bad : {"00000001", "00050004", "00017531", "0001", "0001000G"})
        EXPECT_EQ(ask("21", bad), "ERR\r") << bad;
}

TEST_F(LoggerSimProtocolTest, TemperatureHumidityItemsCarryPlausibleSensorReadings) {
    start(SimLoggerModel::QM630_TH);
    LoggerSimulator::Recording r;
    r.points = 50;
    r.interval = 60;
    ASSERT_TRUE(sim->fillMemory(r));
    // 0x32 is 50 slots.
    const QList<QByteArray> items = itemsOf(ask("21", "00010032"));
    ASSERT_EQ(items.size(), 50);
    for (const QByteArray& item : items) {
        // Each item holds two 4-digit readings, soT first and soRh after it.
        ASSERT_EQ(item.size(), 8);
        const int soT = item.left(4).toInt(nullptr, 16);
        const int soRh = item.mid(4).toInt(nullptr, 16);
        EXPECT_GT(soT, 5400);   // about 15 °C
        EXPECT_LT(soT, 7500);   // about 35 °C
        EXPECT_GT(soRh, 900);   // about 30 %RH
        EXPECT_LT(soRh, 2300);  // about 70 %RH
    }
}

// Reads the four hex digits that follow the 3-byte echo of a 31 or 32 answer.
int presentValue(const QByteArray& answer) {
    return answer.mid(3, 4).toInt(nullptr, 16);
}

// Front end of the voltage and current loggers: reference 1.17 V around mid-scale.
double frontEndVolts(int raw) {
    // Raw 32768 gives 0 V and lower raw values give positive volts; for example, raw 16384 gives
    // 1.17 × 0.5 = 0.585 V.
    return 1.17 * (32768.0 - raw) / 32768.0;
}

TEST_F(LoggerSimProtocolTest, PresentValuesMoveSmoothlyWithinPlausibleRanges) {
    struct Case {
        SimLoggerModel model;
        double scale;  // engineering unit per front-end volt; 0: sensor readings
        double low, high;
    };
    const Case cases[] = {
        {SimLoggerModel::QM610_V30, 26.641, 0.0, 30.0},
        {SimLoggerModel::QM610_V, 11.0, 0.0, 10.0},
        {SimLoggerModel::QM610_A, 100.0, 4.0, 20.0},
    };
    for (const Case& c : cases) {
        start(c.model);
        double previous = -1000;
        for (int minute = 0; minute < 120; ++minute) {
            // Converted to the model's unit; for example, raw 16384 with scale 11 gives 6.435.
            const double value = c.scale * frontEndVolts(presentValue(ask("31")));
            EXPECT_GE(value, c.low);
            EXPECT_LE(value, c.high);
            // -1000 marks the first reading, which has no predecessor to compare with.
            if (previous > -1000) {
                // Readings one minute apart may differ by less than a quarter of the range, for
                // example 2.5 for the range 0 to 10.
                EXPECT_LT(std::abs(value - previous), (c.high - c.low) / 4);
            }
            previous = value;
            later(60);
        }
    }

    start(SimLoggerModel::QM630_TH);
    QSet<int> distinct;
    for (int minute = 0; minute < 120; ++minute) {
        const int soT = presentValue(ask("31"));
        const int soRh = presentValue(ask("32"));
        EXPECT_GT(soT, 5870);   // about 19 °C
        EXPECT_LT(soT, 7060);   // about 31 °C
        EXPECT_GT(soRh, 1050);  // about 38 %RH
        EXPECT_LT(soRh, 1950);  // about 62 %RH
        distinct.insert(soT);
        later(60);
    }
    // More than 20 distinct temperatures in 120 minutes show that the reading moves rather than
    // staying fixed.
    EXPECT_GT(distinct.size(), 20);

    start(SimLoggerModel::QM650_TK);
    for (int minute = 0; minute < 120; ++minute) {
        // A hot probe gives a positive thermocouple voltage (below mid-scale);
        // the cold-junction thermistor sits near 10 kΩ (raw 26214 at 25 °C).
        const int thermocouple = presentValue(ask("31"));
        const int thermistor = presentValue(ask("32"));
        EXPECT_LT(thermocouple, 32768);
        // 32768 − 16 × 0.010 / 1.17 × 32768 is about 28287.
        EXPECT_GT(thermocouple, 32768 - 16 * 0.010 / 1.17 * 32768);  // under 10 mV
        EXPECT_NEAR(thermistor, 26214, 3000);
        later(60);
    }
}

TEST_F(LoggerSimProtocolTest, PreRecordedLoopMemoryEqualsWhatARecordingLeaves) {
    // The live recording starts at this time; later moves now, so the time is kept here for the
    // pre-recorded copy.
    const QDateTime start0 = now;
    start(SimLoggerModel::QM630_TH);
    EXPECT_EQ(ask("43", "01"), "43\r");
    EXPECT_EQ(ask("11", "0002"), "11\r");
    // Points at +0 to +30018 s are 15010 points: a full pass of 15000 slots and 10 more.
    later(15009 * 2);  // 15010 points: one loop and 10 slots
    EXPECT_EQ(ask("17"), "17\r");
    // 10 slots of 4 bytes put the pointer at 40 bytes, 0x28.
    EXPECT_EQ(ask("23"), "23 0028\r");
    EXPECT_EQ(ask("44"), "44 0101\r");
    // A second simulator, never opened, is filled directly with the same recording, described as
    // 10 points after 1 loop.
    LoggerSimulator recorded(SimLoggerModel::QM630_TH);
    recorded.setTimeSource([this] { return now; });
    LoggerSimulator::Recording r;
    r.points = 10;
    r.loops = 1;
    r.loop = true;
    r.interval = 2;
    r.start = start0;
    ASSERT_TRUE(recorded.fillMemory(r));
    // memoryPointer counts slots, while 23 counts bytes.
    EXPECT_EQ(recorded.memoryPointer(), 10);
    EXPECT_EQ(recorded.loopCount(), 1);
    // Slots on both sides of the pointer, and slots far into the first pass, must be the same in
    // both memories.
    for (int slot : {1, 10, 11, 12, 7000, 15000}) {
        EXPECT_EQ(recorded.memoryItem(slot), sim->memoryItem(slot)) << slot;
    }
    // Behind the pointer lie the points of the first pass; they differ from the newest.
    EXPECT_NE(sim->memoryItem(10), sim->memoryItem(11));
}

TEST_F(LoggerSimProtocolTest, PreRecordedMemoryRefusesWhatTheMemoryCannotHold) {
    start(SimLoggerModel::QM630_TH);
    struct Case {
        int points, loops;
        bool loop;
        int interval;
    };
    // 15001 points exceed the 15000 slots; negative points, loops without loop mode, a looped
    // recording of 0 points, and intervals of 0 and 256 are refused as well.
    const Case bad[] = {
        {15001, 0, false, 10}, {-1, 0, false, 10}, {10, 1, false, 10},
        {0, 1, true, 10},      {10, 0, false, 0},  {10, 0, false, 256},
    };
    for (const Case& c : bad) {
        LoggerSimulator::Recording r;
        r.points = c.points;
        r.loops = c.loops;
        r.loop = c.loop;
        r.interval = c.interval;
        EXPECT_FALSE(sim->fillMemory(r)) << c.points << " " << c.loops;
    }
    // The refused fills leave the memory empty and the start date unset.
    EXPECT_EQ(ask("23"), "23 0000\r");
    EXPECT_EQ(ask("13"), "13 000000000000\r");
}

TEST_F(LoggerSimProtocolTest, ReservedStartBeginsOnTime) {
    start(SimLoggerModel::QM630_TH);
    EXPECT_EQ(ask("14", "050E0A"), "14\r");  // day 5, 14:10
    EXPECT_EQ(ask("16", "001E"), "16\r");    // every 30 s
    // State 04 shows a start waiting; no recording has begun, so 13 still reads zeros.
    EXPECT_EQ(ask("42"), "42 04\r");
    // 15 returns day, hour, minute and interval together.
    EXPECT_EQ(ask("15"), "15 050E0A001E\r");
    EXPECT_EQ(ask("13"), "13 000000000000\r");

    // One second before the reserved time nothing has started; at 14:10:00 the state turns to 01.
    now = QDateTime(QDate(2024, 3, 5), QTime(14, 9, 59));
    EXPECT_EQ(ask("42"), "42 04\r");
    now = QDateTime(QDate(2024, 3, 5), QTime(14, 10, 0));
    EXPECT_EQ(ask("42"), "42 01\r");
    EXPECT_EQ(ask("13"), "13 1803050E0A00\r");
    EXPECT_EQ(ask("12"), "12 001E\r");
    // The first point is taken at the start time.
    EXPECT_EQ(ask("23"), "23 0004\r");
    now = QDateTime(QDate(2024, 3, 5), QTime(14, 11, 5));
    EXPECT_EQ(ask("23"), "23 000C\r");  // 14:10:00, 14:10:30, 14:11:00
}

TEST_F(LoggerSimProtocolTest, ReservedStartIsTheNextMatchingDayAndStopCancelsIt) {
    start(SimLoggerModel::QM630_TH);
    EXPECT_EQ(ask("16", "0002"), "ERR\r");   // no start time set yet
    EXPECT_EQ(ask("14", "040E00"), "14\r");  // day 4 has passed this month
    // 16 completes the reservation, which the simulator places on the next 4th, in April.
    EXPECT_EQ(ask("16", "0102"), "16\r");
    EXPECT_EQ(sim->reservedStart(), QDateTime(QDate(2024, 4, 4), QTime(14, 0)));
    EXPECT_EQ(ask("14", "200000"), "ERR\r");  // day 32

    // 17 cancels the reservation: a day past the reserved time, nothing has started.
    EXPECT_EQ(ask("17"), "17\r");
    EXPECT_EQ(ask("42"), "42 00\r");
    now = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
    EXPECT_EQ(ask("42"), "42 00\r");
    EXPECT_EQ(ask("13"), "13 000000000000\r");
}

TEST_F(LoggerSimProtocolTest, SettingsAreReadBack) {
    start(SimLoggerModel::QM630_TH);
    struct Case {
        QByteArray set, value, read, answer;
    };
    const Case cases[] = {
        {"46", "41422020", "47", "47 41422020\r"},
        {"43", "01", "50", "50 01\r"},
        {"43", "00", "50", "50 00\r"},
        {"48", "01", "49", "49 01\r"},
        {"18", "9770", "1A", "1A 9770\r"},
        {"19", "0FA0", "1B", "1B 0FA0\r"},
    };
    for (const Case& c : cases) {
        // Each setting is acknowledged with its bare code and read back through another code.
        EXPECT_EQ(ask(c.set, c.value), c.set + '\r');
        EXPECT_EQ(ask(c.read), c.answer);
    }
    sim->setBatteryRaw(1023);
    EXPECT_EQ(ask("45"), "45 03FF\r");
    sim->setBatteryLow(true);
    // Battery low sets 08 in the state byte, and a record ended by battery failure adds 10, giving
    // 18.
    EXPECT_EQ(ask("42"), "42 08\r");
    sim->setRecordEndedByBatteryFailure(true);
    EXPECT_EQ(ask("42"), "42 18\r");
    // The override replaces the whole state byte: it reads 02 even with both battery flags set.
    sim->setStateFlagsOverride(0x02);
    EXPECT_EQ(ask("42"), "42 02\r");
}

TEST_F(LoggerSimProtocolTest, UnknownAndMalformedCommandsAreRefused) {
    start(SimLoggerModel::QM630_TH);
    for (const QByteArray& line :
         {QByteArray("99 \r"), QByteArray("4\r"), QByteArray("00X\r"), QByteArray("43 02\r"),
          QByteArray("46 4142\r"), QByteArray("\r"), QByteArray("00\r"), QByteArray("4801\r"),
          QByteArray("48 01 \r"), QByteArray("21 0001 0002\r")}) {
        // Lines are sent raw, so each malformed form reaches the parser exactly as written.
        peer->send(line);
        EXPECT_EQ(peer->readAnswer(), "ERR\r") << line.constData();
    }
    // None of them was carried out; 43 02 did not change loop mode.
    EXPECT_EQ(ask("50"), "50 00\r");
}

TEST_F(LoggerSimProtocolTest, ParametersAreUppercaseHexadecimalOnly) {
    start(SimLoggerModel::QM630_TH);
    const struct {
        const char* code;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"18", "9a70", "9A70"},     {"46", "4a4b2020", "4A4B2020"},
        {"14", "1f173b", "1F173B"}, {"01", "1803050e0709", "1803050E0709"},
        {"11", "000a", "000A"},     {"21", "000103e8", "000103E8"},
    };
    for (const auto& c : cases) {
        // Lowercase hex digits are refused, and the same value in uppercase is accepted.
        EXPECT_EQ(ask(c.code, c.lower), "ERR\r") << c.code << ' ' << c.lower;
        EXPECT_TRUE(ask(c.code, c.upper).startsWith(c.code)) << c.code << ' ' << c.upper;
    }
    // The read-backs show the uppercase values, so the lowercase ones set nothing.
    EXPECT_EQ(ask("47"), "47 4A4B2020\r");
    EXPECT_EQ(ask("1A"), "1A 9A70\r");
}

}  // namespace
