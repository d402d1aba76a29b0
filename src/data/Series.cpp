#include "data/Series.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ApplicationStatus.h"

namespace {

using Type = CellValue::Type;

// Rows whose read value is compared as a number without building a value.
bool isComparableNumber(const SeriesPoint& row) {
    return row.type == Type::Double || row.type == Type::Integer || row.type == Type::Date;
}

double rowNumber(const SeriesPoint& row) {
    return row.type == Type::Integer ? static_cast<double>(row.integer) : row.number;
}

}  // namespace

Series::Series() {
    // Slots 0 and 1; slot 0 is never used.
    grow(2);
}

void Series::grow(int count) {
    const std::size_t bytes = static_cast<std::size_t>(slotCount_ + count) * sizeof(SeriesPoint);
    void* grown = std::realloc(rows_.get(), bytes);
    if (!grown) throw std::bad_alloc();
    static_cast<void>(rows_.release());
    // The new slots are left as they come: a slot is written whole when its
    // point is added and never read before, and not touching them keeps the
    // pages of a short series from being faulted in by the thousand.
    rows_.reset(static_cast<SeriesPoint*>(grown));
    slotCount_ += count;
}

namespace {

double roundAtScale(double value, double k) {
    const double scaled = value * k;
    // From about 2^50 steps on, a double holds next to no fraction of a step:
    // the value is left as it is. Worked out again it could only move by its
    // last bit, so that a value read back from a file would round elsewhere,
    // or, near the top of the range, overflow into infinity. Infinities and
    // not-a-number stay as they are too.
    if (!(std::fabs(scaled) < 0x1p50)) return value;
    // Truncated through a whole number rather than std::trunc, which is a
    // library call without SSE4.1: the list, the graph and the summary run
    // every point through here. The sign is kept for a result of zero, as
    // std::trunc keeps it.
    const double half = scaled + (value < 0 ? -0.5 : 0.5);
    return std::copysign(static_cast<double>(static_cast<std::int64_t>(half)), half) / k;
}

// A stored number as convertedValue shows it: rounded to the series' step when
// it is a measured value, then through the conversion in use and rounded
// again.
double convertNumber(double v, bool measured, const ChannelScaling* scaling, double scale) {
    if (measured) v = roundAtScale(v, scale);
    return scaling ? roundAtScale(scaling->convertOneValue(v), scale) : v;
}

}  // namespace

double Series::roundToDigit(double value, int digit) {
    return roundAtScale(value, std::pow(10.0, -digit));
}

void Series::setMinimumDigit(int digit) {
    if (digit >= -1) digit = -2;
    if (digit < -5) digit = -5;
    minimumDigit_ = static_cast<std::int16_t>(digit);
    digitScale_ = std::pow(10.0, -digit);
}

QString Series::digitFormat() const {
    return QStringLiteral("0.") + QString(-minimumDigit_, u'0');
}

void Series::store(SeriesPoint& row, const CellValue& value) {
    const bool wasText = row.type == Type::Text;
    const std::uint32_t oldText = row.textIndex;
    row.type = value.type();
    switch (value.type()) {
        case Type::Integer:
            row.integer = value.toInteger();
            break;
        case Type::Double:
        case Type::Date:
            row.number = value.toDouble();
            break;
        case Type::Text:
            // A text replacing a text takes over its pool entry.
            if (wasText) {
                texts_[oldText] = value.toText();
                row.textIndex = oldText;
            } else {
                row.textIndex = static_cast<std::uint32_t>(texts_.size());
                texts_.push_back(value.toText());
            }
            break;
        case Type::Empty:
            row.number = 0;
            break;
    }
}

CellValue Series::read(const SeriesPoint& row) const {
    switch (row.type) {
        case Type::Integer:
            return CellValue(row.integer);
        case Type::Double:
            return CellValue(row.number);
        case Type::Date:
            return CellValue::fromDate(row.number);
        case Type::Text:
            return CellValue(texts_[row.textIndex]);
        case Type::Empty:
            break;
    }
    return CellValue();
}

CellValue Series::rounded(const CellValue& stored) const {
    if (!stored.isNumber() || !kind.isMeasuredValue()) return stored;
    return roundAtScale(stored.toDouble(), digitScale_);
}

void Series::addOneData(const CellValue& value) {
    ++endIndex_;
    if (endIndex_ > lastSlot()) grow(GROWTH_STEP);
    SeriesPoint& row = rows_.get()[endIndex_];
    row = SeriesPoint();
    store(row, value);

    if (maxIndex_ == 0) {
        maxIndex_ = 1;
    } else if (replaces(endIndex_, maxIndex_, true)) {
        maxIndex_ = endIndex_;
    }
    if (minIndex_ == 0) {
        minIndex_ = 1;
    } else if (replaces(endIndex_, minIndex_, false)) {
        minIndex_ = endIndex_;
    }
}

bool Series::replaces(int candidate, int current, bool highest) const {
    const SeriesPoint& rc = rows_.get()[candidate];
    const SeriesPoint& rk = rows_.get()[current];
    if (!isComparableNumber(rc) || !isComparableNumber(rk))
        return highest ? baseGreater(candidate, current) : baseGreater(current, candidate);
    if (rc.type == Type::Integer && rk.type == Type::Integer && !kind.isMeasuredValue())
        return highest ? rc.integer > rk.integer : rc.integer < rk.integer;
    // A missing point, not-a-number and the infinities are no measured
    // value: the extremes are taken from the finite values, and a finite
    // value takes the place of one that is not.
    const double c = readNumber(rc);
    const double k = readNumber(rk);
    if (!std::isfinite(c)) return false;
    if (!std::isfinite(k)) return true;
    return highest ? c > k : c < k;
}

