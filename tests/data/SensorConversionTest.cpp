/*
 * Checks the sensor conversions against fixed numbers and against each other. The type K table is
 * compared row by row with a second, long double evaluation of the reference function. The lookups
 * built on that table are then checked for exact round trips at every row, for linear
 * interpolation between rows and for holding the end rows beyond the table. The NTC resistance
 * curve, the humidity formulas with their inverse and the dew point, and the raw ADC scalings that
 * feed the thermocouple reading are checked with traced values. The tests share no state, and
 * table() is read as a vector whose row i holds −270 + i °C.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/NumberFormat.h"
#include "data/HumiditySensor.h"
#include "data/NtcThermistor.h"
#include "data/RawConversion.h"
#include "data/TypeKThermocouple.h"

namespace {

using namespace TypeKThermocouple;

// The type K reference function evaluated a second way (long double, term by
// term) to check the table the application builds.
long double referenceMicrovolt(int celsius) {
    // Coefficients of the polynomial used for t < 0: eleven terms, for the powers 0 through 10 of
    // t.
    static const long double below[] = {
        0.000000000000E+00L,  0.394501280250E-01L,  0.236223735980E-04L,  -0.328589067840E-06L,
        -0.499048287770E-08L, -0.675090591730E-10L, -0.574103274280E-12L, -0.310888728940E-14L,
        -0.104516093650E-16L, -0.198892668780E-19L, -0.163226974860E-22L};
    // Coefficients for 0 °C and above: ten terms, for the powers 0 through 9, to which the
    // exponential term below is added.
    static const long double above[] = {
        -0.176004136860E-01L, 0.389212049750E-01L,  0.185587700320E-04L, -0.994575928740E-07L,
        0.318409457190E-09L,  -0.560728448890E-12L, 0.560750590590E-15L, -0.320207200030E-18L,
        0.971511471520E-22L,  -0.121047212750E-25L};
    const long double t = celsius;
    long double mv = 0;
    if (celsius < 0) {
        for (int i = 0; i < 11; ++i) mv += below[i] * std::pow(t, static_cast<long double>(i));
    } else {
        for (int i = 0; i < 10; ++i) mv += above[i] * std::pow(t, static_cast<long double>(i));
        // The Gaussian term centred at 126.9686 °C belongs to the upper range only; the branch
        // below zero has none.
        mv += 0.118597600000E+00L *
              std::exp(-0.118343200000E-03L * (t - 126.9686L) * (t - 126.9686L));
    }
    // The sums are in millivolts, and the factor turns them into the table's microvolts, so 25 °C
    // comes to about 1000 µV, the row TellingRows checks.
    return mv * 1000;
}

TEST(TypeKTable, EveryRowIsTheReferenceFunctionRoundedToWholeMicrovolts) {
    const std::vector<Row>& rows = table();
    // The table runs from −270 to 1372 °C inclusive, one row per whole degree: 1372 + 270 + 1 =
    // 1643 rows.
    ASSERT_EQ(rows.size(), 1643u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int celsius = -270 + static_cast<int>(i);
        ASSERT_EQ(rows[i].celsius, celsius);
        const long double exact = referenceMicrovolt(celsius);
        // The check means something only if the value is clear of a rounding tie.
        const long double fraction = exact - std::floor(exact);
        // A value within 1e-6 of a half stops the test outright, so floating-point noise in either
        // evaluation cannot decide the expected row.
        ASSERT_GT(std::fabs(fraction - 0.5L), 1e-6L) << celsius;
        EXPECT_EQ(rows[i].microvolt, std::llround(exact)) << celsius << " °C";
        if (i > 0) {
            // Strictly rising microvolts keep the inverse lookup single-valued: a microvolt value
            // between two rows falls between exactly one pair of them.
            EXPECT_GT(rows[i].microvolt, rows[i - 1].microvolt) << celsius << " °C";
        }
    }
}

TEST(TypeKTable, TellingRows) {
    const struct {
        int celsius;
        int microvolt;
    } telling[] = {{-270, -6458}, {-200, -5891}, {-100, -3554}, {-1, -39},     {0, 0},
                   {1, 39},       {25, 1000},    {100, 4096},   {442, 18176},  {487, 20090},
                   {488, 20133},  {500, 20644},  {683, 28416},  {1000, 41276}, {1300, 52410},
                   {1372, 54886}, {23, 919},     {24, 960}};
    const std::vector<Row>& rows = table();
    for (const auto& r : telling) {
        // The row index is celsius + 270. at() throws on a bad index, so a mistyped case fails
        // instead of reading past the table.
        EXPECT_EQ(rows.at(r.celsius + 270).microvolt, r.microvolt) << r.celsius << " °C";
    }
}

TEST(TypeKLookup, EveryRowConvertsExactlyBothWays) {
    for (const Row& row : table()) {
        EXPECT_EQ(typeKCelsiusToMicrovolt(row.celsius), row.microvolt) << row.celsius;
        EXPECT_EQ(typeKMicrovoltToCelsius(row.microvolt), row.celsius) << row.microvolt;
    }
}

TEST(TypeKLookup, InterpolatesBetweenRows) {
    // 20100 µV lies 10 µV above the 487 °C row (20090), in a 43 µV step to 488 °C (20133), giving
    // 487 + 10/43 ≈ 487.2326.
    EXPECT_DOUBLE_EQ(typeKMicrovoltToCelsius(20100), 487 + 10.0 / 43);
    EXPECT_NEAR(typeKMicrovoltToCelsius(20100), 487.2325, 1e-4);
    // 23.4 °C is 0.4 of the 41 µV step from 919 (23 °C) to 960 (24 °C), so 919 + 16.4 = 935.4.
    // Likewise −0.5 °C lies halfway from −39 to 0.
    EXPECT_DOUBLE_EQ(typeKCelsiusToMicrovolt(23.4), 935.4);
    EXPECT_DOUBLE_EQ(typeKCelsiusToMicrovolt(-0.5), -19.5);
}

TEST(TypeKLookup, ColdJunctionCompensation) {
    // With no measured voltage the result is the junction temperature itself. It is reached by
    // going to 935.4 µV and back, hence the tolerance.
    EXPECT_NEAR(typeKTemperature(0, 23.4), 23.4, 1e-12);
    EXPECT_DOUBLE_EQ(typeKTemperature(0, 25), 25);
    // 25 °C cold junction (1000 µV) plus 17176 µV measured is 18176 µV: 442 °C.
    EXPECT_DOUBLE_EQ(typeKTemperature(17176, 25), 442);
}

TEST(TypeKLookup, BeyondTheTableHoldsTheEndRows) {
    // Above the last row (54886 µV, 1372 °C) readings hold at 1372 °C rather than extrapolate.
    EXPECT_EQ(typeKMicrovoltToCelsius(60000), 1372);
    EXPECT_EQ(typeKMicrovoltToCelsius(54887), 1372);
    EXPECT_EQ(typeKCelsiusToMicrovolt(1500), 54886);
    // Below the first row the coldest row holds, in both directions.
    EXPECT_EQ(typeKMicrovoltToCelsius(-6459), -270);
    EXPECT_EQ(typeKMicrovoltToCelsius(-73125), -270);
    EXPECT_EQ(typeKCelsiusToMicrovolt(-300), -6458);
}

TEST(NtcThermistor, ResistanceToCelsius) {
    using NtcThermistor::ntcOhmToCelsius;
    // 10000 Ω and 27280 Ω give exact temperatures, while 15000 Ω and 100000 Ω fall between them
    // and are checked to a tolerance.
    EXPECT_DOUBLE_EQ(ntcOhmToCelsius(10000), 25);
    EXPECT_DOUBLE_EQ(ntcOhmToCelsius(27280), 0);
    EXPECT_NEAR(ntcOhmToCelsius(15000), 14.4957, 5e-5);
    EXPECT_NEAR(ntcOhmToCelsius(100000), -27.8676, 5e-5);
    // Zero ohms reads exactly 125 °C, although 300 Ω reads hotter in the next test, so zero is
    // handled as a case of its own rather than as a point on the extrapolated curve.
    EXPECT_DOUBLE_EQ(ntcOhmToCelsius(0), 125);
    EXPECT_DOUBLE_EQ(ntcOhmToCelsius(188500), -40);
    EXPECT_DOUBLE_EQ(ntcOhmToCelsius(534), 125);
}

TEST(NtcThermistor, ExtrapolatesBeyondTheTable) {
    using NtcThermistor::ntcOhmToCelsius;
    // 250000 Ω lies past the 188500 Ω (−40 °C) end and 300 Ω past the 534 Ω (125 °C) end. Both
    // extrapolate beyond those limits instead of clamping, and both stay finite.
    const double colder = ntcOhmToCelsius(250000);
    const double hotter = ntcOhmToCelsius(300);
    EXPECT_LT(colder, -40);
    EXPECT_GT(hotter, 125);
    EXPECT_TRUE(std::isfinite(colder));
    EXPECT_TRUE(std::isfinite(hotter));
    // Negative resistance cannot be measured; it reads like 0 Ω.
    EXPECT_DOUBLE_EQ(ntcOhmToCelsius(-5), 125);
}

TEST(HumiditySensor, TemperatureAndHumidity) {
    using namespace HumiditySensor;
    EXPECT_DOUBLE_EQ(shtRawToCelsius(7000), 30.4);
    // A humidity count of 0 gives 0.01 rather than zero or below, while the temperature matches
    // shtRawToCelsius of the same count.
    const auto dry = shtRawToHumidity(7000, 0);
    EXPECT_DOUBLE_EQ(dry.celsius, 30.4);
    EXPECT_DOUBLE_EQ(dry.humidity, 0.01);
    const auto mid = shtRawToHumidity(6460, 1500);
    EXPECT_NEAR(mid.celsius, 24.994168, 1e-9);
    EXPECT_NEAR(mid.humidity, 50.449242, 1e-6);
    // A humidity count of 4095 gives about 114.9, so the result is not held at 100.
    EXPECT_NEAR(shtRawToHumidity(6460, 4095).humidity, 114.892261, 1e-6);
}

TEST(HumiditySensor, CelsiusToRawIsTheInverse) {
    using namespace HumiditySensor;
    const struct {
        double celsius;
        double raw;
    } cases[] = {{25, 6460.58}, {0, 3978.26}, {-20, 2009.80}, {70, 10991.87}};
    for (const auto& c : cases) {
        EXPECT_NEAR(shtCelsiusToRaw(c.celsius), c.raw, 0.005) << c.celsius;
        EXPECT_NEAR(shtRawToCelsius(shtCelsiusToRaw(c.celsius)), c.celsius, 1e-9);
    }
    // Every 97th count across 0 to 16383 must survive the round trip to within 1e-6 counts.
    for (double s = 0; s <= 16383; s += 97) {
        EXPECT_NEAR(shtCelsiusToRaw(shtRawToCelsius(s)), s, 1e-6) << s;
    }
}

TEST(HumiditySensor, DewPoint) {
    using HumiditySensor::dewPointCelsius;
    EXPECT_NEAR(dewPointCelsius(25, 50), 13.8516, 5e-5);
    EXPECT_NEAR(dewPointCelsius(-10, 80), -12.4896, 5e-5);
    // Zero humidity still gives a finite dew point near −73 °C, and negative humidity is treated
    // as 0.01, as the next line checks.
    EXPECT_NEAR(dewPointCelsius(25, 0), -73.044, 5e-4);
    EXPECT_DOUBLE_EQ(dewPointCelsius(25, -3), dewPointCelsius(25, 0.01));
    // 0 °C takes the water parameters; just below it the ice ones.
    EXPECT_NEAR(dewPointCelsius(0, 50), -9.2020, 5e-5);
    EXPECT_NEAR(dewPointCelsius(-1e-9, 50), -8.1616, 5e-5);
    // At 100 % humidity the dew point equals the air temperature.
    EXPECT_NEAR(dewPointCelsius(20, 100), 20, 1e-9);
}

TEST(RawConversion, AnalogueFrontEnd) {
    using namespace RawConversion;
    // The front end is reversed around the mid count 32768: count 0 is +1.17 V, and 65535 is 1.17
    // × (−32767/32768) ≈ −1.1699643 V.
    EXPECT_DOUBLE_EQ(adcRawToVolt(0), 1.17);
    EXPECT_DOUBLE_EQ(adcRawToVolt(32768), 0);
    EXPECT_NEAR(adcRawToVolt(65535), -1.1699643, 1e-7);
    // Thermocouple microvolts are the ADC volts divided by 16: 1.17 V / 16 = 0.073125 V, which is
    // 73125 µV at count 0.
    EXPECT_DOUBLE_EQ(thermocoupleRawToMicrovolt(0), 73125);
    EXPECT_DOUBLE_EQ(thermocoupleRawToMicrovolt(32768), 0);
    for (double r : {0.0, 1.0, 26214.4, 65535.0}) {
        EXPECT_DOUBLE_EQ(thermistorRawToOhm(r), r * 0.3814697265625) << r;
    }
}

TEST(RawConversion, VoltageAndCurrentAreLimitedToTheKindRange) {
    using namespace RawConversion;
    // For rawToCurrent(29968), the 2800 counts below mid are 2800/32768 × 1.17 ≈ 0.0999756 V, and
    // times 100 that gives 9.99755859375. Count 0 would give 117, so it is held at the range limit
    // of 100. The voltage kinds are held the same way at 10 and 30.
    const struct {
        double (*convert)(double);
        double raw;
        double expected;
    } cases[] = {
        {rawToVoltage10, 32768, 0},           {rawToVoltage10, 0, 10},
        {rawToVoltage10, 65535, -10},         {rawToVoltage10, 16384, 6.435},
        {rawToVoltage30, 16384, 15.584985},   {rawToVoltage30, 0, 30},
        {rawToVoltage30, 65535, -30},         {rawToVoltage30, 49152, -15.584985},
        {rawToCurrent, 29968, 9.99755859375}, {rawToCurrent, 0, 100},
        {rawToCurrent, 65535, -100},          {rawToCurrent, 32768, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.convert(c.raw), c.expected, 1e-12) << c.raw;
    // Formatting rounds 15.584985 to 15.585 at three places and carries 9.99755859375 up to 10.00
    // at two.
    EXPECT_EQ(NumberFormat::format(rawToVoltage30(16384), "0.000"), u"15.585");
    EXPECT_EQ(NumberFormat::format(rawToCurrent(29968), "0.00"), u"10.00");
}

TEST(RawConversion, Thermocouple) {
    using RawConversion::thermocoupleRawToCelsius;
    // 26214.4 counts are 10 kΩ: a cold junction at 25 °C.
    EXPECT_DOUBLE_EQ(thermocoupleRawToCelsius(32768, 26214.4), 25);
    // Count 0 is 73125 µV, far past the 1372 °C row, yet the reading is 1300 °C whatever the
    // thermistor count, so this conversion stops at 1300.
    EXPECT_DOUBLE_EQ(thermocoupleRawToCelsius(0, 26214.4), 1300);
    EXPECT_DOUBLE_EQ(thermocoupleRawToCelsius(0, 0), 1300);
    // 17176 µV above a 25 °C junction is 18176 µV, 442 °C.
    const double raw = 32768 - 17176.0 * 16 / 1e6 / 1.17 * 32768;
    EXPECT_NEAR(thermocoupleRawToCelsius(raw, 26214.4), 442, 1e-9);
    // Far below the table (input reversed) the reading stays finite.
    EXPECT_DOUBLE_EQ(thermocoupleRawToCelsius(65535, 26214.4), -270);
}

}  // namespace
