/*
 * Checks the real-time read: first parseHexValue, which pulls a reading out of an answer to 31 or
 * 32, then job RealTime run against the simulated logger. The fixture stamps each point with a
 * fixed serial date through the date-time query and collects every DataSet sent on
 * realTimeDataAdd. Through watch() it also records the raw values the simulator serves, so each
 * test can recompute what the point should hold with the download conversion.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/RawReadings.h"
#include "link/RealTimeRead.h"
#include "support/LoggerJobsTest.h"

namespace {

TEST(RealTimeReadParse, TheHexadecimalNumberAfterTheEcho) {
    const struct {
        const char* response;
        std::optional<std::int32_t> value;
    } rows[] = {
        {"31 8123\r", 33059},
        {"  31 8123\r  ", 33059},
        {"31 0000\r", 0},
        {"31 ffff\r", 0xFFFF},
        {"31 12 34\r", 0x12},
        {"31 12345678\r", 0x12345678},
        // Bytes before the answer are not its value, even with a blank.
        {"#@ !31 0010\r", 0x10},
        {"31 \r", std::nullopt},
        {"31\r", std::nullopt},
        {"31 XYZ\r", std::nullopt},
        {"31 -12\r", std::nullopt},
        {"31 123456789\r", std::nullopt},
        {"32 0010\r", std::nullopt},
        {"TimeOut", std::nullopt},
    };
    // The rows show the value is the hexadecimal number, in either case and of up to eight digits,
    // that follows the echo code and a blank. The code must match the echo. An absent, signed,
    // non-hex or nine-digit value gives nullopt, only the first blank-separated number is taken,
    // and noise before the echo is not mistaken for it.
    for (const auto& row : rows)
        EXPECT_EQ(RealTimeRead::parseHexValue(QString::fromLatin1(row.response), u"31"_qs),
                  row.value)
            << row.response;
}

// Job 13 on the real serial binding against the simulated logger; the
// controller is stood in for by the two queries and a listener of its points.
class RealTimeReadTest : public LoggerJobsTest {
  protected:
    void SetUp() override {
        LoggerJobsTest::SetUp();
        // Every point takes this stamp as its date, so recDate can be compared exactly.
        ApplicationStatus::setRealTimeCommOutDateTimeQuery([this] { return stamp; });
        QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::realTimeDataAdd,
                         listeners.get(),
                         [this](std::shared_ptr<DataSet> data) { points.append(data); });
        watch();
    }

    // Every present value the logger serves, as its raw number.
    void watch() {
        // The listener is tied to listeners, so it goes when the fixture does. It dereferences
        // parseHexValue, relying on every 31 or 32 answer the simulator queues to carry a value.
        QObject::connect(sim.get(), &LoggerSimulator::answerQueued, listeners.get(),
                         [this](const QByteArray& bytes) {
                             const QString text = QString::fromLatin1(bytes);
                             for (const char* code : {"31", "32"}) {
                                 const QString c = QString::fromLatin1(code);
                                 if (text.startsWith(c + u' '))
                                     served[c].append(*RealTimeRead::parseHexValue(text, c));
                             }
                         });
    }

    // The serial date returned by the date-time query for every point.
    double stamp = 45000.25;
    QList<std::shared_ptr<DataSet>> points;
    // Raw values keyed by query code, in the order served.
    QHash<QString, QList<int>> served;
};

TEST_F(RealTimeReadTest, ATemperatureHumidityLoggerGivesAPointOfBothReadings) {
    readStatus();
    // heard() is called here to drop the status read's commands, so the later call lists only what
    // the real-time job sent.
    heard();
    // realTimeStatus 1 means a measurement is running; with 0 the answer gives no point, as the
    // last test shows.
    realTimeStatus = 1;
    ASSERT_TRUE(runJobToEnd(Job::RealTime));

    EXPECT_EQ(heard(), QStringList({u"31"_qs, u"32"_qs}));
    EXPECT_TRUE(messages.shown.isEmpty());
    // The port stays open for the next poll.
    EXPECT_TRUE(port.isOpen());
    ASSERT_EQ(points.size(), 1);
    const DataSet& point = *points.front();
    EXPECT_EQ(point.size(), 1);
    EXPECT_DOUBLE_EQ(point.recDate->storedValue(1).toDouble(), stamp);
    // A single point of data type 0, carrying the model from the status read.
    EXPECT_EQ(point.dataType->storedValue(1).toDouble(), 0);
    EXPECT_EQ(point.hardStatus->model.name(), u"QM630-TH");

    // The values are those the logger served, converted as a download would.
    ASSERT_EQ(served[u"31"_qs].size(), 1);
    ASSERT_EQ(served[u"32"_qs].size(), 1);
    RawReadings raw;
    raw.data1->addOneData(served[u"31"_qs].front());
    raw.data2->addOneData(served[u"32"_qs].front());
    // The served raw numbers go through the model's allData, the same conversion a download uses,
    // so the point must match it channel by channel.
    const auto expected = ApplicationStatus::workingStatus().model.allData(raw);
    ASSERT_EQ(point.dataValueCount(), expected->dataValueCount());
    ASSERT_GE(point.dataValueCount(), 2);
    for (int c = 1; c <= point.dataValueCount(); ++c)
        EXPECT_EQ(point.dataValue(c)->convertedValue(1).toDouble(),
                  expected->dataValue(c)->convertedValue(1).toDouble())
            << c;
    // Air of a room: 20 to 30 °C, 40 to 60 %RH.
    EXPECT_NEAR(point.dataValue(1)->convertedValue(1).toDouble(), 25, 5.5);
    EXPECT_NEAR(point.dataValue(2)->convertedValue(1).toDouble(), 50, 10.5);
}

TEST_F(RealTimeReadTest, AOneReadingLoggerIsAskedForItsFirstReadingOnly) {
    plug(SimLoggerModel::QM610_V);
    // watch() attaches to the simulator current at the call, so it is repeated after plug().
    watch();
    readStatus();
    heard();
    realTimeStatus = 1;
    ASSERT_TRUE(runJobToEnd(Job::RealTime));
    // The one-reading model is asked only for 31, giving one channel with one value.
    EXPECT_EQ(heard(), QStringList({u"31"_qs}));
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.front()->dataValueCount(), 1);
    EXPECT_EQ(points.front()->dataValue(1)->size(), 1);
}

TEST_F(RealTimeReadTest, AnAnswerAfterTheMeasurementEndedGivesNoPoint) {
    readStatus();
    realTimeStatus = 0;
    ASSERT_TRUE(runJobToEnd(Job::RealTime));
    EXPECT_TRUE(points.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

}  // namespace
