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

// The nine characters a recognition name may not hold, blank-separated.
QString forbiddenNameCharacters();
// False when `name` holds one of them.
bool nameAllowed(const QString& name);
QString nameRefusal();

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
