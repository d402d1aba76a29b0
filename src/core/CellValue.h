#pragma once

#include <QString>
#include <concepts>
#include <cstdint>

// One value of a series: nothing, a whole number, a number, a date-time (day
// count since 1899-12-30) or a text. Keeps its type so that every kind of
// value round-trips unchanged through a series.
class CellValue {
  public:
    enum class Type : std::uint8_t { Empty, Integer, Double, Date, Text };

    CellValue() = default;
    CellValue(double v) : type_(Type::Double), number_(v) {}
    template <std::integral T>
    CellValue(T v) : type_(Type::Integer), integer_(static_cast<std::int64_t>(v)) {}
    CellValue(const QString& text) : type_(Type::Text), text_(text) {}
    CellValue(QString&& text) : type_(Type::Text), text_(std::move(text)) {}
    static CellValue fromDate(double serial);

    Type type() const { return type_; }
    bool isEmpty() const { return type_ == Type::Empty; }
    // A whole number or a number (not a date, not a text).
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Double; }
    bool isDate() const { return type_ == Type::Date; }
    bool isText() const { return type_ == Type::Text; }

    // Numbers and dates as they are, a text by its leading number, nothing as 0.
    double toDouble() const;
    // Whole numbers as they are; other values rounded half away from zero.
    std::int64_t toInteger() const;
    // Texts as they are; numbers in their shortest decimal form; dates as
    // "yyyy/mm/dd hh:nn:ss"; nothing as an empty text.
    QString toText() const;

    // Same type and same value.
    friend bool operator==(const CellValue& a, const CellValue& b);

    // Ordering of values of any type: numbers, dates and nothing (as 0) by
    // their value, texts by their characters, and every number below every
    // text. naN is neither greater nor less than anything.
    static bool isGreater(const CellValue& a, const CellValue& b);
    static bool isLess(const CellValue& a, const CellValue& b) { return isGreater(b, a); }

  private:
    Type type_ = Type::Empty;
    union {
        double number_ = 0;
        std::int64_t integer_;
    };
    QString text_;
};
