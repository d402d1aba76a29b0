/*
 * Exercises Series, a one-based list of cell values. It stores each value as added and reads it
 * back through baseValue, rounded half away from zero to its minimum digit, while storedValue and
 * storedNumber return it unrounded. Around that sit the highest and lowest point indices, alarm
 * flags set by limit checks, a slot count that grows in steps, the change to Fahrenheit, and
 * convertedValue and convertedNumbers, which apply a kind's scaling and then round again. Most
 * tests build a temperature series through measured(), and those needing another kind set the code
 * on a bare Series before adding values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/Series.h"

namespace {

// A series of a measured kind that needs no stored settings (temperature).
std::shared_ptr<Series> measured(std::initializer_list<double> values = {}) {
    auto s = std::make_shared<Series>();
    // Kind code 11 is set before any value goes in. The tests treat it as a measured kind, so
    // reads are rounded and extremes are tracked.
    s->kind.setCode(11);
    for (double v : values) s->addOneData(v);
    return s;
}

TEST(Series, ReadsRoundHalfAwayFromZeroAndStoredValuesKeepFullPrecision) {
    // At −2, −0.004 rounds to 0 and 9.997558 carries into 10.00. At −5 the read keeps five places.
    const struct {
        double stored;
        int digit;
        double read;
    } cases[] = {
        {2.345, -2, 2.35},         {-2.345, -2, -2.35},   {2.344, -2, 2.34},
        {15.584985, -3, 15.585},   {9.997558, -2, 10.00}, {-0.004, -2, 0},
        {1.23456789, -5, 1.23457}, {0.5, 0, 0.5},  // digit 0 acts as −2
    };
    for (const auto& c : cases) {
        auto s = measured();
        s->setMinimumDigit(c.digit);
        s->addOneData(c.stored);
        // baseValue rounds to the digit, but storedValue and even baseMaxValue return the value
        // exactly as added. For example, 15.584985 reads 15.585 at −3 yet is still stored as
        // 15.584985.
        EXPECT_DOUBLE_EQ(s->baseValue(1).toDouble(), c.read) << c.stored << " at " << c.digit;
        EXPECT_EQ(s->storedValue(1), CellValue(c.stored));
        EXPECT_EQ(s->baseMaxValue(), CellValue(c.stored));
    }
}

// A value with no fraction of a step left is its own rounding: it never
// overflows into infinity near the top of the range, and rounding a rounded
// value leaves it where it is.
TEST(Series, ValuesTooLargeForAFractionAreTheirOwnRounding) {
    // max times 100 or 1000 exceeds the double range, and 2^52 + 1 = 4503599627370497 has
    // neighbours one apart. Neither can hold a fraction of a step, so each must come back bit for
    // bit.
    const double max = std::numeric_limits<double>::max();
    for (const int digit : {-2, -3}) {
        for (const double v : {1.8e305, -1.8e305, 1.7976931348623157e306, max, -max,
                               1.2345678901234567e13, 4503599627370497.0}) {
            auto s = measured({v});
            s->setMinimumDigit(digit);
            EXPECT_EQ(s->baseValue(1).toDouble(), v) << v << " at " << digit;
            double converted = 0;
            // convertedNumbers writes points first through last into the buffer, so a range of one
            // point needs one double.
            s->convertedNumbers(1, 1, &converted);
            EXPECT_EQ(converted, v);
        }
        for (const double v : {1.0e12 + 0.125, -98765432109.8765, 123.456789}) {
            // Rounding an already rounded value must not shift it by a step through representation
            // error.
            const double once = Series::roundToDigit(v, digit);
            EXPECT_EQ(Series::roundToDigit(once, digit), once) << v << " at " << digit;
        }
    }
}

TEST(Series, ValuesOfEveryTypeRoundTrip) {
    const CellValue values[] = {
        CellValue::fromDate(42760.395833333336), CellValue(7),
        CellValue(std::int64_t{1} << 40),        CellValue(0.1 + 0.2),
        CellValue(QStringLiteral("備考 text")),  CellValue(),
    };
    // In both kinds, dates stay dates, texts read back as added and an empty cell reads empty.
    for (int code : {3, 11}) {  // not measured, measured
        Series s;
        s.kind.setCode(code);
        for (const auto& v : values) s.addOneData(v);
        ASSERT_EQ(s.size(), 6);
        EXPECT_EQ(s.storedValue(1), values[0]);
        EXPECT_TRUE(s.baseValue(1).isDate()) << code;
        EXPECT_EQ(s.storedValue(2), values[1]);
        EXPECT_EQ(s.storedValue(3), values[2]);
        EXPECT_EQ(s.storedValue(4), values[3]);
        EXPECT_EQ(s.baseValue(5), values[4]) << code;
        EXPECT_TRUE(s.baseValue(6).isEmpty());
        if (code == 3) {
            // In the unmeasured kind every read equals the added value, including 0.1 + 0.2 with
            // its binary tail at point 4.
            for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.baseValue(i), values[i - 1]) << i;
        }
    }
}

TEST(Series, StoredNumbersWithoutBuildingValues) {
    Series s;
    s.addOneData(7);
    s.addOneData(2.345);
    s.addOneData(CellValue::fromDate(42736.5));
    s.addOneData(QStringLiteral("12 text"));
    s.addOneData(CellValue());
    // Index 0 and index 6 lie outside the five points and read 0. A date reads as its serial
    // number, and any text reads 0 even when it starts with digits, as does an empty cell.
    const double expected[] = {0, 7, 2.345, 42736.5, 0, 0, 0};
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(s.storedNumber(i), expected[i]) << i;
}

TEST(Series, TextsCanBeReplacedWithoutDisturbingOtherPoints) {
    Series s;
    s.kind.setCode(3);
    s.addOneData(QStringLiteral("a"));
    s.addOneData(QStringLiteral("b"));
    // Each change touches only its own point: text may replace text, a number may replace text,
    // and text may then replace that number.
    s.changeBaseValue(1, QStringLiteral("c"));
    s.changeBaseValue(2, 4.5);
    s.changeBaseValue(2, QStringLiteral("d"));
    EXPECT_EQ(s.baseValue(1).toText(), u"c");
    EXPECT_EQ(s.baseValue(2).toText(), u"d");
}

TEST(Series, MaxAndMinKeepTheFirstOfEqualValues) {
    // Comparisons are made on rounded readings, and a later equal value never displaces an earlier
    // one. In {5, 7, 7} the max is point 2. 2.344, 2.341 and 2.3449 all read 2.34, so point 1 is
    // both max and min. An empty series gives 0 for both.
    const struct {
        std::vector<double> values;
        int maxIndex;
        int minIndex;
    } cases[] = {
        {{}, 0, 0},
        {{4}, 1, 1},
        {{5, 7, 7}, 2, 1},
        {{3, 1, 1}, 1, 2},
        {{2.344, 2.341, 2.3449}, 1, 1},  // equal once rounded to 0.01
        {{-1, 2.5, -3, 2.5, -3}, 2, 3},
    };
    for (const auto& c : cases) {
        auto s = measured();
        for (double v : c.values) s->addOneData(v);
        EXPECT_EQ(s->maxIndex(), c.maxIndex);
        EXPECT_EQ(s->minIndex(), c.minIndex);
    }
}

// A missing point (not-a-number) and the infinities are no measured value:
// the highest and lowest points are finite ones whenever the series has any.
TEST(Series, MaxAndMinAreFiniteValuesWhereThereAreAny) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and both infinities are skipped. In {20, nan, 30, inf, −inf, 10} the max is 30 at point
    // 3 and the min is 10 at point 6. With nothing finite, both fall back to point 1.
    const struct {
        std::vector<double> values;
        int maxIndex;
        int minIndex;
    } cases[] = {
        {{nan, 20, 30}, 3, 2},
        {{20, nan, 30, inf, -inf, 10}, 3, 6},
        {{inf, -inf, 5}, 3, 3},
        {{nan, inf, -inf}, 1, 1},  // none finite: the first
    };
    for (const auto& c : cases) {
        auto s = measured();
        for (double v : c.values) s->addOneData(v);
        EXPECT_EQ(s->maxIndex(), c.maxIndex);
        EXPECT_EQ(s->minIndex(), c.minIndex);
    }
    // Nor does the alarm check flag them.
    auto s = measured({nan, inf, -inf, 40});
    // The checks pass over the non-finite points, and only the 40 at point 4 crosses the upper
    // limit of 35.
    s->baseValueAlarmUpperCheck(35);
    s->baseValueAlarmLowerCheck(15);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(s->alarm(i)) << i;
    EXPECT_TRUE(s->alarmUpper(4));
}

TEST(Series, DateSeriesGivesOldestAndNewest) {
    Series s;
    // Kind 1 holds dates. Min and max compare their serials and return date values, the oldest and
    // the newest.
    s.kind.setCode(1);
    for (double d : {45000.5, 45000.25, 45001.0}) s.addOneData(CellValue::fromDate(d));
    EXPECT_EQ(s.baseMinValue(), CellValue::fromDate(45000.25));
    EXPECT_EQ(s.baseMaxValue(), CellValue::fromDate(45001.0));
}

TEST(Series, RowsGrowInStepsOf15000Slots) {
    Series s;
    // One slot serves the first value. The second value grows the store by 15000 to lastSlot
    // 15001, which lasts until point 15001 is filled, and point 15002 grows it to 30001.
    EXPECT_EQ(s.lastSlot(), 1);
    s.addOneData(1.0);
    EXPECT_EQ(s.lastSlot(), 1);
    s.addOneData(2.0);
    EXPECT_EQ(s.lastSlot() + 1, 15002);
    while (s.size() < 15001) s.addOneData(3.0);
    EXPECT_EQ(s.lastSlot() + 1, 15002);
    s.addOneData(4.0);
    EXPECT_EQ(s.lastSlot() + 1, 30002);
    EXPECT_EQ(s.baseValue(1).toDouble(), 1.0);
    EXPECT_EQ(s.baseValue(15002).toDouble(), 4.0);
    // Growing keeps the earlier points and the extremes, so the 4.0 at point 15002 is the highest.
    EXPECT_EQ(s.maxIndex(), 15002);
}

TEST(Series, MinimumDigitIsClampedAndGivesTheDisplayFormat) {
    const struct {
        int set;
        int read;
        const char16_t* format;
    } cases[] = {
        {0, -2, u"0.00"},     {-1, -2, u"0.00"},    {3, -2, u"0.00"},
        {-2, -2, u"0.00"},    {-3, -3, u"0.000"},   {-4, -4, u"0.0000"},
        {-5, -5, u"0.00000"}, {-7, -5, u"0.00000"}, {-40000, -5, u"0.00000"},
    };
    for (const auto& c : cases) {
        Series s;
        // Any setting of −2 or above becomes −2, and any setting below −5 becomes −5. The format
        // has one zero per decimal place, so −4 gives 0.0000.
        s.setMinimumDigit(c.set);
        EXPECT_EQ(s.minimumDigit(), c.read) << c.set;
        EXPECT_EQ(s.digitFormat(), QString::fromUtf16(c.format)) << c.set;
    }
    EXPECT_EQ(Series().minimumDigit(), -2);
}

TEST(Series, AlarmChecksAreInclusiveOnRoundedValuesAndOnlySetFlags) {
    // At −2, 34.994 reads 34.99 and stays under 35, while 34.996 reads 35.00 and is flagged
    // because the check includes the limit. 15.004 reads 15.00 and is flagged against 15.
    auto s = measured({34.994, 34.996, 36, 15.004, 14.0});
    s->baseValueAlarmUpperCheck(35);
    s->baseValueAlarmLowerCheck(15);
    const bool upper[] = {false, true, true, false, false};
    const bool lower[] = {false, false, false, true, true};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(s->alarmUpper(i), upper[i - 1]) << i;
        EXPECT_EQ(s->alarmLower(i), lower[i - 1]) << i;
        EXPECT_EQ(s->alarm(i), upper[i - 1] || lower[i - 1]) << i;
    }
    // A later check with a higher limit leaves the earlier flag on point 3 in place, because
    // checks only set flags and never clear them.
    s->baseValueAlarmUpperCheck(100);
    EXPECT_TRUE(s->alarmUpper(3));
    // Points 0 and 6 lie outside the five points and report no alarm.
    EXPECT_FALSE(s->alarm(0));
    EXPECT_FALSE(s->alarm(6));
}

TEST(Series, ChangingAValueKeepsFlagsAndExtremes) {
    auto s = measured({1, 5, 3});
    s->setAlarmUpper(2);
    // The flag set on point 2 survives the change, and the extremes are not recomputed: point 2
    // stays the max and point 1 the min, although −10 is now the lowest.
    s->changeBaseValue(2, -10.0);
    EXPECT_TRUE(s->alarmUpper(2));
    EXPECT_EQ(s->maxIndex(), 2);
    EXPECT_EQ(s->minIndex(), 1);
    EXPECT_EQ(s->baseValue(2).toDouble(), -10.0);
}

TEST(Series, AddAllDataAppendsReadValues) {
    auto a = measured({1, 2});
    auto b = measured({2.345, 9});
    b->setAlarmUpper(1);
    // This appends b's readings rather than its stored values, so 2.345 arrives as 2.35, and b's
    // alarm flags are not carried over. The extremes take in the new points, making the 9 at point
    // 4 the max.
    a->addAllData(*b);
    ASSERT_EQ(a->size(), 4);
    EXPECT_EQ(a->storedValue(3), CellValue(2.35));
    EXPECT_FALSE(a->alarmUpper(3));
    EXPECT_EQ(a->maxIndex(), 4);
    // Appending a series to itself doubles it once rather than looping over the points it adds.
    a->addAllData(*a);
    EXPECT_EQ(a->size(), 8);
}

TEST(Series, CelsiusChannelsTurnIntoFahrenheit) {
    const struct {
        int code;
        int newCode;
    } cases[] = {{11, 12}, {14, 15}, {13, 13}};
    for (const auto& c : cases) {
        Series s;
        s.kind.setCode(c.code);
        s.addOneData(25.006);  // reads as 25.01 °C → 77.018 °F
        s.addOneData(-40.0);
        s.channelToFahrenheit();
        EXPECT_EQ(s.kind.code(), c.newCode);
        if (c.code == 13) {
            EXPECT_EQ(s.storedValue(1), CellValue(25.006));
            continue;
        }
        // The stored value becomes the converted reading, not the converted stored value: 25.01 ×
        // 1.8 + 32 = 77.018, which reads 77.02. −40 is the same on both scales.
        EXPECT_DOUBLE_EQ(s.storedValue(1).toDouble(), 25.01 * 1.8 + 32);
        EXPECT_DOUBLE_EQ(s.baseValue(1).toDouble(), 77.02);
        EXPECT_DOUBLE_EQ(s.baseValue(2).toDouble(), -40.0);
        EXPECT_EQ(s.maxIndex(), 1);
        EXPECT_EQ(s.minIndex(), 2);
    }
}

TEST(Series, ConvertedValueAppliesTheConversionAndRoundsAgain) {
    Series s;
    s.kind.setCode(100);
    // This maps −10..10 onto 0..100, so v becomes (v + 10) × 5. Thus 0 gives 50, and 12 gives 110,
    // which stands unclamped outside the range.
    ScalingRange measured{QString(), QString(), 10, -10};
    ScalingRange result{QStringLiteral("P"), QStringLiteral("kPa"), 100, 0};
    s.kind.scalingValue->setData(measured, result, true);
    for (double v : {0.0, 10.0, -10.0, 12.0, 1.2345}) s.addOneData(v);
    // 1.2345 reads as 1.23 before the conversion: 56.15, not 56.17.
    const double converted[] = {50, 100, 0, 110, 56.15};
    for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(s.convertedValue(i).toDouble(), converted[i - 1]);
    EXPECT_DOUBLE_EQ(s.convertedMaxValue().toDouble(), 110);
    EXPECT_DOUBLE_EQ(s.convertedMinValue().toDouble(), 0);
    s.kind.scalingValue->enabled = false;
    // With the scaling disabled, the point reads its plain value again.
    EXPECT_DOUBLE_EQ(s.convertedValue(4).toDouble(), 12);
}

TEST(Series, ConvertedValueKeepsTheLimitOfAFailedOrExcessiveConversion) {
    Series s;
    s.kind.setCode(100);
    s.setMinimumDigit(-3);
    ScalingRange measured{QString(), QString(), 10, -10};
    ScalingRange result{QStringLiteral("P"), QStringLiteral("kPa"), 100, 0};
    s.kind.scalingValue->setData(measured, result, true);
    s.addOneData(QStringLiteral("---"));  // no number: the conversion fails
    s.addOneData(30000.0);                // 150050 before the limit
    s.addOneData(-30000.0);
    // A value that is not a number reads as the upper limit 100000. 30000 gives (30000 + 10) × 5 =
    // 150050 and −30000 gives −149950, and each is held at ±100000.
    const CellValue converted[] = {100000.0, 100000.0, -100000.0};
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.convertedValue(i), converted[i - 1]) << i;
}

TEST(Series, ConvertedNumbersReadAWholeRunAsConvertedValueDoes) {
    // Every type of value, in a measured kind with a conversion on and off,
    // and in kinds that are not measured; points outside the series read 0.
    const CellValue values[] = {
        CellValue(1.2345),
        CellValue(-2.345),
        CellValue(7),
        CellValue::fromDate(45000.123456789),
        CellValue(QStringLiteral("12.5x")),
        CellValue(),
        CellValue(30000.0),
    };
    // Kind 100 carries a scaling. For kinds whose scalingValue is null, the scaling setup below is
    // skipped.
    for (const int kind : {100, 11, 1, 20}) {
        for (const bool enabled : {true, false}) {
            Series s;
            s.kind.setCode(kind);
            s.setMinimumDigit(-3);
            if (s.kind.scalingValue) {
                ScalingRange measured{QString(), QString(), 10, -10};
                ScalingRange result{QStringLiteral("P"), QStringLiteral("kPa"), 100, 0};
                s.kind.scalingValue->setData(measured, result, enabled);
            }
            for (const CellValue& v : values) s.addOneData(v);
            const int n = s.size();
            std::vector<double> out(static_cast<std::size_t>(n + 2));
            // One call reads points 0 through n + 1, so the out-of-range points 0 and n + 1 are
            // covered too and must agree with convertedValue.
            s.convertedNumbers(0, n + 1, out.data());
            for (int i = 0; i <= n + 1; ++i)
                EXPECT_EQ(out[static_cast<std::size_t>(i)], s.convertedValue(i).toDouble())
                    << "kind " << kind << (enabled ? " on" : " off") << ", point " << i;
            // A bare number (an alarm limit) is shown as a point of its value.
            for (int i = 1; i <= n; ++i) {
                if (!s.storedValue(i).isNumber()) continue;
                // convertedNumber takes a bare stored number and, for numeric points, must give
                // the same double as the conversion of the whole point.
                EXPECT_EQ(s.convertedNumber(s.storedNumber(i)), s.convertedValue(i).toDouble())
                    << "kind " << kind << (enabled ? " on" : " off") << ", point " << i;
            }
        }
    }
}

TEST(Series, PointNumbersOutsideTheSeriesReadEmpty) {
    auto s = measured({1});
    // Point numbers are one-based, so 0 and 2 both lie outside a one-point series.
    EXPECT_TRUE(s->baseValue(0).isEmpty());
    EXPECT_TRUE(s->baseValue(2).isEmpty());
    EXPECT_TRUE(s->convertedValue(-1).isEmpty());
    EXPECT_TRUE(measured()->baseMaxValue().isEmpty());
    // Changing or flagging a point beyond the end does nothing and does not grow the series.
    s->changeBaseValue(5, 3.0);
    s->setAlarmUpper(5);
    EXPECT_EQ(s->size(), 1);
}

}  // namespace
