/*
 * Checks NumberFormat's pattern formatter and its number readers against fixed tables of expected
 * texts and values. The formatter gets zero-and-comma patterns with ordinary, non-finite and
 * extreme doubles. decimalValue and leadingValue get texts whose numbers overflow or underflow a
 * double. leadingNumber gets short texts, and the last check shows it keeps 0 where leadingValue
 * gives an infinity.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/NumberFormat.h"

namespace {

// The double nearest 2.345 lies just below it, yet 2.35 is expected, so the formatter must round
// the decimal digits as written and not the exact binary value. Halves go away from zero on both
// signs. A minus sign is dropped when the result rounds to zero (-0.04 gives 0.0). A carry can add
// a digit (9.9999 gives 10.00). "0,000" pads to four digits and groups by threes, so 150 gives
// 0,150.
TEST(NumberFormat, PatternsRoundHalfAwayFromZero) {
    const struct {
        double v;
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {2.345, u"0.00", u"2.35"},
        {-2.345, u"0.00", u"-2.35"},
        {2.344, u"0.00", u"2.34"},
        {2.5, u"0", u"3"},
        {-2.5, u"0", u"-3"},
        {3.25, u"0.0", u"3.3"},
        {15000, u"0,000", u"15,000"},
        {150, u"0,000", u"0,150"},
        {1234567, u"0,000", u"1,234,567"},
        {0.04, u"0.0", u"0.0"},
        {-0.04, u"0.0", u"0.0"},
        {15.584985, u"0.000", u"15.585"},
        {9.9999, u"0.00", u"10.00"},
        {99.6, u"0", u"100"},
        {0, u"0", u"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::format(c.v, QString::fromUtf16(c.pattern)),
                  QString::fromUtf16(c.text))
            << c.v;
}

TEST(NumberFormat, NumbersWithoutDigitsToRoundGiveMarks) {
    // Infinities and NaN have no digits to round, so every pattern gives the same mark; the sign
    // is kept on -inf but not on -nan.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double v;
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {inf, u"0.00", u"Infinity"},    {-inf, u"0.00", u"-Infinity"}, {inf, u"0", u"Infinity"},
        {-inf, u"0,000", u"-Infinity"}, {nan, u"0.00", u"NaN"},        {-nan, u"0", u"NaN"},
    };
    for (const auto& c : cases) {
        // Twice: a text built from memory left over would differ between calls.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(NumberFormat::format(c.v, QString::fromUtf16(c.pattern)),
                      QString::fromUtf16(c.text))
                << c.v << " " << QString::fromUtf16(c.pattern).toStdString();
    }
    // The extremes of the finite numbers still give their digits.
    const QString largest = NumberFormat::format(std::numeric_limits<double>::max(), u"0"_qs);
    // The largest double is about 1.8 × 10^308, so with no decimals it prints 309 integer digits.
    EXPECT_EQ(largest.size(), 309);
    EXPECT_TRUE(largest.startsWith(u"17976931348623"));
    // The minus sign makes the negative extreme one character longer.
    EXPECT_EQ(NumberFormat::format(-std::numeric_limits<double>::max(), u"0"_qs).size(), 310);
    // The smallest subnormal rounds to zero at two decimals.
    EXPECT_EQ(NumberFormat::format(std::numeric_limits<double>::denorm_min(), u"0.00"_qs), u"0.00");
}

// leadingNumber reads the number at the start of the text, skipping leading blanks and ignoring
// what follows. Empty or non-numeric text gives 0.
TEST(NumberFormat, leadingNumber) {
    EXPECT_EQ(NumberFormat::leadingNumber(u"abc"_qs), 0);
    EXPECT_EQ(NumberFormat::leadingNumber(u" 1"_qs), 1);
    EXPECT_EQ(NumberFormat::leadingNumber(u"1.6x"_qs), 1.6);
    EXPECT_EQ(NumberFormat::leadingNumber(u"-1"_qs), -1);
    EXPECT_EQ(NumberFormat::leadingNumber(u"2e2"_qs), 200);
    EXPECT_EQ(NumberFormat::leadingNumber(u""_qs), 0);
}

// Beyond the range of a double a number is an infinity (or a zero), not 0
// for every number that does not fit.
TEST(NumberFormat, NumbersBeyondTheRangeOfADoubleAreInfinitiesOrZeros) {
    const double inf = std::numeric_limits<double>::infinity();
    // A 9 followed by 400 zeros is far above the largest double, so it must read as infinity.
    const QByteArray many = '9' + QByteArray(400, '0');
    const struct {
        QByteArray text;
        std::optional<double> value;
    } cases[] = {
        {"1e999", inf},
        {"-1e999", -inf},
        {"+1E+400", inf},
        {many, inf},
        {"-" + many + ".5", -inf},
        {"0." + QByteArray(400, '0') + '1', 0.0},
        {"1e-999", 0.0},
        {"0e999", 0.0},
        {"12.5", 12.5},
        {"-.5e1", -5.0},
        {"1e", std::nullopt},
        {"inf", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
    };
    // decimalValue takes the whole text and gives nothing for malformed input: a bare exponent,
    // words, a second point, empty text or hex. Each accepted text is also checked through
    // leadingValue with a unit appended, which must stop at the unit and give the same value.
    for (const auto& c : cases) {
        // Only the first 24 characters are traced, so the 400-digit cases stay readable.
        SCOPED_TRACE(c.text.left(24).toStdString());
        EXPECT_EQ(NumberFormat::decimalValue(c.text), c.value);
        if (c.value)
            EXPECT_EQ(NumberFormat::leadingValue(QString::fromLatin1(c.text) + u"kPa"_qs),
                      *c.value);
    }
    // Unlike leadingValue, leadingNumber still maps an overflowing number to 0.
    EXPECT_EQ(NumberFormat::leadingNumber(u"1e999"_qs), 0) << "settings keep reading it as 0";
}

}  // namespace
