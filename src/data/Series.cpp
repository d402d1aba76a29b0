#include "data/Series.h"

#include <cmath>
#include <new>

#include "core/ApplicationStatus.h"

namespace {

using Type = CellValue::Type;

// Rows whose read value is compared as a number without building a value.
bool IsComparableNumber(const SeriesPoint& row) {
    return row.type == Type::Double || row.type == Type::Integer || row.type == Type::Date;
}

double RowNumber(const SeriesPoint& row) {
    return row.type == Type::Integer ? static_cast<double>(row.integer) : row.number;
}

}  // namespace

Series::Series() {
    // Slots 0 and 1; slot 0 is never used.
    Grow(2);
}

void Series::Grow(int count) {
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

double RoundAtScale(double value, double k) {
    const double scaled = value * k;
    // From about 2^50 steps on, a double holds next to no fraction of a step:
    // the value is left as it is. Worked out again it could only move by its
    // last bit, so that a value read back from a file would round elsewhere,
    // or, near the top of the range, overflow into infinity. Infinities and
    // not-a-number stay as they are too.
    if (!(std::fabs(scaled) < 0x1p50)) return value;
    return std::trunc(scaled + (value < 0 ? -0.5 : 0.5)) / k;
}

}  // namespace

double Series::RoundToDigit(double value, int digit) {
    return RoundAtScale(value, std::pow(10.0, -digit));
}

void Series::setMinimumDigit(int digit) {
    if (digit >= -1) digit = -2;
    if (digit < -5) digit = -5;
    minimumDigit_ = static_cast<std::int16_t>(digit);
    digitScale_ = std::pow(10.0, -digit);
}

QString Series::DigitFormat() const {
    return QStringLiteral("0.") + QString(-minimumDigit_, u'0');
}

void Series::Store(SeriesPoint& row, const CellValue& value) {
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

CellValue Series::Read(const SeriesPoint& row) const {
    switch (row.type) {
        case Type::Integer:
            return CellValue(row.integer);
        case Type::Double:
            return CellValue(row.number);
        case Type::Date:
            return CellValue::FromDate(row.number);
        case Type::Text:
            return CellValue(texts_[row.textIndex]);
        case Type::Empty:
            break;
    }
    return CellValue();
}

CellValue Series::Rounded(const CellValue& stored) const {
    if (!stored.isNumber() || !SUB_DATA_KIND.IsMeasuredValue()) return stored;
    return RoundAtScale(stored.toDouble(), digitScale_);
}

void Series::AddOneData(const CellValue& value) {
    ++endIndex_;
    if (endIndex_ > LastSlot()) Grow(GROWTH_STEP);
    SeriesPoint& row = rows_.get()[endIndex_];
    row = SeriesPoint();
    Store(row, value);

    if (maxIndex_ == 0) {
        maxIndex_ = 1;
    } else if (BaseGreater(endIndex_, maxIndex_)) {
        maxIndex_ = endIndex_;
    }
    if (minIndex_ == 0) {
        minIndex_ = 1;
    } else if (BaseGreater(minIndex_, endIndex_)) {
        minIndex_ = endIndex_;
    }
}

bool Series::BaseGreater(int a, int b) const {
    const SeriesPoint& ra = rows_.get()[a];
    const SeriesPoint& rb = rows_.get()[b];
    if (!IsComparableNumber(ra) || !IsComparableNumber(rb))
        return CellValue::IsGreater(BaseValue(a), BaseValue(b));
    if (ra.type == Type::Integer && rb.type == Type::Integer && !SUB_DATA_KIND.IsMeasuredValue())
        return ra.integer > rb.integer;
    return ReadNumber(ra) > ReadNumber(rb);
}

double Series::ReadNumber(const SeriesPoint& row) const {
    if (row.type == Type::Date) return row.number;
    const double v = RowNumber(row);
    return SUB_DATA_KIND.IsMeasuredValue() ? RoundAtScale(v, digitScale_) : v;
}

void Series::AddAllData(const Series& other) {
    // The count is taken once, so adding a series to itself doubles it.
    const int count = other.size();
    for (int i = 1; i <= count; ++i) AddOneData(other.BaseValue(i));
}

CellValue Series::StoredValue(int index) const {
    if (!Valid(index)) return CellValue();
    return Read(rows_.get()[index]);
}

CellValue Series::BaseValue(int index) const {
    return Rounded(StoredValue(index));
}

CellValue Series::ConvertedValue(int index) const {
    const CellValue base = BaseValue(index);
    if (!SUB_DATA_KIND.ScalingValue || !Valid(index)) return base;
    const CellValue converted = SUB_DATA_KIND.ScalingValue->ConvertOneValue(base);
    if (!converted.isNumber()) return converted;
    return RoundAtScale(converted.toDouble(), digitScale_);
}

void Series::ConvertedNumbers(int first, int last, double* out) const {
    const bool measured = SUB_DATA_KIND.IsMeasuredValue();
    const ChannelScaling* scaling =
        SUB_DATA_KIND.ScalingValue && SUB_DATA_KIND.ScalingValue->IsActive()
            ? &*SUB_DATA_KIND.ScalingValue
            : nullptr;
    const SeriesPoint* rows = rows_.get();
    for (int i = first; i <= last; ++i, ++out) {
        const SeriesPoint* row = Valid(i) ? rows + i : nullptr;
        if (!row || !IsComparableNumber(*row)) {
            *out = ConvertedValue(i).toDouble();
            continue;
        }
        // As ConvertedValue: numbers of a measured kind are rounded, dates
        // never; a conversion in use is applied and rounded again.
        double v = RowNumber(*row);
        if (row->type != Type::Date && measured) v = RoundAtScale(v, digitScale_);
        if (scaling) v = RoundAtScale(scaling->ConvertOneValue(v), digitScale_);
        *out = v;
    }
}

void Series::ChangeBaseValue(int index, const CellValue& value) {
    if (!Valid(index)) return;
    Store(rows_.get()[index], value);
}

void Series::SetAlarmUpper(int index) {
    if (Valid(index)) rows_.get()[index].AlarmUpper = true;
}

void Series::SetAlarmLower(int index) {
    if (Valid(index)) rows_.get()[index].AlarmLower = true;
}

bool Series::AlarmUpper(int index) const {
    return Valid(index) && rows_.get()[index].AlarmUpper;
}

bool Series::AlarmLower(int index) const {
    return Valid(index) && rows_.get()[index].AlarmLower;
}

void Series::BaseValueAlarmUpperCheck(double limit) {
    for (int i = 1; i <= endIndex_; ++i) {
        const CellValue v = BaseValue(i);
        if ((v.isNumber() || v.isDate()) && v.toDouble() >= limit) SetAlarmUpper(i);
    }
}

void Series::BaseValueAlarmLowerCheck(double limit) {
    for (int i = 1; i <= endIndex_; ++i) {
        const CellValue v = BaseValue(i);
        if ((v.isNumber() || v.isDate()) && v.toDouble() <= limit) SetAlarmLower(i);
    }
}

void Series::ChannelToFahrenheit() {
    const int code = SUB_DATA_KIND.value_();
    if (code == 11) {
        SUB_DATA_KIND.setValue_(12);
    } else if (code == 14) {
        SUB_DATA_KIND.setValue_(15);
    } else {
        return;
    }
    for (int i = 1; i <= endIndex_; ++i) {
        const CellValue v = BaseValue(i);
        if (v.isNumber()) ChangeBaseValue(i, ApplicationStatus::CelsiusToFahrenheit(v.toDouble()));
    }
}
