#include "graph_axis/GraphAlarmLines.h"

#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"

std::vector<ChannelAlarmLines> graphAlarmLines(const DataSet& data) {
    std::vector<ChannelAlarmLines> lines(static_cast<std::size_t>(data.dataValueCount()));
    // The check runs on downloaded data only; other sets hold no flags to
    // match a line.
    if (data.dataWindowType() != 0 || !data.hardStatus) return lines;
    const LoggerStatus& status = *data.hardStatus;
    for (const bool upper : {true, false}) {
        const int channel = status.alarmChannel(upper);
        const std::shared_ptr<Series> series = data.dataValue(channel);
        if (!series) continue;
        // The data set's values are in °F when it was built so, and the check
        // compared the limit in that unit.
        const std::optional<double> limit = status.alarmLimit(upper, series->kind.isFahrenheit());
        if (!limit) continue;
        ChannelAlarmLines& line = lines[static_cast<std::size_t>(channel - 1)];
        (upper ? line.upper : line.lower) = series->convertedNumber(*limit);
        std::vector<int>& points = upper ? line.upperPoints : line.lowerPoints;
        for (int i = 1; i <= series->size(); ++i)
            if (upper ? series->alarmUpper(i) : series->alarmLower(i)) points.push_back(i);
    }
    return lines;
}
