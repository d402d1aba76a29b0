/*
 * Implements the conversions, equality and ordering of the typed cell value by switching on the
 * type tag to read the matching union member or the text. A date shares the double member with a
 * plain number and differs only by its tag.
 */
#include "core/CellValue.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"

// Built as a double first, then retagged, so the serial sits in `number_`.
CellValue CellValue::fromDate(double serial) {
    CellValue v(serial);
    v.type_ = Type::Date;
    return v;
}

double CellValue::toDouble() const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Double:
        case Type::Date:
            return number_;
        case Type::Text:
            // The text's first number after its blanks are dropped: " 12.5 kg" gives 12.5; a text
            // with no digits at its start gives 0.
            return NumberFormat::leadingNumber(text_);
        case Type::Empty:
            break;
    }
    return 0;
}

std::int64_t CellValue::toInteger() const {
    if (type_ == Type::Integer) return integer_;
    // std::round takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
    const double v = std::round(toDouble());
    // Out-of-range and naN values have no whole-number form; keep them defined.
    if (!(v >= -9.2e18 && v <= 9.2e18)) return 0;
    return static_cast<std::int64_t>(v);
}

QString CellValue::toText() const {
    switch (type_) {
        case Type::Integer:
            return QString::number(integer_);
        case Type::Double:
            return QString::number(number_, 'g', QLocale::FloatingPointShortest);
        case Type::Date:
            return DateTimeSerial::format(number_, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
        case Type::Text:
            return text_;
        case Type::Empty:
            break;
    }
    return QString();
}

bool operator==(const CellValue& a, const CellValue& b) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case CellValue::Type::Integer:
            return a.integer_ == b.integer_;
        case CellValue::Type::Double:
        case CellValue::Type::Date:
            // Plain double comparison, so a naN value is not equal even to itself.
            return a.number_ == b.number_;
        case CellValue::Type::Text:
            return a.text_ == b.text_;
        case CellValue::Type::Empty:
            break;
    }
    // Two empty values are equal.
    return true;
}

bool CellValue::isGreater(const CellValue& a, const CellValue& b) {
    const bool aText = a.isText();
    const bool bText = b.isText();
    // QString::compare is case-sensitive and orders by UTF-16 code units.
    if (aText && bText) return QString::compare(a.text_, b.text_) > 0;
    // When exactly one is a text, it is the greater one.
    if (aText != bText) return aText;
    // Two whole numbers compare exactly; through double, numbers beyond 2^53 could compare as
    // equal.
    if (a.type_ == Type::Integer && b.type_ == Type::Integer) return a.integer_ > b.integer_;
    return a.toDouble() > b.toDouble();
}
