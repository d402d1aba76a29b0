#pragma once

#include <cfloat>
#include <cmath>

#include "core/DateTimeSerial.h"

// Limits and steps shared by the graph's value and time axes.
namespace GraphAxis {

// Durations in days. The time grid steps and the next-line rule compare units
// against exactly these values.
inline constexpr double ONE_SECOND = DateTimeSerial::ONE_SECOND;
inline constexpr double ONE_MINUTE = DateTimeSerial::ONE_MINUTE;
inline constexpr double ONE_HOUR = 4.16666666666668E-02;
inline constexpr double ONE_DAY = 1;

// A fitted value range leaves this much room (in the channel's unit) above the
// highest and below the lowest value.
inline constexpr double FIT_MARGIN = 2.5;
// Value ranges stay within −VALUE_LIMIT … VALUE_LIMIT and zooming in stops at
// a span of MIN_VALUE_SPAN.
inline constexpr double VALUE_LIMIT = 100000;
inline constexpr double MIN_VALUE_SPAN = 0.5;
// Time ranges may show 1899-12-30 00:00 … 2100-01-01 00:00; zooming in stops
// at a span of one minute.
inline constexpr double DATE_START = 0;
inline constexpr double DATE_END = 73051;
inline constexpr double MIN_DATE_SPAN = ONE_MINUTE;
// One zoom step is this factor about the centre; one shift step this share
// of the span.
inline constexpr double ZOOM_FACTOR = 1.05;
inline constexpr double SHIFT_SHARE = 0.05;

// The picture margins are computed from the span rounded to single precision.
// A span beyond single precision's range keeps its double value instead of
// becoming infinite.
inline double singlePrecision(double span) {
    if (std::isfinite(span) && std::fabs(span) <= FLT_MAX) return static_cast<float>(span);
    return span;
}

}  // namespace GraphAxis
