/*
 * Checks that graphAlarmLines gives channel 1 an upper and a lower alarm line only in some cases:
 * the data is of type 0, the model is 3 and that alarm's switch is on. Each table case sets the
 * saved temperature mode and builds a seven-point, two-channel data set. It then switches the
 * status alarms, gives them fixed Celsius limits and, for type 0 only, runs alarmCheck so the data
 * set flags its points. The resulting lines must be in the channel's unit. Their marked points
 * must equal the points the data set itself flags. The constant second channel must never get a
 * line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/ApplicationStatus.h"
#include "display/DisplayTestData.h"
#include "graph_axis/GraphAlarmLines.h"
#include "support/TestPlatform.h"

namespace {

using GraphAlarmLinesTest = PlatformTest;

// One row of the table: the label printed on failure, the first channel's kind code, the data
// type, the logger model, both alarm switches, the temperature mode to save, and the lines channel
// 1 is expected to get (nullopt for no line).
struct AlarmCase {
    const char* what;
    int kind;
    int dataType;
    int model;
    bool upperOn;
    bool lowerOn;
    int tempMode;
    std::optional<double> upper;
    std::optional<double> lower;
};

TEST_F(GraphAlarmLinesTest, LimitsInTheChannelsUnitOnlyForDownloadedDataWithTheAlarmOn) {
    // Limits 30.2 °C and 15 °C, converted and never rounded to whole
    // degrees: 86.36 °F and 59 °F.
    const AlarmCase cases[] = {
        {"downloaded, Celsius", 11, 0, 3, true, true, 0, 30.2, 15.0},
        {"downloaded, Fahrenheit", 12, 0, 3, true, true, 1, 86.36, 59.0},
        {"upper alarm off", 11, 0, 3, false, true, 0, std::nullopt, 15.0},
        {"both off", 11, 0, 3, false, false, 0, std::nullopt, std::nullopt},
        {"read from a file", 11, 2, 3, true, true, 0, std::nullopt, std::nullopt},
        {"real-time measurement", 11, 1, 3, true, true, 0, std::nullopt, std::nullopt},
        {"model without alarms", 11, 0, 5, true, true, 0, std::nullopt, std::nullopt},
    };
    for (const AlarmCase& c : cases) {
        ApplicationStatus::saveTempMode(c.tempMode);
        // The same Celsius readings serve every case. Against the 30.2 upper limit only 31 (point
        // 6) is above, since 29.99 and 30 stay under. Against the 15 lower limit, 10, 15 and 14.99
        // (points 1, 2 and 7) are flagged, so a value equal to the lower limit counts.
        const std::vector<double> values = {10, 15, 20, 29.99, 30, 31, 14.99};
        auto data = DisplayTestData::make(
            {c.kind, 13}, static_cast<int>(values.size()), DisplayTestData::start(),
            DateTimeSerial::ONE_SECOND,
            [&](int channel, int j) {
                // Points are numbered from 1, so point j reads values[j − 1].
                const double v = values[static_cast<std::size_t>(j - 1)];
                // For kind 12 the reading is given in Fahrenheit, so the limits compare with
                // converted values: 15 becomes exactly 59 and 14.99 becomes 58.982, still under
                // it.
                return channel == 2 ? 50.0 : c.kind == 12 ? v * 9 / 5 + 32 : v;
            },
            c.dataType);
        LoggerStatus& status = *data->hardStatus;
        status.model.setModel(c.model);
        status.upperAlarm = c.upperOn ? AlarmSwitch::On : AlarmSwitch::Off;
        status.lowerAlarm = c.lowerOn ? AlarmSwitch::On : AlarmSwitch::Off;
        status.upperAlarmCelsius = 30.2;
        status.lowerAlarmCelsius = 15;
        // Only the type-0 case has its points flagged; in the other cases no line is expected and
        // the point checks below are skipped.
        if (c.dataType == 0) status.alarmCheck(*data);

        const std::vector<ChannelAlarmLines> lines = graphAlarmLines(*data);
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[0].upper, c.upper) << c.what;
        EXPECT_EQ(lines[0].lower, c.lower) << c.what;
        EXPECT_FALSE(lines[1].any()) << c.what;
        // The marked points are those the list remarks.
        std::vector<int> upperFlagged;
        std::vector<int> lowerFlagged;
        // Collect the points the data set flags on channel 1, scanning every point from 1 to
        // size().
        for (int i = 1; i <= data->size(); ++i) {
            if (data->dataValue(1)->alarmUpper(i)) upperFlagged.push_back(i);
            if (data->dataValue(1)->alarmLower(i)) lowerFlagged.push_back(i);
        }
        // The marked points are compared only where a line is expected, because with no line there
        // is nothing to mark.
        if (c.upper) {
            EXPECT_EQ(lines[0].upperPoints, upperFlagged) << c.what;
            EXPECT_EQ(upperFlagged, (std::vector<int>{6})) << c.what;
        }
        if (c.lower) {
            EXPECT_EQ(lines[0].lowerPoints, lowerFlagged) << c.what;
            EXPECT_EQ(lowerFlagged, (std::vector<int>{1, 2, 7})) << c.what;
        }
    }
}

}  // namespace
