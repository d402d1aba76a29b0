/*
 * Checks DataSummary, which turns a DataSet into per-channel figures: extent, extremes, mean,
 * population deviation, excursions beyond limits, and mean kinetic temperature for temperature
 * channels. It also checks the recorded interval used to give each point a duration. The set
 * helper builds one-channel sets with chosen times and recording starts. Options give a point
 * range, typed limits per channel and ΔH/R. Logger alarm limits apply only when nothing is typed
 * and the set came from a download.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/DataSummary.h"
#include "data/LoggerStatus.h"
#include "support/TestPlatform.h"

namespace {

using DataSummary::Limits;

class DataSummaryTest : public PlatformTest {};

// Every test time is an offset in seconds from this day's serial.
const double kStart = DateTimeSerial::dateSerial(2024, 1, 1);

double at(double seconds) {
    return kStart + seconds * DateTimeSerial::ONE_SECOND;
}

// The mean kinetic temperature works in kelvin, so the closed-form check converts with this.
double kelvin(double celsius) {
    return celsius + 273.15;
}

// One channel of `code` holding `values`, a point every `seconds` (10 s apart
// when empty), the points in `starts` (from 1) marked as a recording's first,
// and a status that says the interval was 10 s. A file's set unless told.
std::shared_ptr<DataSet> set(const std::vector<double>& values, int code = 11,
                             std::vector<double> seconds = {}, std::vector<int> starts = {1},
                             int windowType = 2) {
    // The channel is added before any point, so channel 1 exists while values are appended.
    auto data = std::make_shared<DataSet>();
    auto channel = std::make_shared<Series>();
    channel->kind.setCode(code);
    data->dataValueAdd(channel);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int point = static_cast<int>(i) + 1;
        data->recDate->addOneData(
            CellValue::fromDate(at(seconds.empty() ? 10.0 * static_cast<double>(i) : seconds[i])));
        data->dataType->addOneData(
            std::find(starts.begin(), starts.end(), point) != starts.end() ? 1 : 0);
        channel->addOneData(values[i]);
    }
    // The interval in the status is what recordedIntervalSeconds prefers, so most tests get 10 s
    // per point without relying on the step between points.
    data->hardStatus->interval = 10;
    data->hardStatus->intervalUnit = IntervalUnit::Seconds;
    data->setDataWindowType(windowType);
    return data;
}

// ---- mean kinetic temperature ---------------------------------------------------

TEST(MeanKineticTemperature, AConstantSeriesGivesItsOwnTemperatureInEitherUnit) {
    for (const bool fahrenheit : {false, true})
        for (const double t : {-20.0, 5.0, 25.0, 77.0}) {
            const std::vector<double> values(100, t);
            const std::optional<double> mkt =
                DataSummary::meanKineticTemperature(values.data(), 100, 10000, fahrenheit);
            ASSERT_TRUE(mkt) << t;
            EXPECT_NEAR(*mkt, t, 1e-9) << t << (fahrenheit ? " °F" : " °C");
        }
}

// The expected value is the standard formula ΔH/R / −ln(mean of e^(−ΔH/R / T)), with T in kelvin.
// With half the points at 20 and half at 30, the mean has just two terms.
TEST(MeanKineticTemperature, TwoLevelsMatchTheClosedFormAndLeanToTheHigherWithMoreEnergy) {
    const double t1 = 20;
    const double t2 = 30;
    std::vector<double> values(500, t1);
    values.insert(values.end(), 500, t2);
    double previous = (t1 + t2) / 2;
    for (const double dhr : {5000.0, 10000.0, 20000.0, 40000.0}) {
        const double closed =
            dhr / -std::log((std::exp(-dhr / kelvin(t1)) + std::exp(-dhr / kelvin(t2))) / 2) -
            273.15;
        const std::optional<double> mkt =
            DataSummary::meanKineticTemperature(values.data(), 1000, dhr);
        ASSERT_TRUE(mkt) << dhr;
        EXPECT_NEAR(*mkt, closed, 1e-9) << dhr;
        // Between the mean and the highest, nearer the highest as ΔH/R grows.
        EXPECT_GT(*mkt, previous) << dhr;
        EXPECT_LT(*mkt, t2) << dhr;
        previous = *mkt;
    }
    // In °F the same temperatures give the same figure, in °F.
    std::vector<double> fahrenheit;
    // In °F the result must equal the °F value of the Celsius result, so the conversion must be
    // done on both sides of the formula.
    for (const double v : values) fahrenheit.push_back(ApplicationStatus::celsiusToFahrenheit(v));
    EXPECT_NEAR(*DataSummary::meanKineticTemperature(fahrenheit.data(), 1000, 10000, true),
                ApplicationStatus::celsiusToFahrenheit(
                    *DataSummary::meanKineticTemperature(values.data(), 1000, 10000)),
                1e-9);
}

TEST(MeanKineticTemperature, NothingWithoutPointsOrAtAbsoluteZero) {
    const double values[] = {20, -273.15, 25};
    // A count of 0 gives nothing. One point at −273.15 °C (0 K) spoils the whole series, because
    // −ΔH/R / T cannot be taken at T = 0.
    EXPECT_FALSE(DataSummary::meanKineticTemperature(values, 0));
    EXPECT_FALSE(DataSummary::meanKineticTemperature(values, 3));
    EXPECT_FALSE(DataSummary::meanKineticTemperature(values + 1, 1));
    const double belowZero[] = {-500};
    // −500 °F is below absolute zero (−459.67 °F), so it gives nothing. A ΔH/R of 0 gives nothing
    // either.
    EXPECT_FALSE(DataSummary::meanKineticTemperature(belowZero, 1, 10000, true));
    EXPECT_FALSE(DataSummary::meanKineticTemperature(values, 1, 0));
    // A value that is no number is left out.
    const double withNan[] = {20, std::nan(""), 20};
    EXPECT_NEAR(*DataSummary::meanKineticTemperature(withNan, 3), 20, 1e-9);
}

TEST_F(DataSummaryTest, TemperatureChannelsOnlyHaveAMeanKineticTemperature) {
    // Only codes 11 and 12, the °C and °F temperatures, are marked as temperature and get the
    // figure; humidity, dew point and voltage do not.
    for (const int code : {11, 12, 13, 14, 15, 16}) {
        const DataSummary::Summary s = DataSummary::summarise(*set({20, 21, 22}, code));
        ASSERT_EQ(s.channels.size(), 1u);
        const bool temperature = code == 11 || code == 12;
        EXPECT_EQ(s.channels[0].isTemperature, temperature) << code;
        EXPECT_EQ(s.channels[0].meanKineticTemperature.has_value(), temperature) << code;
    }
    // A bigger ΔH/R through the options.
    DataSummary::Options options;
    // A larger ΔH/R leans the result toward the higher value, so 20/30 must come out higher than
    // with the default.
    options.deltaHOverR = 20000;
    const auto data = set({20, 30});
    EXPECT_GT(*DataSummary::summarise(*data, options).channels[0].meanKineticTemperature,
              *DataSummary::summarise(*data).channels[0].meanKineticTemperature);
}

// ---- figures ---------------------------------------------------------------------

TEST_F(DataSummaryTest, ExtentExtremesMeanAndPopulationDeviation) {
    const auto data = set({3, 1, 4, 1, 5});
    const DataSummary::Summary s = DataSummary::summarise(*data);
    // Points 3, 1, 4, 1, 5 ten seconds apart: the mean is 14 / 5 = 2.8. The squared deviations add
    // to 0.04 + 3.24 + 1.44 + 3.24 + 4.84 = 12.8.
    EXPECT_EQ(s.points, 5);
    EXPECT_EQ(s.intervalSeconds, 10);
    const DataSummary::Channel& c = s.channels[0];
    EXPECT_EQ(c.channel, 1);
    EXPECT_EQ(c.title, data->dataValue(1)->kind.title());
    EXPECT_EQ(c.digitFormat, u"0.00");
    EXPECT_EQ(c.count, 5);
    EXPECT_DOUBLE_EQ(c.firstTime, at(0));
    EXPECT_DOUBLE_EQ(c.lastTime, at(40));
    // The first of equal lowest values.
    EXPECT_EQ(c.min, 1);
    EXPECT_DOUBLE_EQ(c.minTime, at(10));
    EXPECT_EQ(c.max, 5);
    EXPECT_DOUBLE_EQ(c.maxTime, at(40));
    EXPECT_DOUBLE_EQ(c.mean, 2.8);
    // √(12.8 / 5), not √(12.8 / 4).
    EXPECT_DOUBLE_EQ(c.standardDeviation, 1.6);
    EXPECT_FALSE(c.limits.any());
    EXPECT_EQ(c.above.count, 0);
    EXPECT_FALSE(c.above.longest);

    // Points 2 to 4 hold 1, 4 and 1, so the mean is 2, the highest is 4 and the first time is at
    // 10 s.
    DataSummary::Options range;
    range.firstPoint = 2;
    range.lastPoint = 4;
    const DataSummary::Summary r = DataSummary::summarise(*data, range);
    EXPECT_EQ(r.points, 3);
    EXPECT_EQ(r.channels[0].count, 3);
    EXPECT_DOUBLE_EQ(r.channels[0].firstTime, at(10));
    EXPECT_DOUBLE_EQ(r.channels[0].lastTime, at(30));
    EXPECT_EQ(r.channels[0].max, 4);
    EXPECT_DOUBLE_EQ(r.channels[0].mean, 2);
}

TEST_F(DataSummaryTest, MeanAndDeviationStayExactOnALongSeriesFarFromZero) {
    // Half a million points alternating 10⁸ and 10⁸ + 1: the sum of squares
    // alone would lose the spread.
    auto data = std::make_shared<DataSet>();
    auto channel = std::make_shared<Series>();
    channel->kind.setCode(16);
    data->dataValueAdd(channel);
    for (int i = 0; i < 500000; ++i) {
        data->recDate->addOneData(CellValue::fromDate(at(i)));
        data->dataType->addOneData(i == 0 ? 1 : 0);
        channel->addOneData(1e8 + i % 2);
    }
    const DataSummary::Channel c = DataSummary::summarise(*data).channels[0];
    EXPECT_EQ(c.count, 500000);
    // The tolerances are tight enough that a single pass summing squares in doubles would miss
    // them.
    EXPECT_NEAR(c.mean, 1e8 + 0.5, 1e-7);
    EXPECT_NEAR(c.standardDeviation, 0.5, 1e-9);
}

TEST_F(DataSummaryTest, TheRecordedIntervalComesFromTheStatusElseTheCommonestStep) {
    auto data = set({1, 2, 3, 4, 5, 6}, 11, {0, 10, 20, 80, 90, 110});
    data->hardStatus->interval = 5;
    data->hardStatus->intervalUnit = IntervalUnit::Minutes;
    // A status interval of 5 minutes is taken as 300 s, whatever the steps between points.
    EXPECT_EQ(DataSummary::recordedIntervalSeconds(*data), 300);
    data->hardStatus->interval.reset();
    // Without a status interval the steps are 10, 10, 60, 10 and 20, and 10 is the commonest.
    EXPECT_EQ(DataSummary::recordedIntervalSeconds(*data), 10);
    // A new recording's step is not counted.
    auto restarted = set({1, 2, 3, 4}, 11, {0, 60, 70, 130}, {1, 3});
    restarted->hardStatus->interval.reset();
    // The steps are 60, then 10 into point 3, then 60. Point 3 starts a recording, so the 10 is
    // skipped and 60 wins.
    EXPECT_EQ(DataSummary::recordedIntervalSeconds(*restarted), 60);
    auto single = set({1});
    single->hardStatus->interval.reset();
    // One point has no step, so the interval is 0.
    EXPECT_EQ(DataSummary::recordedIntervalSeconds(*single), 0);
    EXPECT_EQ(DataSummary::summarise(*single).intervalSeconds, 0);
}

// ---- excursions --------------------------------------------------------------------

struct ExcursionCase {
    const char* what;
    std::vector<double> values;
    std::vector<double> seconds;  // empty: 10 s apart
    std::vector<int> starts;      // a recording's first points
    // Number of separate runs above the upper limit, and their total duration.
    int above;
    double aboveSeconds;
    // The longest above: first and last point, its highest value.
    int first;
    int last;
    double extreme;
    // The same for runs below the lower limit.
    int below;
    double belowSeconds;
};

// Each point beyond a limit counts one interval. In "both sides", 9 and 8 make one run below and
// 9.5 another, 30 s in all. 31 and 35 are two runs above of equal length, so the first (point 4)
// is the longest. In the gap case the step from 20 s to 50 s exceeds 1.5 × 10 s and splits the
// run, giving 3 points × 10 = 30 s with the gap itself uncounted; a 14 s step stays within 15 s
// and joins.
TEST_F(DataSummaryTest, ExcursionsAreRunsStrictlyBeyondALimitBrokenByGapsAndNewRecordings) {
    // Upper limit 30, lower 10, a point every 10 s.
    const ExcursionCase cases[] = {
        {"touching a limit is inside", {20, 30, 30, 10, 20}, {}, {1}, 0, 0, 0, 0, 0, 0, 0},
        {"one point beyond is one interval", {20, 30.01, 20}, {}, {1}, 1, 10, 2, 2, 30.01, 0, 0},
        {"two runs, the longer counts", {31, 20, 32, 33, 20}, {}, {1}, 2, 30, 3, 4, 33, 0, 0},
        {"a tie keeps the first", {31, 32, 20, 35, 31, 20}, {}, {1}, 2, 40, 1, 2, 32, 0, 0},
        {"both sides", {9, 8, 20, 31, 9.5, 35}, {}, {1}, 2, 20, 4, 4, 31, 2, 30},
        {"a gap splits a run and is not counted",
         {20, 31, 32, 33, 20},
         {0, 10, 20, 50, 60},
         {1},
         2,
         30,
         2,
         3,
         32,
         0,
         0},
        {"a step within 1.5 intervals is no gap",
         {20, 31, 32, 20},
         {0, 10, 24, 34},
         {1},
         1,
         20,
         2,
         3,
         32,
         0,
         0},
        {"a new recording splits a run", {20, 31, 32, 33, 20}, {}, {1, 3}, 2, 30, 3, 4, 33, 0, 0},
        {"a run at the end", {20, 31, 40}, {}, {1}, 1, 20, 2, 3, 40, 0, 0},
    };
    for (const ExcursionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = set(c.values, 11, c.seconds, c.starts);
        DataSummary::Options options;
        // Limits are keyed by channel number and hold the upper limit, then the lower one.
        options.limits[1] = Limits{30.0, 10.0};
        const DataSummary::Channel ch = DataSummary::summarise(*data, options).channels[0];
        // Typed limits are never reported as the logger's.
        EXPECT_FALSE(ch.loggerLimits);
        EXPECT_EQ(ch.above.count, c.above);
        EXPECT_DOUBLE_EQ(ch.above.seconds, c.aboveSeconds);
        EXPECT_EQ(ch.below.count, c.below);
        EXPECT_DOUBLE_EQ(ch.below.seconds, c.belowSeconds);
        ASSERT_EQ(ch.above.longest.has_value(), c.above > 0);
        if (!ch.above.longest) continue;
        const DataSummary::Excursion& e = *ch.above.longest;
        EXPECT_EQ(e.firstPoint, c.first);
        EXPECT_EQ(e.lastPoint, c.last);
        EXPECT_EQ(e.points, c.last - c.first + 1);
        EXPECT_DOUBLE_EQ(e.seconds, 10.0 * e.points);
        EXPECT_DOUBLE_EQ(e.extreme, c.extreme);
        EXPECT_DOUBLE_EQ(e.start, data->recDate->storedNumber(c.first));
        // A run ends one interval after its last point's time, which is why one point lasts 10 s.
        EXPECT_NEAR(e.end, data->recDate->storedNumber(c.last) + 10 * DateTimeSerial::ONE_SECOND,
                    1e-9);
    }
}

TEST_F(DataSummaryTest, ExcursionsBelowKeepTheirLowestAndARangeCountsOnlyItsPoints) {
    // Below 10 the runs are 9, 5, 8 (points 2–4) and 7, 6 (points 6–7): 50 s in all, the first
    // longest with lowest value 5.
    const auto data = set({20, 9, 5, 8, 20, 7, 6, 20});
    DataSummary::Options options;
    options.limits[1] = Limits{std::nullopt, 10.0};
    const DataSummary::Channel whole = DataSummary::summarise(*data, options).channels[0];
    EXPECT_EQ(whole.above.count, 0);
    EXPECT_EQ(whole.below.count, 2);
    EXPECT_DOUBLE_EQ(whole.below.seconds, 50);
    EXPECT_EQ(whole.below.longest->firstPoint, 2);
    EXPECT_EQ(whole.below.longest->extreme, 5);
    // Points 4 … 7: the first run is cut to one point, the second is longest.
    options.firstPoint = 4;
    options.lastPoint = 7;
    const DataSummary::Channel part = DataSummary::summarise(*data, options).channels[0];
    EXPECT_EQ(part.below.count, 2);
    EXPECT_DOUBLE_EQ(part.below.seconds, 30);
    EXPECT_EQ(part.below.longest->firstPoint, 6);
    EXPECT_EQ(part.below.longest->extreme, 6);
}

TEST_F(DataSummaryTest, LoggerLimitsApplyToDownloadsInTheChannelsUnitAndTypedLimitsReplaceThem) {
    // A temperature/humidity logger's alarms at 30.2 °C and 15 °C, converted
    // and never rounded to whole degrees: 86.36 °F and 59 °F.
    const std::vector<double> values = {10, 15, 20, 29.99, 30, 31, 14.99};
    // Above 30.2 only 31 counts. Below 15, 10 and 14.99 make two runs, and 15 itself stays inside.
    const struct {
        const char* what;
        int windowType;
        bool fahrenheit;
        bool typed;
        Limits typedLimits;
        Limits expected;
        bool fromLogger;
        int above;
        int below;
    } cases[] = {
        {"downloaded", 0, false, false, {}, {30.2, 15.0}, true, 1, 2},
        {"downloaded, in °F", 0, true, false, {}, {86.36, 59.0}, true, 1, 2},
        {"read from a file", 2, false, false, {}, {}, false, 0, 0},
        {"real-time", 1, false, false, {}, {}, false, 0, 0},
        {"typed over the logger's", 0, false, true, {20.0, std::nullopt}, {20.0, {}}, false, 1, 0},
        {"typed empty", 0, false, true, {}, {}, false, 0, 0},
        {"typed on a file", 2, false, true, {29.0, 12.0}, {29.0, 12.0}, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = set(values, 11, {}, {1}, c.windowType);
        auto humidity = std::make_shared<Series>();
        humidity->kind.setCode(13);
        for (std::size_t i = 0; i < values.size(); ++i) humidity->addOneData(50);
        data->dataValueAdd(humidity);
        LoggerStatus& status = *data->hardStatus;
        status.model.setModel(3);
        status.upperAlarm = AlarmSwitch::On;
        status.lowerAlarm = AlarmSwitch::On;
        status.upperAlarmCelsius = 30.2;
        status.lowerAlarmCelsius = 15;
        // The data is converted before summarising, and the logger's limits must follow: 30.2 ×
        // 1.8 + 32 = 86.36 and 15 × 1.8 + 32 = 59.
        if (c.fahrenheit) data->channelToFahrenheit();
        DataSummary::Options options;
        // Typed limits replace the logger's whole pair, so a typed upper alone leaves no lower
        // limit, and typed empty limits remove both.
        if (c.typed) options.limits[1] = c.typedLimits;

        const DataSummary::Summary s = DataSummary::summarise(*data, options);
        ASSERT_EQ(s.channels.size(), 2u);
        const DataSummary::Channel& ch = s.channels[0];
        EXPECT_EQ(ch.limits, c.expected);
        EXPECT_EQ(ch.loggerLimits, c.fromLogger);
        EXPECT_EQ(ch.above.count, c.above);
        EXPECT_EQ(ch.below.count, c.below);
        // The humidity channel gets no limits from the logger's temperature alarms.
        EXPECT_FALSE(s.channels[1].limits.any());
        // loggerLimits gives an entry for channel 1 only for downloaded sets.
        EXPECT_EQ(DataSummary::loggerLimits(*data).count(1), c.windowType == 0 ? 1u : 0u);
    }
}

}  // namespace
