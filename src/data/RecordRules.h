#pragma once

#include <QString>

class LoggerStatus;

// The rules a recording's settings must keep before they go to a logger,
// whichever front end collects them, and the words a refusal uses. Times are
// local day counts.
namespace RecordRules {

// Earliest start for a reservation made at `now`: the next whole minute.
double earliestReservation(double now);
// Latest start: the same day and time a month later less one minute, or
// 23:59 of the next month's last day when it has no such day.
double latestReservation(double now);
// The next ten-minute mark after the earliest start.
double defaultReservation(double now);
// A reserved start outside the window of `now`, in the words of the refusal.
QString reservationRefusal(double now);

// The most characters a recognition name has: the logger keeps four.
constexpr int kNameLength = 4;
// The nine characters a recognition name may not hold, blank-separated.
QString forbiddenNameCharacters();
// Why the logger cannot be given `name`, in the words of the refusal; empty
// when it can. A name is refused when it is longer than kNameLength, holds
// one of the nine, or holds a character the logger cannot keep: a control
// character, or one that the code page does not write as one byte that reads
// back as the same character (the logger keeps one byte a character). The
// refusal names the characters.
QString nameRefusal(const QString& name);
bool nameAllowed(const QString& name);

// A battery that cannot carry a recording: reported low, or at 2.5 V or less.
bool batteryTooLow(const LoggerStatus& status);
// Points that were recorded and never downloaded, which a new recording
// would overwrite.
bool memoryNeverDownloaded(const LoggerStatus& status);
// The question asked before they are lost.
QString downloadFirstQuestion();

// Least distance between the upper and the lower alarm limit, in the unit of
// `tempMode` (0 Celsius, 1 Fahrenheit).
double alarmLeastDistance(int tempMode);

}  // namespace RecordRules
