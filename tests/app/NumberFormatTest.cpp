/*
 * Checks two number helpers. Format renders a value by a pattern: it rounds halves away from zero,
 * pads to the pattern's digits (150 by "0,000" gives "0,150") and groups thousands, and a value
 * that rounds to zero shows no sign. LeadingNumber reads the number a string starts with, and
 * gives 0 when there is none.
 */
#include <gtest/gtest.h>

#include "app/NumberFormat.h"

namespace {

TEST(NumberFormat, PatternsRoundHalfAwayFromZero) {
    const struct {
        double v;
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {2.345, u"0.00", u"2.35"},   {-2.345, u"0.00", u"-2.35"}, {2.344, u"0.00", u"2.34"},
        {2.5, u"0", u"3"},           {-2.5, u"0", u"-3"},         {3.25, u"0.0", u"3.3"},
        {15000, u"0,000", u"15,000"}, {150, u"0,000", u"0,150"},   {1234567, u"0,000", u"1,234,567"},
        {0.04, u"0.0", u"0.0"},      {-0.04, u"0.0", u"0.0"},     {15.584985, u"0.000", u"15.585"},
        {9.9999, u"0.00", u"10.00"}, {99.6, u"0", u"100"},        {0, u"0", u"0"},
    };
    // The value is streamed on failure so the failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.v, QString::fromUtf16(c.pattern)),
                  QString::fromUtf16(c.text))
            << c.v;
}

TEST(NumberFormat, LeadingNumber) {
    EXPECT_EQ(NumberFormat::LeadingNumber(u"abc"_qs), 0);
    EXPECT_EQ(NumberFormat::LeadingNumber(u" 1"_qs), 1);
    // Reading stops at the first character that cannot continue a number. An exponent is read too,
    // as "2e2" gives 200.
    EXPECT_EQ(NumberFormat::LeadingNumber(u"1.6x"_qs), 1.6);
    EXPECT_EQ(NumberFormat::LeadingNumber(u"-1"_qs), -1);
    EXPECT_EQ(NumberFormat::LeadingNumber(u"2e2"_qs), 200);
    EXPECT_EQ(NumberFormat::LeadingNumber(u""_qs), 0);
}

}  // namespace
