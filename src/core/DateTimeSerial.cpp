#include "core/DateTimeSerial.h"

#include <QTimeZone>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "catalogue/Catalogue.h"

namespace DateTimeSerial {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// A constant, not a start-up value: other files use the dates in their own
// start-up values, and the order of those is not fixed.
constexpr long long kOrigin = daysFromCivil(1899, 12, 30);

// Appends `v` (not negative) with zeros in front up to `width` digits,
// without a text of its own: lists format times by the hundred thousand.
void appendPadded(QString& out, int v, int width) {
    char buf[16];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    for (auto n = r.ptr - buf; n < width; ++n) out += u'0';
    out += QLatin1StringView(buf, r.ptr - buf);
}

// Far beyond the years 1 to 9999 (-693594 … 2958466), and well inside the
// range of whole day numbers the calendar arithmetic takes.
constexpr double kDayCountBound = 1e7;

std::optional<Parts> splitDate(double serial) {
    if (!(std::fabs(serial) < kDayCountBound)) return std::nullopt;  // also not a number
    // Whole days and the time of day as separate magnitudes: -1.25 is
    // 1899-12-29 06:00, as the day count convention has it.
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += serial < 0 ? -1.0 : 1.0;
    }
    Parts p;
    civilFromDays(kOrigin + static_cast<long long>(whole), p.year, p.month, p.day);
    if (p.year < 1 || p.year > 9999) return std::nullopt;
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

}  // namespace

double dateSerial(int year, int month, int day) {
    // Carry months into years first, then let the day run on from the 1st.
    long long m0 = static_cast<long long>(month) - 1;
    long long y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
    long long mm = m0 - (y - year) * 12 + 1;
    const long long first = daysFromCivil(y, static_cast<unsigned>(mm), 1);
    return static_cast<double>(first - kOrigin + (day - 1));
}

double timeSerial(int hour, int minute, int second) {
    return (static_cast<double>(hour) * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double serial(const Parts& p) {
    // Whole days the time carries into go to the day; before the origin the
    // day count is negative and the time of day, still counted forward from
    // its midnight, adds to the count's magnitude (-1.25 is 1899-12-29 06:00).
    const double time = timeSerial(p.hour, p.minute, p.second);
    const double carried = std::floor(time);
    const double day = dateSerial(p.year, p.month, p.day) + carried;
    const double fraction = time - carried;
    return day < 0 ? day - fraction : day + fraction;
}

bool isDate(double serial) {
    return splitDate(serial).has_value();
}

Parts split(double serial) {
    return splitDate(serial).value_or(Parts{0, 0, 0, 0, 0, 0});
}

QString format(double serial, const QString& pattern) {
    const std::optional<Parts> date = splitDate(serial);
    if (!date) return QString();
    const Parts& p = *date;
    QString out;
    out.reserve(pattern.size() + 4);
    // The letters are compared one by one: a list formats times by the
    // hundred thousand, and a string comparison per field would cost more
    // than the rest.
    const qsizetype length = pattern.size();
    const QChar* text = pattern.constData();
    const auto startsWith = [&](qsizetype i, char16_t letter, qsizetype count) {
        if (i + count > length) return false;
        for (qsizetype k = 0; k < count; ++k)
            if (text[i + k] != letter) return false;
        return true;
    };
    for (qsizetype i = 0; i < length;) {
        if (startsWith(i, u'y', 4)) {
            appendPadded(out, p.year, 4);
            i += 4;
        } else if (startsWith(i, u'm', 2)) {
            appendPadded(out, p.month, 2);
            i += 2;
        } else if (startsWith(i, u'd', 2)) {
            appendPadded(out, p.day, 2);
            i += 2;
        } else if (startsWith(i, u'h', 2)) {
            appendPadded(out, p.hour, 2);
            i += 2;
        } else if (startsWith(i, u'n', 2)) {
            appendPadded(out, p.minute, 2);
            i += 2;
        } else if (startsWith(i, u's', 2)) {
            appendPadded(out, p.second, 2);
            i += 2;
        } else {
            out += pattern.at(i);
            ++i;
        }
    }
    return out;
}

QString durationText(double days) {
    if (!std::isfinite(days)) return QString();
    const double seconds = std::round(std::fabs(days) / ONE_SECOND);
    auto whole = static_cast<long long>(seconds);
    const long long s = whole % 60;
    whole /= 60;
    const long long m = whole % 60;
    whole /= 60;
    const long long h = whole % 24;
    const long long d = whole / 24;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(h, 2, 10, QLatin1Char('0'))
                       .arg(m, 2, 10, QLatin1Char('0'))
                       .arg(s, 2, 10, QLatin1Char('0'));
    if (d > 0) text = catalogue().LANG_0218().arg(d) + u' ' + text;
    if (days < 0 && seconds > 0) text.prepend(u'-');
    return text;
}

namespace {

// The offsets from UTC, in seconds, at which the wall-clock time `naive`
// (seconds since 1970 as if it were UTC) happens in this computer's time
// zone, the earlier moment first: none for a time the clocks skip, two for
// one they pass twice. A zone changes its offset at most once within two days.
std::vector<int> offsetsOf(qint64 naive) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const auto offsetAt = [&zone](qint64 utc) {
        return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
    };
    std::vector<int> found;
    for (const qint64 probe : {naive - 2 * 86400, naive + 2 * 86400}) {
        const int offset = offsetAt(probe);
        if (offsetAt(naive - offset) != offset) continue;
        if (std::find(found.begin(), found.end(), offset) == found.end()) found.push_back(offset);
    }
    // The larger offset reaches the wall-clock time first.
    std::sort(found.begin(), found.end(), std::greater<>());
    return found;
}

qint64 naiveSeconds(const Parts& p) {
    return daysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) *
               86400 +
           p.hour * 3600 + p.minute * 60 + p.second;
}

}  // namespace

