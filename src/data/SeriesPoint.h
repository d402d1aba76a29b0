#pragma once

#include <cstdint>

#include "core/CellValue.h"

// One stored point, kept small: a series of 500,000 points holds one of these
// per point and nothing else per point. A text value lives in its series' text
// pool; the row holds its index there.
struct SeriesPoint {
    union {
        double number = 0;
        std::int64_t integer;
        std::uint32_t textIndex;
    };
    CellValue::Type type = CellValue::Type::Empty;
    bool alarmUpper = false;
    bool alarmLower = false;
};

static_assert(sizeof(SeriesPoint) == 16);
