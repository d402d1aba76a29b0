#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// Number texts for display and files.
namespace NumberFormat {

// Formats with a pattern of '0' digit places, an optional ',' for thousands
// separators and an optional '.' with the decimal places: "0", "0.0", "0.000",
// "0,000". Rounds half away from zero on the value's shortest decimal text, so
// 2.345 gives "2.35" with "0.00" although the double lies just below it.
// Not a number gives "NaN", infinity "Infinity" or "-Infinity", whatever the
// pattern.
QString format(double value, const QString& pattern);

// The number at the start of a text: blanks, tabs and line feeds are skipped,
// then an optional sign, digits, a decimal point and an exponent are read.
// A text with no number reads as 0.
double leadingNumber(const QString& text);

// The number at the start of a text as leadingNumber reads it, except that a
// number beyond the largest double reads as an infinity of its sign (and one
// below the smallest as a zero of its sign) instead of as 0.
double leadingValue(const QString& text);

// A number in the C form: an optional sign, digits with at most one point
// and an optional exponent ("e" or "E", optional sign, digits), nothing
// before or after it. A number beyond the largest double is an infinity of
// its sign, one below the smallest a zero of its sign; nothing for a text of
// another form.
std::optional<double> decimalValue(QByteArrayView text);

// The whole text (blanks around it allowed) as a number, or nothing.
std::optional<double> parseNumber(const QString& text);

}  // namespace NumberFormat
