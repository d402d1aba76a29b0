/*
 * Checks DataKind, the kind code that a channel carries, together with the scaling conversion
 * attached to some kinds. The tests cover the fixed attributes each code gives, the default
 * conversion ranges, and how a conversion stored in settings is loaded by setCode and written by
 * scalingValueSave. They also check how a column title is classified back into a code, a name and
 * a unit. Both voltage codes share one settings section, so saving through one kind changes what
 * the other loads next.
 */
#include <gtest/gtest.h>

#include "data/Constant.h"
#include "data/DataKind.h"
#include "data/Series.h"
#include "support/TestPlatform.h"

namespace {

// The fixture supplies the settings store used here, so the values each test stores do not leak
// into the next one.
class DataKindTest : public PlatformTest {};

// setCode also loads any stored conversion, so each call reflects what has been saved up to that
// moment.
DataKind kindOf(int code) {
    DataKind k;
    k.setCode(code);
    return k;
}

// Unknown codes (19, 20, 100) have empty titles and a 0–0 range. Only 19 and 100 count as measured
// values. The dew-point codes 14 and 15 start hidden, and only codes 16 to 18 allow a scaling
// change.
TEST_F(DataKindTest, KindTable) {
    const struct {
        int code;
        const char16_t* title;
        bool measured;
        bool initDisp;
        bool scalingChange;
        double min;
        double max;
    } cases[] = {
        {0, u"番号", false, true, false, 0, 0},
        {1, u"日時", false, true, false, 0, 0},
        {2, u"", false, true, false, 0, 0},
        {3, u"備考", false, true, false, 0, 0},
        {11, u"温度[℃]", true, true, false, -273.15, 3000},
        {12, u"温度[ﾟF]", true, true, false, -459.67, 5432},
        {13, u"湿度[%RH]", true, true, false, 0, 100},
        {14, u"露点[℃]", true, false, false, -273.15, 3000},
        {15, u"露点[ﾟF]", true, false, false, -459.67, 5432},
        {16, u"電圧[V]", true, true, true, -10, 10},
        {17, u"電流[mA]", true, true, true, -100, 100},
        {18, u"電圧[V]", true, true, true, -30, 30},
        {19, u"", true, true, false, 0, 0},
        {20, u"", false, true, false, 0, 0},
        {100, u"", true, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        const DataKind k = kindOf(c.code);
        EXPECT_EQ(k.title(), QString::fromUtf16(c.title)) << c.code;
        EXPECT_EQ(k.isMeasuredValue(), c.measured) << c.code;
        EXPECT_EQ(k.initDispFlag(), c.initDisp) << c.code;
        EXPECT_EQ(k.scalingChangeEnabled(), c.scalingChange) << c.code;
        EXPECT_DOUBLE_EQ(k.valueMin(), c.min) << c.code;
        EXPECT_DOUBLE_EQ(k.valueMax(), c.max) << c.code;
        // A conversion object exists for codes from 16 upward except 19 and 20, so code 100 has
        // one too.
        EXPECT_EQ(k.scalingValue.has_value(), c.code >= 16 && c.code != 19 && c.code != 20)
            << c.code;
    }
    // Code 1 has no value bound. Code 12's lower bound is absolute zero in °F.
    EXPECT_FALSE(Constant::kindValueMax(1).has_value());
    EXPECT_DOUBLE_EQ(*Constant::kindValueMin(12), -459.67);
}

// With nothing stored, conversion is off and both the measured and scaled sides copy the kind's
// own name, unit and range. Code 100 gets empty names and a zero range.
TEST_F(DataKindTest, ConversionDefaultsWithoutStoredSettings) {
    const struct {
        int code;
        const char16_t* name;
        const char16_t* unit;
        double top;
        double bottom;
    } cases[] = {
        {16, u"電圧", u"V", 10, -10},
        {18, u"電圧", u"V", 30, -30},
        {17, u"電流", u"mA", 100, -100},
        {100, u"", u"", 0, 0},
    };
    for (const auto& c : cases) {
        const DataKind k = kindOf(c.code);
        ASSERT_TRUE(k.scalingValue) << c.code;
        EXPECT_FALSE(k.scalingValue->enabled);
        for (const ScalingRange* side : {&k.scalingValue->measurements, &k.scalingValue->scaled}) {
            EXPECT_EQ(side->name, QString::fromUtf16(c.name)) << c.code;
            EXPECT_EQ(side->unit, QString::fromUtf16(c.unit)) << c.code;
            EXPECT_EQ(side->top, c.top) << c.code;
            EXPECT_EQ(side->bottom, c.bottom) << c.code;
        }
    }
    // The voltage codes and the current code read from different sections, and the 015 suffix is
    // part of each name.
    EXPECT_EQ(DataKind::voltageSection(), u"Japanese VoltageVolt_015");
    EXPECT_EQ(DataKind::currentSection(), u"Japanese CurrentMilliAmpere_015");
}

// Only the scaled side is stored under the section name plus _S, and conversion is switched on
// under the plain section.
TEST_F(DataKindTest, StoredEnabledConversionAppliesFromTheFirstPoint) {
    const QString app = QStringLiteral("Tarvik Control");
    const QString base = QStringLiteral("Japanese VoltageVolt_015");
    settings->setValue(app, base, QStringLiteral("Enabled"), QStringLiteral("True"));
    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Name"),
                       QStringLiteral("圧力"));
    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Unit"),
                       QStringLiteral("kPa"));
    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Top"),
                       QStringLiteral("100"));
    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Bottom"),
                       QStringLiteral("0"));

    Series channel;
    channel.kind.setCode(16);
    // Setting the minimum digit first ensures the converted value is not rounded to the default
    // two decimals, so the exact 50 can be compared.
    channel.setMinimumDigit(-3);
    channel.addOneData(0.0);
    // 0 V on the measured range -10…10 is the midpoint, so on the scaled range 0…100 it maps to (0
    // − (−10)) / 20 × 100 + 0 = 50. Point indices start at 1.
    EXPECT_DOUBLE_EQ(channel.convertedValue(1).toDouble(), 50);
    // An enabled conversion replaces the kind's title and range with the scaled side's.
    EXPECT_EQ(channel.kind.title(), u"圧力[kPa]");
    EXPECT_EQ(channel.kind.valueMax(), 100);
    EXPECT_EQ(channel.kind.valueMin(), 0);
    // The measured side keeps the kind's defaults where nothing is stored.
    EXPECT_EQ(channel.kind.scalingValue->measurements.top, 10);
    EXPECT_EQ(channel.kind.scalingValue->measurements.name, u"電圧");

    // The 30 V kind shares the section; the current kind does not.
    EXPECT_TRUE(kindOf(18).scalingValue->enabled);
    EXPECT_FALSE(kindOf(17).scalingValue->enabled);
}

