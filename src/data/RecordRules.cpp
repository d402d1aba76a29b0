#include "data/RecordRules.h"

#include <QDate>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "data/LoggerStatus.h"

namespace RecordRules {

namespace {

using DateTimeSerial::Parts;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kLowBatteryVolts = 2.5;

// Whole minutes of a local time, the seconds dropped.
long long wholeMinutes(double serial) {
    return static_cast<long long>(std::floor(serial * kSecondsPerDay + 1e-4)) / 60;
}

double fromMinutes(long long minutes) {
    const long long days = minutes / 1440;
    const int rest = static_cast<int>(minutes % 1440);
    return DateTimeSerial::serial({1899, 12, 30 + static_cast<int>(days), rest / 60, rest % 60, 0});
}

}  // namespace

double earliestReservation(double now) {
    return fromMinutes(wholeMinutes(now) + 1);
}

double latestReservation(double now) {
    const Parts t = DateTimeSerial::split(fromMinutes(wholeMinutes(now)));
    const QDate nextMonth = QDate(t.year, t.month, 1).addMonths(1);
    if (t.day <= nextMonth.daysInMonth()) {
        const double same = DateTimeSerial::serial(
            {nextMonth.year(), nextMonth.month(), t.day, t.hour, t.minute, 0});
        return fromMinutes(wholeMinutes(same) - 1);
    }
    return DateTimeSerial::serial(
        {nextMonth.year(), nextMonth.month(), nextMonth.daysInMonth(), 23, 59, 0});
}

double defaultReservation(double now) {
    const Parts e = DateTimeSerial::split(earliestReservation(now));
    const long long hour =
        wholeMinutes(DateTimeSerial::serial({e.year, e.month, e.day, e.hour, 0, 0}));
    return fromMinutes(hour + 10 * (e.minute / 10) + 10);
}

QString reservationRefusal(double now) {
    const Catalogue& l = catalogue();
    return l.LANG_0119() + QStringLiteral("\r\n") +
           DateTimeSerial::format(earliestReservation(now), l.LANG_0029()) +
           QStringLiteral("\r\n") + DateTimeSerial::format(latestReservation(now), l.LANG_0030());
}

QString forbiddenNameCharacters() {
    return QStringLiteral("\\ / : * ? \" < > |");
}

bool nameAllowed(const QString& name) {
    const QString forbidden = forbiddenNameCharacters();
    for (const QChar c : name)
        if (c != u' ' && forbidden.contains(c)) return false;
    return true;
}

QString nameRefusal() {
    return catalogue().LANG_0110() + QStringLiteral("\r\n\r\n") + forbiddenNameCharacters();
}

bool batteryTooLow(const LoggerStatus& status) {
    return status.battery == BatteryState::Low ||
           status.batteryVoltage.value_or(0) <= kLowBatteryVolts;
}

bool memoryNeverDownloaded(const LoggerStatus& status) {
    return status.recordedPoints() > 0 && status.download == DownloadState::NotDownloaded;
}

QString downloadFirstQuestion() {
    const Catalogue& l = catalogue();
    return l.LANG_0069() + QStringLiteral("\r\n") + l.LANG_0079() + QStringLiteral("\r\n") +
           l.LANG_0043();
}

double alarmLeastDistance(int tempMode) {
    return tempMode == 1 ? 2 : 1;
}

}  // namespace RecordRules
