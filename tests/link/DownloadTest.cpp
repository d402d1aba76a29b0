/*
 * Tests the logger memory download, from the request parameters through parsing the answers to the
 * opened data set. `blockParameters` splits the recorded points into requests of up to a thousand
 * points. `parseDownload` reads the answers left in the command list into `sensorData`.
 * `unrollRing` puts a wrapped loop memory into time order, and `downloadedData` does all three and
 * converts the readings. The last tests run the whole stop-and-download job against a simulated
 * logger. They check the commands heard, the opened data, the messages shown, and the busy and
 * downloaded state.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "catalogue/Catalogue.h"
#include "data/DataSummary.h"
#include "data/RawReadings.h"
#include "data/Series.h"
#include "link/Download.h"
#include "support/LoggerJobsTest.h"

namespace {

using JobRunner::commandList;

// Each parameter is two four-digit hexadecimal numbers, the first and last point of the block. For
// example, 2500 points give 1–1000, 1001–2000 and 2001–2500, and 30000 points end with
// 29001–30000.
TEST(DownloadBlocks, AskForAThousandPointsAtATime) {
    const struct {
        int points;
        QStringList parameters;
    } rows[] = {
        {2500, {u"000103E8"_qs, u"03E907D0"_qs, u"07D109C4"_qs}},
        {1000, {u"000103E8"_qs}},
        {1001, {u"000103E8"_qs, u"03E903E9"_qs}},
        {1, {u"00010001"_qs}},
        {0, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Download::blockParameters(row.points), row.parameters) << row.points;
    EXPECT_EQ(Download::blockParameters(30000).size(), 30);
    EXPECT_EQ(Download::blockParameters(30000).last(), u"71497530");
}

// One request parameter and the raw text the logger answered to it.
struct Block {
    const char* parameter;
    const char* response;
};

struct ParseRow {
    const char* what;
    int points;
    std::vector<Block> blocks;
    std::vector<int> data1;  // empty: the download fails
    std::vector<int> data2;
};

// An answer is the code, a blank, comma-separated items and a carriage return, and the trailing
// comma is optional. An eight-digit item splits into `data1` (the high four digits) and `data2`
// (the low four). A four-digit item leaves `data2` at 0.
const ParseRow kReadable[] = {
    {"items without a trailing comma; two blocks never run together",
     3,
     {{"00010002", "21 0001,0002\r"}, {"00030003", "21 0003\r"}},
     {1, 2, 3},
     {0, 0, 0}},
    {"eight digits carry both readings",
     2,
     {{"00010002", "21 12345678,9abcDEF0,\r"}},
     {0x1234, 0x9ABC},
     {0x5678, 0xDEF0}},
    {"noise before the code is no item", 1, {{"00010001", "#@!21 FFFF,\r"}}, {0xFFFF}, {0}},
};

// Each row breaks one rule of the answer format. The last rows show that each block must hold
// exactly the points it asked for and that the total must match the recorded points: a short block
// is not made up for by a long one.
const ParseRow kUnreadable[] = {
    {"no blank after the code", 1, {{"00010001", "210001,\r"}}, {}, {}},
    {"no carriage return", 1, {{"00010001", "21 0001,"}}, {}, {}},
    {"an error answer", 1, {{"00010001", "ERR\r"}}, {}, {}},
    {"not hexadecimal", 1, {{"00010001", "21 00G1,\r"}}, {}, {}},
    {"five digits", 1, {{"00010001", "21 00001,\r"}}, {}, {}},
    {"an empty item", 2, {{"00010002", "21 0001,,0002,\r"}}, {}, {}},
    {"fewer points than recorded", 3, {{"00010003", "21 0001,0002,\r"}}, {}, {}},
    {"more points than recorded", 1, {{"00010001", "21 0001,0002,\r"}}, {}, {}},
    {"a short block made up by a long one",
     3,
     {{"00010002", "21 0001,\r"}, {"00030003", "21 0002,0003,\r"}},
     {},
     {}},
};

class DownloadTest : public LoggerJobsTest {
  protected:
    // What `Job::StopAndDownload` leaves for `Job::Download`: a temperature/humidity logger that
    // recorded `points` (one-time) from the start of 2024.
    void setRecorded(int pointer, int loops = 0) {
        LoggerStatus& w = ApplicationStatus::workingStatus();
        // Resetting the whole status first stops the alarms or model set by one case from leaking
        // into the next.
        w = LoggerStatus();
        w.memoryPointer = pointer;
        w.loopCount = loops;
        w.recordStart = DateTimeSerial::serial({2024, 1, 1, 0, 0, 0});
        // Ten-second points: the alarm tests turn point counts into seconds by this interval.
        w.interval = 10;
        w.intervalUnit = IntervalUnit::Seconds;
    }

    // Job 5's list with the answers the logger gave.
    void setAnswers(const std::vector<Block>& blocks) {
        // A fresh command list for each case, so only the blocks given here are parsed.
        commandList() = std::make_shared<JobCommands>();
        commandList()->job = Job::Download;
        for (const Block& b : blocks) {
            JobRunner::addCommand(u"21"_qs, QString::fromLatin1(b.parameter));
            commandList()->items(commandList()->lastIndex()).inCommandStr =
                QString::fromLatin1(b.response);
        }
    }

    // Series are indexed from 1.
    static std::vector<int> Values(const Series& series) {
        std::vector<int> values;
        for (int i = 1; i <= series.size(); ++i)
            values.push_back(static_cast<int>(series.storedValue(i).toInteger()));
        return values;
    }

    // The channels a single raw item of the logger's memory converts to.
    static std::shared_ptr<DataSet> converted(const LoggerModel& model, quint32 item,
                                              bool twoReadings) {
        RawReadings raw;
        // With two readings, the high 16 bits go to `data1` and the low 16 bits to `data2`.
        // Otherwise the whole item goes to `data1` and `data2` gets 0, matching what the parse
        // produces.
        raw.data1->addOneData(static_cast<int>(twoReadings ? item >> 16 : item));
        raw.data2->addOneData(static_cast<int>(twoReadings ? item & 0xFFFF : 0));
        // The model's own conversion is the reference against which the downloaded first and last
        // points are compared.
        return model.allData(raw);
    }
};

TEST_F(DownloadTest, ParseReadsEveryBlockInOrder) {
    for (const ParseRow& row : kReadable) {
        SCOPED_TRACE(row.what);
        setRecorded(row.points);
        setAnswers(row.blocks);
        ASSERT_TRUE(Download::parseDownload());
        EXPECT_EQ(Values(*Download::sensorData().data1), row.data1);
        EXPECT_EQ(Values(*Download::sensorData().data2), row.data2);
    }
}

// A good parse first leaves the reading 7. Every failed parse after it must leave `sensorData` as
// it was, not cleared or partly filled.
TEST_F(DownloadTest, ParseRefusesWhatCannotBeReadAndKeepsTheLastReadings) {
    setRecorded(1);
    setAnswers({{"00010001", "21 0007,\r"}});
    ASSERT_TRUE(Download::parseDownload());
    for (const ParseRow& row : kUnreadable) {
        SCOPED_TRACE(row.what);
        setRecorded(row.points);
        setAnswers(row.blocks);
        EXPECT_FALSE(Download::parseDownload());
        EXPECT_EQ(Values(*Download::sensorData().data1), std::vector<int>{7});
    }
}

// Each slot holds its own number, so the value at a position shows which slot landed there.
TEST_F(DownloadTest, AWrappedLoopIsUnrolledIntoTimeOrder) {
    auto slots_ = std::make_shared<Series>();
    for (int slot = 1; slot <= 15000; ++slot) slots_->addOneData(slot);
    const struct {
        int pointer;
        int loops;
        int first;
        int last;
    } rows[] = {
        {10, 1, 11, 10},       // the slot after the one written last is the oldest
        {10, 0, 1, 15000},     // one pass: memory order
        {15000, 2, 1, 15000},  // wrapped exactly at the end: memory order
        {0, 1, 1, 15000},
    };
    // With pointer 10 and one loop, slot 11 is the oldest and comes first. Slot 10 comes last, and
    // slot 1 lands at position 14991. With no loop, or a pointer of 0 or at the end, memory order
    // stands.
    for (const auto& row : rows) {
        setRecorded(row.pointer, row.loops);
        const auto ordered = Download::unrollRing(slots_);
        EXPECT_EQ(ordered->size(), 15000) << row.pointer << '/' << row.loops;
        EXPECT_EQ(ordered->storedValue(1).toInteger(), row.first);
        EXPECT_EQ(ordered->storedValue(15000).toInteger(), row.last);
        // Only for a true wrap inside the memory does slot 1 move away from the front.
        if (row.loops > 0 && row.pointer > 0 && row.pointer < 15000) {
            EXPECT_EQ(ordered->storedValue(15000 - row.pointer + 1).toInteger(), 1);
        }
    }
}

TEST_F(DownloadTest, AnExcursionAcrossTheWrapOfALoopMemoryIsOneRun) {
    // A temperature/humidity loop recording three slots into its second pass:
    // slot 4 holds the oldest point, slots 1 … 3 the newest. Slots 14996 …
    // 15000 and 1 … 3 read about 30 °C, the rest about 20 °C, above an upper
    // alarm of 25 °C that is on.
    setRecorded(3, 1);
    LoggerStatus& w = ApplicationStatus::workingStatus();
    w.model.setModel(3);
    w.upperAlarm = AlarmSwitch::On;
    w.upperAlarmCelsius = 25;
    commandList() = std::make_shared<JobCommands>();
    commandList()->job = Job::Download;
    // Fifteen blocks of a thousand items each, built from the same parameters the download asks
    // for. Slot numbers count across all the blocks.
    int slot = 0;
    for (const QString& parameter : Download::blockParameters(15000)) {
        QString answer = u"21 "_qs;
        for (int k = 0; k < Download::BLOCK_POINTS; ++k) {
            ++slot;
            answer += slot <= 3 || slot >= 14996 ? u"1B5805DC,"_qs : u"177005DC,"_qs;
        }
        JobRunner::addCommand(u"21"_qs, parameter);
        commandList()->items(commandList()->lastIndex()).inCommandStr = answer + u'\r';
    }
    // Parses, unrolls the ring and converts to channels in one call.
    const std::shared_ptr<DataSet> data = Download::downloadedData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 15000);

    const DataSummary::Channel c = DataSummary::summarise(*data).channels[0];
    EXPECT_TRUE(c.loggerLimits);
    EXPECT_EQ(c.limits.upper, 25.0);
    EXPECT_GT(c.min, 19);
    EXPECT_LT(c.min, 21);
    // After unrolling, slots 14996 … 15000 and 1 … 3 are eight consecutive points. They form one
    // excursion, not two, and eight points at ten seconds give 80 seconds.
    EXPECT_EQ(c.above.count, 1);
    EXPECT_DOUBLE_EQ(c.above.seconds, 80);
    ASSERT_TRUE(c.above.longest);
    // Slot s is point s − 3 in time order, slots 1 … 3 the last three points.
    EXPECT_EQ(c.above.longest->firstPoint, 14993);
    EXPECT_EQ(c.above.longest->lastPoint, 15000);
    EXPECT_EQ(c.above.longest->points, 8);
}

// The same memory downloaded in °C and in °F: the alarm limits of 27 °C and
// 22 °C are converted, never rounded (80.6 °F and 71.6 °F, not 81 and 72), so
// the time beyond each limit is the same in either unit.
TEST_F(DownloadTest, TheTimeBeyondTheAlarmLimitsIsTheSameInEitherUnit) {
    // 24.39 °C, 27.10 °C (80.78 °F), 22.10 °C (71.78 °F) and 21.89 °C.
    const char* const items[] = {"190005DC", "190005DC", "190005DC", "1A0E05DC",
                                 "1A0E05DC", "1A0E05DC", "1A0E05DC", "1A0E05DC",
                                 "190005DC", "190005DC", "181B05DC", "181B05DC",
                                 "181B05DC", "180605DC", "180605DC", "190005DC"};
    const int points = static_cast<int>(std::size(items));
    DataSummary::Channel channels[2];
    // Mode 0 downloads in °C and mode 1 in °F. Each pass rebuilds the status and answers so only
    // the unit differs.
    for (const int mode : {0, 1}) {
        ApplicationStatus::saveTempMode(mode);
        setRecorded(points);
        LoggerStatus& w = ApplicationStatus::workingStatus();
        w.model.setModel(3);
        w.upperAlarm = AlarmSwitch::On;
        w.lowerAlarm = AlarmSwitch::On;
        w.upperAlarmCelsius = 27;
        w.lowerAlarmCelsius = 22;
        QByteArray answer = "21 ";
        for (const char* item : items) answer.append(item).append(',');
        answer.append('\r');
        setAnswers({{"00010010", answer.constData()}});
        const std::shared_ptr<DataSet> data = Download::downloadedData();
        ASSERT_TRUE(data) << mode;
        ASSERT_EQ(data->dataValue(1)->kind.isFahrenheit(), mode == 1);
        channels[mode] = DataSummary::summarise(*data).channels.at(0);
    }
    const DataSummary::Channel& c = channels[0];
    const DataSummary::Channel& f = channels[1];
    EXPECT_EQ(c.limits.upper, 27.0);
    EXPECT_EQ(c.limits.lower, 22.0);
    EXPECT_DOUBLE_EQ(*f.limits.upper, 80.6);
    EXPECT_DOUBLE_EQ(*f.limits.lower, 71.6);
    // Five points above 27 °C at ten seconds give 50 s; the two 21.89 °C points below 22 °C give
    // 20 s. The 22.10 °C points are not below.
    EXPECT_DOUBLE_EQ(c.above.seconds, 50);
    EXPECT_DOUBLE_EQ(c.below.seconds, 20);
    EXPECT_EQ(f.above.seconds, c.above.seconds);
    EXPECT_EQ(f.below.seconds, c.below.seconds);
    EXPECT_EQ(f.above.count, c.above.count);
    EXPECT_EQ(f.below.count, c.below.count);
}

// Every way a download can fail must end the same way. That means one message, one end of the busy
// state, nothing opened, and the job left unmarked.
TEST_F(DownloadTest, AnUnreadableDownloadOpensNothingAndTellsTheUser) {
    std::vector<ParseRow> rows(std::begin(kUnreadable), std::end(kUnreadable));
    // Readable blocks, but a logger that reported points without a start.
    rows.push_back({"no record start", 1, {{"00010001", "21 0001,\r"}}, {}, {}});
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.what);
        setRecorded(row.points);
        if (QByteArray(row.what) == "no record start")
            ApplicationStatus::workingStatus().recordStart.reset();
        setAnswers(row.blocks);
        const int ended = endBusy;
        messages.shown.clear();
        messages.expect(MessageAnswer::Ok);
        Download::downloadFinished();
        EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0045()});
        EXPECT_EQ(endBusy, ended + 1);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(commandList()->job, Job::Download) << "the downloaded flag is not set";
    }
    // A failed parse sends nothing more to the logger.
    EXPECT_TRUE(sim->receivedCommands().isEmpty());
}

TEST_F(DownloadTest, StopDownloadsTheMemoryInTimeOrderAndMarksItDownloaded) {
    const struct {
        SimLoggerModel model;
        int points;
        int loops;
        QStringList blocks;
    } rows[] = {
        {SimLoggerModel::QM630_TH, 2500, 0, {u"000103E8"_qs, u"03E907D0"_qs, u"07D109C4"_qs}},
        {SimLoggerModel::QM610_V, 1000, 0, {u"000103E8"_qs}},
        // Once round the memory and ten slots into the second pass.
        {SimLoggerModel::QM630_TH, 10, 1, Download::blockParameters(15000)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.points);
        plug(row.model);
        LoggerSimulator::Recording rec;
        rec.points = row.points;
        rec.loops = row.loops;
        rec.loop = row.loops > 0;
        rec.interval = 10;
        ASSERT_TRUE(sim->fillMemory(rec));
        // Four bytes per point means each item carries two readings, which decides how `converted`
        // splits it.
        const bool twoReadings = sim->model().bytesPerPoint == 4;
        const int max = sim->model().maxPoints;
        // A looped memory is downloaded whole, and its oldest slot is the one after the last
        // written. A single pass starts at slot 1.
        const int total = row.loops > 0 ? max : row.points;
        const int head = row.loops > 0 ? row.points + 1 : 1;
        readStatus();
        heard();
        opened.clear();
        beginBusy.clear();
        const int ended = endBusy;

        ASSERT_TRUE(runJobToEnd(Job::StopAndDownload));
        // The expected traffic is the stop command, the status reads, one request per block in
        // order, and then the command that marks the memory downloaded.
        QStringList expected = QStringList{u"17"_qs} + statusReadLines(sim->model().hasAlarms);
        for (const QString& block : row.blocks) expected << u"21 "_qs + block;
        expected << u"48 01"_qs;
        EXPECT_EQ(heard(), expected);
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_EQ(beginBusy, QList<int>{0});
        EXPECT_EQ(endBusy, ended + 1);

        ASSERT_EQ(opened.size(), 1);
        const DataSet& data = *opened.first();
        ASSERT_EQ(data.size(), total);
        EXPECT_EQ(data.dataWindowType(), 0);
        EXPECT_EQ(data.hardStatus->recordedPoints(), total);
        // Oldest first, one interval apart, ending with the newest record.
        const double interval = 10 * DateTimeSerial::ONE_SECOND;
        // The newest record is this many intervals after the start. For example, 2500 points with
        // no loop give 10 × 2499 s, and the looped row adds a whole memory of intervals.
        const QDateTime newest =
            sim->recordStart().addSecs(10LL * (row.loops * max + row.points - 1));
        EXPECT_NEAR(data.recDate->storedValue(total).toDouble(),
                    DateTimeSerial::fromQDateTime(newest), 1e-8);
        for (int i = 2; i <= total; ++i)
            ASSERT_NEAR(data.recDate->storedValue(i).toDouble() -
                            data.recDate->storedValue(i - 1).toDouble(),
                        interval, 1e-8)
                << i;
        // The first point is flagged 1 and the others 0, unless the first is also the last.
        EXPECT_EQ(data.dataType->storedValue(1).toInteger(), 1);
        EXPECT_EQ(data.dataType->storedValue(total).toInteger(), total == 1 ? 1 : 0);
        // The first point is the oldest slot's reading, the last the newest's.
        const LoggerModel& model = data.hardStatus->model;
        // The slot written last holds the newest reading, whether or not the memory wrapped.
        const int newestSlot = row.points;
        for (int c = 1; c <= data.dataValueCount(); ++c) {
            EXPECT_EQ(
                data.dataValue(c)->baseValue(1),
                converted(model, sim->memoryItem(head), twoReadings)->dataValue(c)->baseValue(1));
            EXPECT_EQ(data.dataValue(c)->baseValue(total),
                      converted(model, sim->memoryItem(newestSlot), twoReadings)
                          ->dataValue(c)
                          ->baseValue(1));
        }

        // Only a complete download marks the logger and the status as downloaded and closes the
        // port.
        EXPECT_TRUE(sim->downloaded());
        EXPECT_EQ(ApplicationStatus::currentStatus().download, DownloadState::Downloaded);
        EXPECT_FALSE(port.isOpen());
    }
}

TEST_F(DownloadTest, AFailedDownloadOpensNothingAndLeavesTheDataNotDownloaded) {
    clock.step = 16;
    const struct {
        const char* what;
        const char* trigger;  // the request line that sets the fault off
        std::function<void(LoggerSimulator&)> fault;
        QString message;
    } rows[] = {
        {"silence on the second block", "21 03E907D0", [](LoggerSimulator& s) { s.silenceNext(5); },
         u"TimeOut\r\n"_qs + catalogue().LANG_0131()},
        {"a wrong echo on every run", "21 000103E8", [](LoggerSimulator& s) { s.wrongEchoNext(1); },
         catalogue().LANG_0123()},
        {"the logger vanishes", "21 03E907D0", [](LoggerSimulator& s) { s.vanish(); },
         u"ComPortError\r\n"_qs + catalogue().LANG_0132()},
    };
    // Each case plugs in a freshly filled logger, and the fault is set off only when its trigger
    // line is received. The download must then show exactly the row's message, open nothing, end
    // the busy state and leave the data not downloaded.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        plug(SimLoggerModel::QM630_TH);
        LoggerSimulator::Recording rec;
        rec.points = 2500;
        ASSERT_TRUE(sim->fillMemory(rec));
        readStatus();
        QObject::connect(sim.get(), &LoggerSimulator::commandReceived, sim.get(),
                         [&](const QString& line) {
                             if (line == QLatin1String(row.trigger)) row.fault(*sim);
                         });
        opened.clear();
        beginBusy.clear();
        const int ended = endBusy;
        messages.shown.clear();
        messages.expect(MessageAnswer::Ok);
        ASSERT_TRUE(runJobToEnd(Job::StopAndDownload));
        EXPECT_EQ(messages.shown, QStringList{row.message});
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(beginBusy.isEmpty());
        EXPECT_GT(endBusy, ended) << "the busy state ends";
        EXPECT_FALSE(sim->downloaded());
        EXPECT_EQ(ApplicationStatus::currentStatus().download, DownloadState::NotDownloaded);
    }
}

}  // namespace
