#pragma once

#include <QDateTime>
#include <QString>

// Dates and times as a double day count since 1899-12-30 00:00; the fraction is
// the time of day. Every date computation and date text goes through here.
namespace DateTimeSerial {

// Exactly these decimal values: stored files and the logger's slot dates are
// computed with them.
inline constexpr double ONE_SECOND = 0.0000115740740740741;
inline constexpr double ONE_MINUTE = 0.000694444444444446;

struct Parts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Calendar parts to a day count. Out-of-range parts carry over: month 13 is
// January of the next year, day 31 of April is 1 May, day 0 is the last day of
// the month before, hour 24 is the next day.
double dateSerial(int year, int month, int day);
double timeSerial(int hour, int minute, int second);
double serial(const Parts& p);

// Whether the day count, to the nearest second, is a time of the years 1 to
// 9999. Not a number, infinity and counts beyond those years are no date.
bool isDate(double serial);

// A day count to calendar parts, to the nearest second. Negative counts keep
// the convention that the fraction is the time of the day, counted forward.
// A count that is no date gives all parts 0.
Parts split(double serial);

// Format patterns: "yyyy", "mm", "dd", "hh", "nn", "ss" are the zero-padded
// year, month, day, hour (00-23), minute and second; every other character is
// copied. A count that is no date gives an empty text.
QString format(double serial, const QString& pattern);

// A duration in days as the user reads it, to the second: "-00:00:30",
// "01:23:45", "3日 04:00:00" ("3 d 04:00:00" in English). Empty when it is not
// a number.
QString durationText(double days);

// A local day count as "2024-03-05T14:07:09+09:00", the offset the local
// time had then ("+00:00" for UTC, never "Z"); a time the clocks passed twice
// takes the first, one they skipped the offset before the change. Empty for
// no date.
QString isoText(double serial);

// How a wall-clock time of this computer's time zone happens: once, never
// (the clocks go forward over it) or twice (they go back over it).
enum class LocalTimeKind { Unique, Skipped, Repeated };
LocalTimeKind localTimeKind(double serial);

double fromQDateTime(const QDateTime& dt);
// An invalid date-time for a count that is no date.
QDateTime toQDateTime(double serial);

}  // namespace DateTimeSerial
