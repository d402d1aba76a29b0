/*
 * Builds and checks what a recording's settings must keep: the reservation window around a local
 * time, the recognition name, the battery, undownloaded memory and the alarm distance. Reservation
 * times pass through whole minutes. wholeMinutes drops the seconds, and fromMinutes rebuilds a
 * serial from whole days and the minutes left over, so each bound lands on a minute. Refusal texts
 * are put together from catalogue strings.
 */
#include "data/RecordRules.h"

#include <QDate>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/SystemCodePage.h"
#include "data/LoggerStatus.h"

namespace RecordRules {

namespace {

using DateTimeSerial::Parts;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kLowBatteryVolts = 2.5;

// Whole minutes of a local time, the seconds dropped.
long long wholeMinutes(double serial) {
    // The small addition keeps a time that a day fraction holds a hair below a whole second from
    // dropping into the second before.
    return static_cast<long long>(std::floor(serial * kSecondsPerDay + 1e-4)) / 60;
}

double fromMinutes(long long minutes) {
    const long long days = minutes / 1440;
    // The days ride in the day field over the base date, and the remaining minutes split into hour
    // and minute: 1441 minutes give day 1 at 00:01.
    const int rest = static_cast<int>(minutes % 1440);
    return DateTimeSerial::serial({1899, 12, 30 + static_cast<int>(days), rest / 60, rest % 60, 0});
}

// The logger is sent the last byte of each character's code and keeps that
// one byte: only a character the code page writes as one byte of its own, and
// reads back from it, is held as it was typed.
bool heldByLogger(char32_t c) {
    if (QChar::category(c) == QChar::Other_Control) return false;
    const QString character = QString::fromUcs4(&c, 1);
    const QByteArray bytes = SystemCodePage::toBytes(character);
    return bytes.size() == 1 && SystemCodePage::toText(bytes) == character;
}

// A character as a refusal names it: itself when it can be seen, else its
// code point.
QString shown(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c)) return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+") +
           QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

double earliestReservation(double now) {
    // Whole minutes of now, plus one: both 10:15:42 and 10:15:00 give 10:16.
    return fromMinutes(wholeMinutes(now) + 1);
}

double latestReservation(double now) {
    const Parts t = DateTimeSerial::split(fromMinutes(wholeMinutes(now)));
    const QDate nextMonth = QDate(t.year, t.month, 1).addMonths(1);
    // When the next month has the same day, the bound is that day and time less one minute; the
    // 31st before a 30-day month falls back to 23:59 on the 30th instead.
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
    // An earliest start of 10:16 gives 10:20, and one of 10:20 gives 10:30.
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

QString nameRefusal(const QString& name) {
    const Catalogue& l = catalogue();
    if (name.size() > kNameLength) return l.LANG_0168();
    const QString forbidden = forbiddenNameCharacters();
    // Blanks separate the forbidden characters in their list, so a blank is skipped here rather
    // than refused.
    for (const QChar c : name)
        if (c != u' ' && forbidden.contains(c))
            return l.LANG_0110() + QStringLiteral("\r\n\r\n") + forbidden;
    QStringList unheld;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Half of a surrogate pair without its other half stands for itself.
        const QChar unit = name.at(i);
        char32_t c = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, name.at(++i));
        if (heldByLogger(c)) continue;
        const QString text = shown(c);
        // Each refused character is named once, in the order it first appears.
        if (!unheld.contains(text)) unheld.append(text);
    }
    if (unheld.isEmpty()) return {};
    return l.LANG_0110() + QStringLiteral("\r\n\r\n") + unheld.join(u' ');
}

bool nameAllowed(const QString& name) {
    return nameRefusal(name).isEmpty();
}

bool batteryTooLow(const LoggerStatus& status) {
    // A status with no reported voltage counts as 0 V, so it reads as too low.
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
