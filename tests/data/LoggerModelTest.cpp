/*
 * Checks LoggerModel, which maps a logger model number to its properties and turns raw counts into
 * channels. Tests read one number's properties, compare them with the static table from
 * LoggerModel::models(), or pass RawReadings to allData and inspect the Series of the returned
 * DataSet. Limits and temperature channels follow the global mode set by
 * ApplicationStatus::saveTempMode, 0 for Celsius and 1 for Fahrenheit, so tests set it before
 * reading them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/HumiditySensor.h"
#include "data/LoggerModel.h"
#include "data/RawReadings.h"
#include "support/TestPlatform.h"

namespace {

class LoggerModelTest : public PlatformTest {};

// Starts from the default descriptor, model 3, and switches it with setModel.
LoggerModel modelNumber(int model) {
    LoggerModel m;
    m.setModel(model);
    return m;
}

// Appends each pair's first count to data1 and second to data2, keeping both series the same
// length: {{6400, 1500}, {7000, 2500}} gives data1 6400, 7000 and data2 1500, 2500.
RawReadings readingsOf(std::initializer_list<std::pair<int, int>> points) {
    RawReadings raw;
    for (const auto& [r1, r2] : points) {
        raw.data1->addOneData(r1);
        raw.data2->addOneData(r2);
    }
    return raw;
}

// Numbers 7 and -1 lie outside the table and expect the name "--" with model 3's other properties.
// An alarm data number of -1 marks a model with no channel for that alarm. Fahrenheit limits are
// Celsius × 1.8 + 32, e.g. 999.9 gives 1831.82; the voltage and current models keep one pair of
// limits in both modes.
TEST_F(LoggerModelTest, PropertiesOfEveryModel) {
    const struct {
        int model;
        const char16_t* name;
        int type;
        int maxPoint;
        std::optional<int> minInterval;
        bool appSetting;
        int alarmUpper;
        int alarmLower;
        bool lowerEnabled;
        double upperC, lowerC, upperF, lowerF;
        int dataSize;
        bool minusOneSecond;
        int digit;
    } cases[] = {
        {0, u"QM610-V(30)", 0, 30000, 1, false, -1, -1, false, 30, -30, 30, -30, 2, false, -3},
        {1, u"QM610-V", 1, 30000, 1, false, -1, -1, false, 10, -10, 10, -10, 2, false, -3},
        {2, u"QM610-A", 2, 30000, 1, false, -1, -1, false, 100, -100, 100, -100, 2, false, -2},
        {3, u"QM630-TH", 3, 15000, 2, true, 1, 1, true, 70, -20, 158, -4, 4, false, -2},
        {4, u"DN-630TH", 3, 15000, 2, true, 1, 1, true, 70, -20, 158, -4, 4, false, -2},
        {5, u"QM650-TK", 4, 15000, 5, true, -1, -1, false, 999.9, -200, 1831.82, -328, 4, true, -2},
        {6, u"DN-650K", 4, 15000, 5, true, -1, -1, false, 999.9, -200, 1831.82, -328, 4, true, -2},
        {7, u"--", 3, 15000, 2, true, 1, 1, true, 70, -20, 158, -4, 4, false, -2},
        {-1, u"--", 3, 15000, 2, true, 1, 1, true, 70, -20, 158, -4, 4, false, -2},
    };
    for (const auto& c : cases) {
        const LoggerModel m = modelNumber(c.model);
        EXPECT_EQ(m.name(), QString::fromUtf16(c.name)) << c.model;
        EXPECT_EQ(m.modelType(), c.type) << c.model;
        EXPECT_EQ(m.maxPoints(), c.maxPoint) << c.model;
        EXPECT_EQ(m.minimumIntervalSeconds(), c.minInterval) << c.model;
        EXPECT_EQ(m.appSettingEnabled(), c.appSetting) << c.model;
        EXPECT_EQ(m.alarmUpperDataNumber(), c.alarmUpper) << c.model;
        EXPECT_EQ(m.alarmLowerDataNumber(), c.alarmLower) << c.model;
        EXPECT_EQ(m.alarmLowerEnabled(), c.lowerEnabled) << c.model;
        EXPECT_EQ(m.oneDataSize(), c.dataSize) << c.model;
        EXPECT_EQ(m.recStartDateTimeMinusOneSecond(), c.minusOneSecond) << c.model;
        EXPECT_EQ(m.minimumDigit(), c.digit) << c.model;
        // The same m is read again after each mode change, so the mode is consulted at call time,
        // not when the descriptor is built.
        ApplicationStatus::saveTempMode(0);
        EXPECT_DOUBLE_EQ(m.mainValueUpperLimit(), c.upperC) << c.model;
        EXPECT_DOUBLE_EQ(m.mainValueLowerLimit(), c.lowerC) << c.model;
        ApplicationStatus::saveTempMode(1);
        EXPECT_DOUBLE_EQ(m.mainValueUpperLimit(), c.upperF) << c.model;
        EXPECT_DOUBLE_EQ(m.mainValueLowerLimit(), c.lowerF) << c.model;
    }
}

TEST_F(LoggerModelTest, EveryModelIsInTheTableOnceAndRecognisableInItsOrder) {
    const auto models = LoggerModel::models();
    ASSERT_EQ(models.size(), 7u);
    for (int number = 0; number <= 6; ++number) {
        const auto count = std::count_if(models.begin(), models.end(),
                                         [&](const ModelEntry& m) { return m.model == number; });
        EXPECT_EQ(count, 1) << number;
    }
    // A model answer holding an earlier row's name would be taken for that row.
    for (std::size_t i = 0; i < models.size(); ++i) {
        const QString answer = QString::fromLatin1(models[i].response);
        for (std::size_t earlier = 0; earlier < i; ++earlier)
            EXPECT_FALSE(answer.contains(QString::fromLatin1(models[earlier].response)))
                << models[i].response << " is taken for " << models[earlier].response;
        // Each row's name and type must agree with what setModel gives for its number.
        EXPECT_EQ(modelNumber(models[i].model).name(), QString::fromLatin1(models[i].name));
        EXPECT_EQ(modelNumber(models[i].model).modelType(), models[i].type);
    }
}

TEST_F(LoggerModelTest, NewDescriptorAndFileModelName) {
    LoggerModel m;
    EXPECT_EQ(m.model(), 3);
    EXPECT_EQ(m.name(), u"QM630-TH");
    EXPECT_EQ(m.maxPoints(), 15000);

    // An other-model name replaces only the name: type and minimum digit stay model 3's although
    // the name is model 1's.
    m.setOtherModelName(QStringLiteral("QM610-V"));
    EXPECT_EQ(m.name(), u"QM610-V");
    EXPECT_EQ(m.modelType(), 3);
    EXPECT_EQ(m.minimumDigit(), -2);

    // deepCopy keeps the override and the number; the changes made to m afterwards must not reach
    // the copy.
    LoggerModel copy = m.deepCopy();
    m.setModel(5);
    // An empty name clears the override, so name() falls back to the table's, here model 5's.
    m.setOtherModelName(QString());
    EXPECT_EQ(copy.name(), u"QM610-V");
    EXPECT_EQ(copy.model(), 3);
    EXPECT_EQ(m.name(), u"QM650-TK");
}

// Only data1 is read: the middle count 32768 is 0, counts fall as the value rises, and the ends 0
// and 65535 read as the model's upper and lower limits. The base value is rounded to the minimum
// digit, three decimals for models 0 and 1 and two for model 2, as the digit format shows.
TEST_F(LoggerModelTest, VoltageAndCurrentConversions) {
    const struct {
        int model;
        int raw;
        int code;
        double read;
        const char16_t* format;
    } cases[] = {
        {1, 32768, 16, 0, u"0.000"},      {1, 0, 16, 10, u"0.000"},
        {1, 65535, 16, -10, u"0.000"},    {1, 16384, 16, 6.435, u"0.000"},
        {0, 16384, 18, 15.585, u"0.000"}, {0, 0, 18, 30, u"0.000"},
        {0, 65535, 18, -30, u"0.000"},    {0, 32768, 18, 0, u"0.000"},
        {2, 29968, 17, 10.00, u"0.00"},   {2, 0, 17, 100, u"0.00"},
        {2, 65535, 17, -100, u"0.00"},
    };
    for (const auto& c : cases) {
        const auto data = modelNumber(c.model).allData(readingsOf({{c.raw, 0}}));
        ASSERT_TRUE(data) << c.model;
        ASSERT_EQ(data->dataValueCount(), 1);
        const Series& ch = *data->dataValue(1);
        EXPECT_EQ(ch.kind.code(), c.code);
        EXPECT_DOUBLE_EQ(ch.baseValue(1).toDouble(), c.read) << c.model << " raw " << c.raw;
        EXPECT_EQ(ch.digitFormat(), QString::fromUtf16(c.format));
        EXPECT_EQ(data->size(), 0);  // the caller adds the time stamps
    }
    // Stored with full precision.
    const auto thirty = modelNumber(0).allData(readingsOf({{16384, 0}}));
    EXPECT_NEAR(thirty->dataValue(1)->storedValue(1).toDouble(), 15.584985, 1e-9);
    const auto current = modelNumber(2).allData(readingsOf({{29968, 0}}));
    // 9.99755859375 is 117 × (32768 − 29968) / 32768, stored as is and shown as 10.00.
    EXPECT_NEAR(current->dataValue(1)->storedValue(1).toDouble(), 9.99755859375, 1e-9);
}

// With no points every model's allData and each named builder give an empty pointer; the builders
// run on the default descriptor whatever model they convert.
TEST_F(LoggerModelTest, EveryBuilderReturnsNothingWithoutPoints) {
    for (int model = 0; model <= 6; ++model) {
        EXPECT_FALSE(modelNumber(model).allData(RawReadings())) << model;
    }
    const LoggerModel m;
    EXPECT_FALSE(m.allData610v30(RawReadings()));
    EXPECT_FALSE(m.allData610v10(RawReadings()));
    EXPECT_FALSE(m.allData610a(RawReadings()));
    EXPECT_FALSE(m.allData630(RawReadings()));
    EXPECT_FALSE(m.allData650(RawReadings()));
}

// Model 3 gives temperature, humidity and dew point as channels 1 to 3; codes 11 and 14 are
// Celsius, 12 and 15 Fahrenheit, and 13 humidity in both modes.
TEST_F(LoggerModelTest, TemperatureHumidityGivesThreeChannelsWithDewPointFromShownValues) {
    const RawReadings raw = readingsOf({{6400, 1500}, {7000, 2500}, {5000, 500}});
    for (int mode : {0, 1}) {
        ApplicationStatus::saveTempMode(mode);
        const auto data = modelNumber(3).allData(raw);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->dataValueCount(), 3);
        const Series& t = *data->dataValue(1);
        const Series& h = *data->dataValue(2);
        const Series& d = *data->dataValue(3);
        EXPECT_EQ(t.kind.code(), mode == 0 ? 11 : 12);
        EXPECT_EQ(h.kind.code(), 13);
        EXPECT_EQ(d.kind.code(), mode == 0 ? 14 : 15);
        for (int i = 1; i <= 3; ++i) {
            const auto sht = HumiditySensor::shtRawToHumidity(raw.data1->baseValue(i).toDouble(),
                                                              raw.data2->baseValue(i).toDouble());
            // The dew point is worked from temperature and humidity rounded to two decimals, the
            // values shown, not from the full-precision ones.
            const double c = Series::roundToDigit(sht.celsius, -2);
            const double rh = Series::roundToDigit(sht.humidity, -2);
            const double dew = Series::roundToDigit(HumiditySensor::dewPointCelsius(c, rh), -2);
            const auto unit = [&](double v) { return mode == 0 ? v : v * 1.8 + 32; };
            // In Celsius the stored temperature keeps full precision, while in Fahrenheit it is
            // the rounded Celsius value converted; humidity is stored at full precision in both
            // modes, and the dew point is converted before it is rounded.
            EXPECT_DOUBLE_EQ(t.storedValue(i).toDouble(), mode == 0 ? sht.celsius : unit(c));
            EXPECT_DOUBLE_EQ(h.storedValue(i).toDouble(), sht.humidity);
            EXPECT_DOUBLE_EQ(d.baseValue(i).toDouble(), Series::roundToDigit(unit(dew), -2));
        }
    }
}

// allGetDewPointC needs a code 11 and a code 13 channel; the temperature alone gives nothing.
TEST_F(LoggerModelTest, DewPointNeedsTemperatureAndHumidity) {
    const LoggerModel m;
    DataSet only;
    auto t = std::make_shared<Series>();
    t->kind.setCode(11);
    t->addOneData(20.0);
    only.dataValueAdd(t);
    EXPECT_FALSE(m.allGetDewPointC(only));
    auto h = std::make_shared<Series>();
    h->kind.setCode(13);
    h->addOneData(50.0);
    only.dataValueAdd(h);
    const auto dew = m.allGetDewPointC(only);
    ASSERT_TRUE(dew);
    EXPECT_EQ(dew->kind.code(), 14);
    EXPECT_DOUBLE_EQ(dew->storedValue(1).toDouble(), HumiditySensor::dewPointCelsius(20, 50));
}

TEST_F(LoggerModelTest, ThermocoupleConversion) {
    // 26214 counts on the thermistor are 9999.8 Ω, a cold junction at 25 °C.
    const struct {
        int raw1;
        int raw2;
        double celsius;
    } cases[] = {
        {32768, 26214, 25.00},  // 0 µV: the cold junction's own temperature
    };
    for (const auto& c : cases) {
        for (int model : {5, 6}) {
            ApplicationStatus::saveTempMode(0);
            auto data = modelNumber(model).allData(readingsOf({{c.raw1, c.raw2}}));
            ASSERT_TRUE(data);
            ASSERT_EQ(data->dataValueCount(), 1);
            EXPECT_EQ(data->dataValue(1)->kind.code(), 11);
            EXPECT_DOUBLE_EQ(data->dataValue(1)->baseValue(1).toDouble(), c.celsius);
            ApplicationStatus::saveTempMode(1);
            data = modelNumber(model).allData(readingsOf({{c.raw1, c.raw2}}));
            EXPECT_EQ(data->dataValue(1)->kind.code(), 12);
            // 25 °C × 1.8 + 32 = 77 °F.
            EXPECT_DOUBLE_EQ(data->dataValue(1)->baseValue(1).toDouble(), 77.0);
        }
    }
    ApplicationStatus::saveTempMode(0);
    // A first count of 0 lies at the far end of the thermocouple range; the test only bounds its
    // reading.
    const auto hot = modelNumber(5).allData(readingsOf({{0, 26214}}));
    EXPECT_LE(hot->dataValue(1)->baseValue(1).toDouble(), 1300);
    EXPECT_GT(hot->dataValue(1)->baseValue(1).toDouble(), 1000);
}

// Counts 0, 7, … 65534 give 9363 points, all of which must come out in order.
TEST_F(LoggerModelTest, ManyPointsKeepTheirOrder) {
    RawReadings raw;
    for (int r = 0; r <= 65535; r += 7) {
        raw.data1->addOneData(r);
        raw.data2->addOneData(0);
    }
    const auto data = modelNumber(1).allData(raw);
    ASSERT_EQ(data->dataValue(1)->size(), raw.data1->size());
    EXPECT_EQ(data->dataValue(1)->maxIndex(), 1);  // 0 counts is the highest voltage
    // Point 4682 has count 4681 × 7 = 32767, one below the middle, so 12.87 / 32768 rounds to
    // 0.000.
    EXPECT_DOUBLE_EQ(data->dataValue(1)->baseValue(4682).toDouble(),
                     Series::roundToDigit(11.0 * 1.17 * (32768.0 - 32767) / 32768, -3));
}

}  // namespace
