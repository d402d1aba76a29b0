/*
 * Builds the alarm lines of each channel. Every channel first gets an empty entry; then each
 * channel that has logger limits receives those limits, along with the points its series flags
 * beyond each limit that is set.
 */
#include "graph_axis/GraphAlarmLines.h"

#include "data/DataSet.h"
#include "data/DataSummary.h"
#include "data/Series.h"

std::vector<ChannelAlarmLines> graphAlarmLines(const DataSet& data) {
    std::vector<ChannelAlarmLines> lines(static_cast<std::size_t>(data.dataValueCount()));
    for (const auto& [channel, limits] : DataSummary::loggerLimits(data)) {
        const std::shared_ptr<Series> series = data.dataValue(channel);
        // Channels count from 1, entries from 0.
        ChannelAlarmLines& line = lines[static_cast<std::size_t>(channel - 1)];
        line.upper = limits.upper;
        line.lower = limits.lower;
        // Points are visited in ascending order, so both lists come out sorted.
        for (int i = 1; i <= series->size(); ++i) {
            if (line.upper && series->alarmUpper(i)) line.upperPoints.push_back(i);
            if (line.lower && series->alarmLower(i)) line.lowerPoints.push_back(i);
        }
    }
    return lines;
}
