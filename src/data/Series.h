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

    DataKind SUB_DATA_KIND;

    void AddOneData(const CellValue& value);
    // Appends every point of `other` (its read values, not its alarm flags).
    void AddAllData(const Series& other);

    // The stored value, rounded to MinimumDigit for a measured kind. Empty for
    // a point number outside 1 … size.
    CellValue BaseValue(int index) const;
    // BaseValue through the kind's data conversion, rounded once more.
    CellValue ConvertedValue(int index) const;
    // The stored value as it is.
    CellValue StoredValue(int index) const;
    // ConvertedValue(i).toDouble() of the points `first` … `last` into
    // `out[0 …]`, without building a value per point: for those who copy a
    // whole series to draw or list it.
    void ConvertedNumbers(int first, int last, double* out) const;
    // The stored value of a number or date point as a number, without building
    // a value, for callers that run through many points; 0 for any other point.
    double StoredNumber(int index) const {
        if (!Valid(index)) return 0;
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
    void ChangeBaseValue(int index, const CellValue& value);

    int EndIndex() const { return endIndex_; }
    int size() const { return endIndex_; }
    // Point numbers of the first highest and the first lowest BaseValue; 0
    // while the series is empty.
    int MaxIndex() const { return maxIndex_; }
    int MinIndex() const { return minIndex_; }
    // Stored values at MaxIndex / MinIndex.
    CellValue BaseMaxValue() const { return StoredValue(maxIndex_); }
    CellValue BaseMinValue() const { return StoredValue(minIndex_); }
    CellValue ConvertedMaxValue() const { return ConvertedValue(maxIndex_); }
    CellValue ConvertedMinValue() const { return ConvertedValue(minIndex_); }

    // Decimal exponent of the rounding and display step, −5 … −2 (−2 is 0.01).
    // Values of −1 and above act as −2, values below −5 as −5.
    int MinimumDigit() const { return minimumDigit_; }
    void setMinimumDigit(int digit);
    // "0.00" for −2, "0.000" for −3, …
    QString DigitFormat() const;
    // Half away from zero at the step 10^digit.
    static double RoundToDigit(double value, int digit);

    void SetAlarmUpper(int index);
    void SetAlarmLower(int index);
    bool AlarmUpper(int index) const;
    bool AlarmLower(int index) const;
    bool Alarm(int index) const { return AlarmUpper(index) || AlarmLower(index); }
    // Flags every point whose BaseValue is ≥ / ≤ the limit.
    void BaseValueAlarmUpperCheck(double limit);
    void BaseValueAlarmLowerCheck(double limit);

    // Celsius temperature and dew point become their Fahrenheit kinds and
    // values; other kinds are left alone.
    void ChannelToFahrenheit();

    // Highest slot number the rows can hold without growing (slot 0 unused).
    int LastSlot() const { return slotCount_ - 1; }

  private:
    bool Valid(int index) const { return index >= 1 && index <= endIndex_; }
    void Store(SeriesPoint& row, const CellValue& value);
    CellValue Read(const SeriesPoint& row) const;
    CellValue Rounded(const CellValue& stored) const;
    // BaseValue(a) > BaseValue(b), without building values for numbers.
    bool BaseGreater(int a, int b) const;
    // Read value of a number or date row.
    double ReadNumber(const SeriesPoint& row) const;

    struct FreeRows {
        void operator()(SeriesPoint* rows) const { std::free(rows); }
    };
    void Grow(int count);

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
