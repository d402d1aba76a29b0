#pragma once

#include <optional>
#include <vector>

class DataSet;

// The alarm limits a channel's graph shows as lines, and the points the data
// set flags beyond them (what the list's remarks name). Limits are in the
// unit the channel's points are drawn in: the same rounding and data
// conversion as the points.
struct ChannelAlarmLines {
    std::optional<double> upper;
    std::optional<double> lower;
    // Point numbers, ascending.
    std::vector<int> upperPoints;
    std::vector<int> lowerPoints;

    bool any() const { return upper || lower; }
};

// One entry per channel of `data`, in channel order. Only a downloaded data
// set carries the limits its points were checked against: a file or a
// real-time measurement gives entries without limits, as does an alarm that
// is off.
std::vector<ChannelAlarmLines> graphAlarmLines(const DataSet& data);