// Saving through code 18 writes both sides and the switch into the shared voltage section. Code 16
// then loads 18's measured top of 30 instead of its own default of 10.
TEST_F(DataKindTest, SavedVoltageConversionIsWhatTheOtherVoltageModelLoadsNext) {
    DataKind thirty = kindOf(18);
    thirty.scalingValue->scaled.name = QStringLiteral("流量");
    thirty.scalingValue->scaled.top = 5;
    thirty.scalingValue->enabled = true;
    thirty.scalingValueSave();

    const DataKind ten = kindOf(16);
    EXPECT_TRUE(ten.scalingValue->enabled);
    EXPECT_EQ(ten.scalingValue->scaled.name, u"流量");
    EXPECT_EQ(ten.scalingValue->scaled.top, 5);
    EXPECT_EQ(ten.scalingValue->measurements.top, 30);
    EXPECT_FALSE(kindOf(17).scalingValue->enabled);

    // Kinds without a settings section store nothing.
    kindOf(100).scalingValueSave();
    EXPECT_FALSE(settings->contains(QStringLiteral("Tarvik Control"), QStringLiteral("_S"),
                                    QStringLiteral("Name")));
}

// Only an exact known title gives its code. Other titles, a title marked as converted, and a title
// with an empty bracket (日時[]) all give 100. The name ends at the first '['. The expected units
// drop ']' characters and drop text after a second '['. Outer blanks are trimmed only around a
// bracketed title, so " 流量 " keeps its spaces.
TEST_F(DataKindTest, ColumnTitlesAreClassified) {
    const struct {
        const char16_t* title;
        bool converted;
        int code;
        const char16_t* name;
        const char16_t* unit;
    } cases[] = {
        {u"電圧[V]", false, 16, u"電圧", u"V"},     {u"電流[mA]", false, 17, u"電流", u"mA"},
        {u"温度[℃]", false, 11, u"温度", u"℃"},     {u"露点[ﾟF]", false, 15, u"露点", u"ﾟF"},
        {u"湿度[%RH]", false, 13, u"湿度", u"%RH"}, {u"日時", false, 1, u"日時", u""},
        {u"番号", false, 0, u"番号", u""},          {u"備考", false, 3, u"備考", u""},
        {u"電圧[V]", true, 100, u"電圧", u"V"},     {u"", false, 100, u"", u""},
        {u"温度[°C]", false, 100, u"温度", u"°C"},  {u"A[B]C", false, 100, u"A", u"BC"},
        {u"A[B[C]", false, 100, u"A", u"B"},        {u"  圧力[kPa]  ", false, 100, u"圧力", u"kPa"},
        {u" 流量 ", false, 100, u" 流量 ", u""},    {u"温度[℃", false, 100, u"温度", u"℃"},
        {u"温度[℃]]", false, 100, u"温度", u"℃"},   {u"温度[]", false, 100, u"温度", u""},
        {u"日時[]", false, 100, u"日時", u""},
    };
    for (const auto& c : cases) {
        DataKind k;
        k.converted = c.converted;
        k.setTitle(QString::fromUtf16(c.title));
        const QString t = QString::fromUtf16(c.title);
        EXPECT_EQ(k.code(), c.code) << t.toStdString();
        EXPECT_EQ(k.name(), QString::fromUtf16(c.name)) << t.toStdString();
        EXPECT_EQ(k.unit(), QString::fromUtf16(c.unit)) << t.toStdString();
        // For code 100 the parsed name becomes the scaled name, with conversion left off.
        if (c.code == 100) {
            EXPECT_EQ(k.scalingValue->scaled.name, QString::fromUtf16(c.name));
            EXPECT_FALSE(k.scalingValue->enabled);
        }
    }
}

// A converted title gives code 100, which applies no scaling: 12.345 only rounds to two decimals,
// and the title is kept as read.
TEST_F(DataKindTest, ConvertedTitleNeedsNoConversionSwitch) {
    Series channel;
    channel.kind.converted = true;
    channel.kind.setTitle(QStringLiteral("圧力[kPa]"));
    channel.addOneData(12.345);
    // The values are already converted: kind 100 carries names only.
    EXPECT_DOUBLE_EQ(channel.convertedValue(1).toDouble(), 12.35);
    EXPECT_EQ(channel.kind.title(), u"圧力[kPa]");
}

}  // namespace