LocalTimeKind localTimeKind(double serial) {
    const std::optional<Parts> date = splitDate(serial);
    if (!date) return LocalTimeKind::Unique;
    const std::size_t n = offsetsOf(naiveSeconds(*date)).size();
    return n == 0   ? LocalTimeKind::Skipped
           : n == 1 ? LocalTimeKind::Unique
                    : LocalTimeKind::Repeated;
}

QString isoText(double serial) {
    const std::optional<Parts> date = splitDate(serial);
    if (!date) return {};
    const Parts& p = *date;
    const qint64 naive = naiveSeconds(p);
    const std::vector<int> offsets = offsetsOf(naive);
    // A time the clocks skip is one a clock that was not put forward still
    // shows: it runs at the offset before the change.
    const int offset = offsets.empty()
                           ? QTimeZone::systemTimeZone().offsetFromUtc(
                                 QDateTime::fromSecsSinceEpoch(naive - 2 * 86400, Qt::UTC))
                           : offsets.front();
    const int minutes = std::abs(offset) / 60;
    const QString zone = QStringLiteral("%1%2:%3")
                             .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
               .arg(p.year, 4, 10, QLatin1Char('0'))
               .arg(p.month, 2, 10, QLatin1Char('0'))
               .arg(p.day, 2, 10, QLatin1Char('0'))
               .arg(p.hour, 2, 10, QLatin1Char('0'))
               .arg(p.minute, 2, 10, QLatin1Char('0'))
               .arg(p.second, 2, 10, QLatin1Char('0')) +
           zone;
}

double fromQDateTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return dateSerial(d.year(), d.month(), d.day()) + (t.msecsSinceStartOfDay() / 86400000.0);
}

QDateTime toQDateTime(double serial) {
    const std::optional<Parts> date = splitDate(serial);
    if (!date) return QDateTime();
    const Parts& p = *date;
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

}  // namespace DateTimeSerial