bool Series::baseGreater(int a, int b) const {
    const SeriesPoint& ra = rows_.get()[a];
    const SeriesPoint& rb = rows_.get()[b];
    if (!isComparableNumber(ra) || !isComparableNumber(rb))
        return CellValue::isGreater(baseValue(a), baseValue(b));
    if (ra.type == Type::Integer && rb.type == Type::Integer && !kind.isMeasuredValue())
        return ra.integer > rb.integer;
    return readNumber(ra) > readNumber(rb);
}

double Series::readNumber(const SeriesPoint& row) const {
    if (row.type == Type::Date) return row.number;
    const double v = rowNumber(row);
    return kind.isMeasuredValue() ? roundAtScale(v, digitScale_) : v;
}

void Series::addAllData(const Series& other) {
    // The count is taken once, so adding a series to itself doubles it.
    const int count = other.size();
    for (int i = 1; i <= count; ++i) addOneData(other.baseValue(i));
}

CellValue Series::storedValue(int index) const {
    if (!valid(index)) return CellValue();
    return read(rows_.get()[index]);
}

CellValue Series::baseValue(int index) const {
    return rounded(storedValue(index));
}

CellValue Series::convertedValue(int index) const {
    const CellValue base = baseValue(index);
    if (!kind.scalingValue || !valid(index)) return base;
    const CellValue converted = kind.scalingValue->convertOneValue(base);
    if (!converted.isNumber()) return converted;
    return roundAtScale(converted.toDouble(), digitScale_);
}

void Series::convertedNumbers(int first, int last, double* out) const {
    const bool measured = kind.isMeasuredValue();
    const ChannelScaling* scaling =
        kind.scalingValue && kind.scalingValue->isActive() ? &*kind.scalingValue : nullptr;
    const SeriesPoint* rows = rows_.get();
    // Points outside the series, before and after it, read as convertedValue
    // gives them; the loop between needs no check of the point number.
    for (; first <= last && !valid(first); ++first, ++out) *out = convertedValue(first).toDouble();
    const int end = std::min(last, endIndex_);
    for (int i = first; i <= end; ++i, ++out) {
        // Asked for ahead of use, the rows of a long series stream in while
        // those before them are converted (a prefetch past the end is no
        // access).
        __builtin_prefetch(rows + i + 256);
        const SeriesPoint& row = rows[i];
        if (!isComparableNumber(row)) {
            *out = convertedValue(i).toDouble();
            continue;
        }
        // As convertedValue: numbers of a measured kind are rounded, dates
        // never.
        const bool rounded = row.type != Type::Date && measured;
        if (!scaling)
            *out = rounded ? roundAtScale(rowNumber(row), digitScale_) : rowNumber(row);
        else
            *out = convertNumber(rowNumber(row), rounded, scaling, digitScale_);
    }
    for (int i = std::max(first, end + 1); i <= last; ++i, ++out)
        *out = convertedValue(i).toDouble();
}

double Series::convertedNumber(double stored) const {
    const ChannelScaling* scaling =
        kind.scalingValue && kind.scalingValue->isActive() ? &*kind.scalingValue : nullptr;
    return convertNumber(stored, kind.isMeasuredValue(), scaling, digitScale_);
}

void Series::changeBaseValue(int index, const CellValue& value) {
    if (!valid(index)) return;
    store(rows_.get()[index], value);
}

void Series::setAlarmUpper(int index) {
    if (valid(index)) rows_.get()[index].alarmUpper = true;
}

void Series::setAlarmLower(int index) {
    if (valid(index)) rows_.get()[index].alarmLower = true;
}

bool Series::alarmUpper(int index) const {
    return valid(index) && rows_.get()[index].alarmUpper;
}

bool Series::alarmLower(int index) const {
    return valid(index) && rows_.get()[index].alarmLower;
}

// A point that is no finite number (a missing one, an infinity) is no
// measurement beyond a limit.
void Series::baseValueAlarmUpperCheck(double limit) {
    for (int i = 1; i <= endIndex_; ++i) {
        const CellValue v = baseValue(i);
        if ((v.isNumber() || v.isDate()) && std::isfinite(v.toDouble()) && v.toDouble() >= limit)
            setAlarmUpper(i);
    }
}

void Series::baseValueAlarmLowerCheck(double limit) {
    for (int i = 1; i <= endIndex_; ++i) {
        const CellValue v = baseValue(i);
        if ((v.isNumber() || v.isDate()) && std::isfinite(v.toDouble()) && v.toDouble() <= limit)
            setAlarmLower(i);
    }
}

void Series::channelToFahrenheit() {
    const int code = kind.code();
    if (code == 11) {
        kind.setCode(12);
    } else if (code == 14) {
        kind.setCode(15);
    } else {
        return;
    }
    for (int i = 1; i <= endIndex_; ++i) {
        const CellValue v = baseValue(i);
        if (v.isNumber()) changeBaseValue(i, ApplicationStatus::celsiusToFahrenheit(v.toDouble()));
    }
}
