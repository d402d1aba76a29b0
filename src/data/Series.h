#pragma once

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/CellValue.h"
#include "data/DataKind.h"
#include "data/SeriesPoint.h"

namespace SeriesDetail {
// The fuzz build grows rows in small steps: under the address sanitizer every
// block beyond 128 KB is mapped and unmapped by itself, which costs far more
// than reading the few points a fuzz input holds, and small steps put the
// growth itself in front of the fuzzer.
#ifdef TARVIK_FUZZ_ROW_GROWTH_STEP
inline constexpr int kGrowthStep = TARVIK_FUZZ_ROW_GROWTH_STEP;
#else
inline constexpr int kGrowthStep = 15000;
#endif
}  // namespace SeriesDetail

// One series of a data set: a channel, the time stamps or the point marks.
// Points are numbered from 1. Values keep full precision and are rounded to
// the series' digit whenever a measured value is read.
class Series {
  public:
    // Rows grow by this many slots at a time, so long recordings rarely move.
    static constexpr int GROWTH_STEP = SeriesDetail::kGrowthStep;

    Series();
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;

    DataKind kind;

    void addOneData(const CellValue& value);
    // Appends every point of `other` (its read values, not its alarm flags).
    void addAllData(const Series& other);

    // The stored value, rounded to minimumDigit for a measured kind. Empty for
    // a point number outside 1 … size.
    CellValue baseValue(int index) const;
    // baseValue through the kind's data conversion, rounded once more.
    CellValue convertedValue(int index) const;
    // The stored value as it is.
    CellValue storedValue(int index) const;
    // convertedValue(i).toDouble() of the points `first` … `last` into
    // `out[0 …]`, without building a value per point: for those who copy a
    // whole series to draw or list it.
    void convertedNumbers(int first, int last, double* out) const;
    // A number in the series' stored unit (a limit, a bound) as the points'
    // converted values show it: the same rounding and conversion.
    double convertedNumber(double stored) const;
    // The stored value of a number or date point as a number, without building
    // a value, for callers that run through many points; 0 for any other point.
    double storedNumber(int index) const {
        if (!valid(index)) return 0;
        const SeriesPoint& row = rows_.get()[index];
        switch (row.type) {
            case CellValue::Type::Integer:
                return static_cast<double>(row.integer);
            case CellValue::Type::Double:
            case CellValue::Type::Date:
                return row.number;
            default:
                return 0;
        }
    }
    // Replaces a stored value; alarm flags and the max/min points stay.
    void changeBaseValue(int index, const CellValue& value);

    int endIndex() const { return endIndex_; }
    int size() const { return endIndex_; }
    // Point numbers of the first highest and the first lowest baseValue; 0
    // while the series is empty. A number that is not finite is the highest
    // or lowest only while the series holds no finite one.
    int maxIndex() const { return maxIndex_; }
    int minIndex() const { return minIndex_; }
    // Stored values at maxIndex / minIndex.
    CellValue baseMaxValue() const { return storedValue(maxIndex_); }
    CellValue baseMinValue() const { return storedValue(minIndex_); }
    CellValue convertedMaxValue() const { return convertedValue(maxIndex_); }
    CellValue convertedMinValue() const { return convertedValue(minIndex_); }

    // Decimal exponent of the rounding and display step, −5 … −2 (−2 is 0.01).
    // Values of −1 and above act as −2, values below −5 as −5.
    int minimumDigit() const { return minimumDigit_; }
    void setMinimumDigit(int digit);
    // "0.00" for −2, "0.000" for −3, …
    QString digitFormat() const;
    // Half away from zero at the step 10^digit.
    static double roundToDigit(double value, int digit);

    void setAlarmUpper(int index);
    void setAlarmLower(int index);
    bool alarmUpper(int index) const;
    bool alarmLower(int index) const;
    bool alarm(int index) const { return alarmUpper(index) || alarmLower(index); }
    // Flags every point whose baseValue is ≥ / ≤ the limit; a value that is
    // no finite number is never flagged.
    void baseValueAlarmUpperCheck(double limit);
    void baseValueAlarmLowerCheck(double limit);

    // Celsius temperature and dew point become their Fahrenheit kinds and
    // values; other kinds are left alone.
    void channelToFahrenheit();

    // Highest slot number the rows can hold without growing (slot 0 unused).
    int lastSlot() const { return slotCount_ - 1; }

  private:
    bool valid(int index) const { return index >= 1 && index <= endIndex_; }
    void store(SeriesPoint& row, const CellValue& value);
    CellValue read(const SeriesPoint& row) const;
    CellValue rounded(const CellValue& stored) const;
    // baseValue(a) > baseValue(b), without building values for numbers.
    bool baseGreater(int a, int b) const;
    // Point `candidate` becomes the highest (or lowest) point instead of
    // `current`.
    bool replaces(int candidate, int current, bool highest) const;
    // Read value of a number or date row.
    double readNumber(const SeriesPoint& row) const;

    struct FreeRows {
        void operator()(SeriesPoint* rows) const { std::free(rows); }
    };
    void grow(int count);

    // Rows are trivially copyable; growing through realloc lets a large
    // block be remapped instead of copied.
    std::unique_ptr<SeriesPoint, FreeRows> rows_;
    int slotCount_ = 0;
    std::vector<QString> texts_;
    int endIndex_ = 0;
    int maxIndex_ = 0;
    int minIndex_ = 0;
    std::int16_t minimumDigit_ = -2;
    double digitScale_ = 100;
};
