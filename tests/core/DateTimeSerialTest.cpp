/*
 * Checks the date serial: a day count from 1899-12-30 with the time of day as fraction. Building a
 * serial carries out-of-range parts, splitting inverts it even before the origin, and format,
 * isDate, split and toQDateTime agree on which counts are dates, 0001-01-01 through 9999-12-31.
 * Durations and ISO texts with local offsets are checked too, the latter under ZoneScope.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <QByteArray>
#include <limits>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"

using namespace DateTimeSerial;

namespace {

TEST(DateTimeSerial, OriginAndKnownDays) {
    EXPECT_EQ(dateSerial(1899, 12, 30), 0);
    EXPECT_EQ(dateSerial(1899, 12, 31), 1);
    EXPECT_EQ(dateSerial(1900, 1, 1), 2);
    EXPECT_EQ(dateSerial(2000, 1, 1), 36526);
    EXPECT_EQ(dateSerial(2024, 3, 5), 45356);
}

// Parts carry like a calendar: month 13 is next January, month 0 last December, month -11 is
// January a year back, and day 0 is the previous month's last day, 29 in 2024, 28 in 2023.
TEST(DateTimeSerial, CarryOver) {
    EXPECT_EQ(dateSerial(2023, 4, 31), dateSerial(2023, 5, 1));
    EXPECT_EQ(dateSerial(2023, 13, 1), dateSerial(2024, 1, 1));
    EXPECT_EQ(dateSerial(2024, 0, 1), dateSerial(2023, 12, 1));
    EXPECT_EQ(dateSerial(2024, 3, 0), dateSerial(2024, 2, 29));
    EXPECT_EQ(dateSerial(2023, 3, 0), dateSerial(2023, 2, 28));
    EXPECT_EQ(dateSerial(2024, -11, 1), dateSerial(2023, 1, 1));
    EXPECT_EQ(dateSerial(2024, 2, 30), dateSerial(2024, 3, 1));
    EXPECT_DOUBLE_EQ(timeSerial(24, 0, 0), 1.0);
}

TEST(DateTimeSerial, RoundTripsAcrossMonthEndsLeapYearsAndBeforeTheOrigin) {
    const Parts cases[] = {{2024, 2, 29, 23, 59, 59},
                           {2023, 12, 31, 0, 0, 0},
                           {2000, 2, 29, 12, 30, 1},
                           {1900, 3, 1, 6, 0, 0},
                           {1899, 12, 30, 0, 0, 1},
                           {2100, 3, 1, 0, 0, 0},
                           {2017, 1, 25, 9, 30, 0},
                           // Before the origin: a date cell of a file read back.
                           {1899, 12, 29, 6, 0, 0},
                           {1899, 12, 29, 23, 59, 59},
                           {1012, 3, 5, 13, 0, 10},
                           {1, 1, 1, 0, 0, 1}};
    for (const Parts& p : cases) {
        const Parts back = split(serial(p));
        EXPECT_EQ(back.year, p.year);
        EXPECT_EQ(back.month, p.month);
        EXPECT_EQ(back.day, p.day);
        EXPECT_EQ(back.hour, p.hour);
        EXPECT_EQ(back.minute, p.minute);
        EXPECT_EQ(back.second, p.second);
    }
    // Before the origin the fraction still counts the time of day forward.
    const Parts before = split(-1.25);
    EXPECT_EQ(before.day, 29);
    EXPECT_EQ(before.hour, 6);
    EXPECT_EQ(serial({1899, 12, 29, 6, 0, 0}), -1.25);
    EXPECT_EQ(serial({1899, 12, 29, 24, 0, 0}), 0.0) << "hour 24 is the next day";
}

// 86399 additions pile up rounding error, so format must round to the nearest second; truncating
// could lose one.
TEST(DateTimeSerial, AccumulatedSecondsStillFormatOnTheSecond) {
    double t = dateSerial(2024, 1, 1);
    for (int i = 0; i < 86399; ++i) t += ONE_SECOND;
    EXPECT_EQ(format(t, u"yyyy/mm/dd hh:nn:ss"_qs), u"2024/01/01 23:59:59");
    // ONE_MINUTE is slightly above 1/1440, yet a day built from it must still land on the next
    // midnight.
    EXPECT_EQ(format(dateSerial(2024, 1, 1) + 10 * ONE_MINUTE * 6 * 24, u"yyyy/mm/dd hh:nn:ss"_qs),
              u"2024/01/02 00:00:00");
}

TEST(DateTimeSerial, FormatPatterns) {
    const double t = serial({2017, 1, 25, 9, 30, 5});
    EXPECT_EQ(format(t, u"yyyy/mm/dd hh:nn:ss"_qs), u"2017/01/25 09:30:05");
    EXPECT_EQ(format(t, u"dd日 hh時nn分"_qs), u"25日 09時30分");
    EXPECT_EQ(format(t, u"yyyy年mm月dd日 hh時nn分 です。"_qs), u"2017年01月25日 09時30分 です。");
    EXPECT_EQ(format(t, u"yyyy/mm/dd hh:00:00"_qs), u"2017/01/25 09:00:00");
}

TEST(DateTimeSerial, ACountThatIsNoDateGivesAnEmptyText) {
    const double inf = std::numeric_limits<double>::infinity();
    // 1e7 days lies far past 9999-12-31, about 2.96 million; half a second past last already
    // rounds into year 10000.
    const double last = serial({9999, 12, 31, 23, 59, 59});
    const double first = dateSerial(1, 1, 1);
    const struct {
        double serial;
        const char16_t* text;  // empty: no date
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), u""},
        {inf, u""},
        {-inf, u""},
        {1e300, u""},
        {-1e300, u""},
        {9.3e18, u""},  // beyond the 64-bit whole numbers
        {-9.3e18, u""},
        {1e7, u""},
        {last, u"9999/12/31 23:59:59"},
        {last + ONE_SECOND / 2, u""},  // rounds to the year 10000
        {last + 1, u""},
        {first, u"0001/01/01 00:00:00"},
        {first - 0.25, u"0001/01/01 06:00:00"},  // the time of day counts forward
        {first - 1, u""},
    };
    // Non-empty text, isDate and a valid toQDateTime must all coincide, and a non-date splits to
    // year, month and day 0.
    for (const auto& c : cases) {
        const QString text = format(c.serial, u"yyyy/mm/dd hh:nn:ss"_qs);
        EXPECT_EQ(text, QString::fromUtf16(c.text)) << c.serial;
        EXPECT_EQ(isDate(c.serial), !text.isEmpty()) << c.serial;
        EXPECT_EQ(toQDateTime(c.serial).isValid(), !text.isEmpty()) << c.serial;
        if (text.isEmpty()) {
            const Parts p = split(c.serial);
            EXPECT_EQ(p.year, 0) << c.serial;
            EXPECT_EQ(p.month, 0) << c.serial;
            EXPECT_EQ(p.day, 0) << c.serial;
        }
    }
}

// 0.4 s rounds away, a negative duration gets a leading minus, and whole days become a prefix
// whose unit word follows the catalogue language.
TEST(DateTimeSerial, DurationsReadToTheSecond) {
    const CatalogueLanguageScope english(Language::English);
    const struct {
        double days;
        const char* expected;
    } cases[] = {
        {0, "00:00:00"},
        {50 * ONE_SECOND, "00:00:50"},
        {-30 * ONE_SECOND, "-00:00:30"},
        {1.0 / 24 + 23 * ONE_SECOND + 0.4 * ONE_SECOND, "01:00:23"},
        {3 + 4.0 / 24, "3 d 04:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(durationText(c.days), QString::fromUtf8(c.expected)) << c.expected;
    // Opened while the English scope still lives, so this check runs in Japanese.
    const CatalogueLanguageScope japanese(Language::Japanese);
    EXPECT_EQ(durationText(2), u"2日 00:00:00");
}

// Only the wall-clock part is fixed because the offset depends on the machine's zone; parsed back,
// the text must be the same instant.
TEST(DateTimeSerial, IsoTextsCarryTheLocalOffset) {
    const double t = serial({2024, 3, 5, 14, 7, 9});
    const QString text = isoText(t);
    EXPECT_TRUE(text.startsWith(u"2024-03-05T14:07:09")) << text.toStdString();
    const QDateTime back = QDateTime::fromString(text, Qt::ISODate);
    EXPECT_EQ(back.toLocalTime(), toQDateTime(t));
    EXPECT_EQ(isoText(std::numeric_limits<double>::infinity()), QString());
}

// Exact equality pins these doubles; the formatting tests above depend on format rounding away
// their drift.
TEST(DateTimeSerial, ExactDurationConstants) {
    EXPECT_EQ(ONE_SECOND, 0.0000115740740740741);
    EXPECT_EQ(ONE_MINUTE, 0.000694444444444446);
    EXPECT_EQ(10 * ONE_MINUTE, 0.00694444444444446);
}

}  // namespace

namespace {

// This process's time zone for the life of one test.
class ZoneScope {
  public:
    // Records whether TZ was set at all, so the destructor can tell unset from empty, then sets
    // the zone and calls tzset so the C library rereads it.
    explicit ZoneScope(const char* zone)
        : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        ::tzset();
    }
    // Restores or removes TZ and rereads it, so later tests see the process's own zone.
    ~ZoneScope() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        ::tzset();
    }

  private:
    bool had_;
    QByteArray old_;
};

}  // namespace

// The UTC block closes first, so that zone is restored before Berlin is set.
TEST(DateTimeSerial, IsoTextsGiveEachTimeItsOwnOffsetAcrossTheClockChanges) {
    {
        const ZoneScope utc("UTC");
        EXPECT_EQ(isoText(serial({2026, 12, 20, 10, 0, 0})), u"2026-12-20T10:00:00+00:00");
        EXPECT_EQ(localTimeKind(serial({2026, 12, 20, 10, 0, 0})), LocalTimeKind::Unique);
    }
    const ZoneScope berlin("Europe/Berlin");
    // Each case checks the offset isoText picks and how localTimeKind classes the wall-clock time
    // around both clock changes.
    const struct {
        Parts time;
        const char* iso;
        LocalTimeKind kind;
    } cases[] = {
        {{2026, 12, 20, 10, 0, 0}, "2026-12-20T10:00:00+01:00", LocalTimeKind::Unique},
        {{2027, 7, 1, 12, 0, 0}, "2027-07-01T12:00:00+02:00", LocalTimeKind::Unique},
        // The clocks go forward from 02:00 to 03:00: a clock left alone
        // still shows 02:30, at the offset before.
        {{2027, 3, 28, 2, 30, 0}, "2027-03-28T02:30:00+01:00", LocalTimeKind::Skipped},
        {{2027, 3, 28, 3, 0, 0}, "2027-03-28T03:00:00+02:00", LocalTimeKind::Unique},
        // They go back from 03:00 to 02:00: 02:30 comes twice, first in
        // summer time.
        {{2027, 10, 31, 2, 30, 0}, "2027-10-31T02:30:00+02:00", LocalTimeKind::Repeated},
        {{2027, 10, 31, 3, 0, 0}, "2027-10-31T03:00:00+01:00", LocalTimeKind::Unique},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isoText(serial(c.time)), QString::fromLatin1(c.iso)) << c.iso;
        EXPECT_EQ(localTimeKind(serial(c.time)), c.kind) << c.iso;
    }
}
