#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <limits>

#include "scaling/ChannelScaling.h"
#include "support/TestPlatform.h"

namespace {

class ChannelScalingTest : public PlatformTest {
  protected:
    const QString app = QStringLiteral("Tarvik Control");
    const QString base = QStringLiteral("Japanese VoltageVolt_015");
};

ScalingRange Side(double top, double bottom, const QString& name = QString(),
                  const QString& unit = QString()) {
    ScalingRange s;
    s.Name = name;
    s.Unit = unit;
    s.Top = top;
    s.Bottom = bottom;
    return s;
}

ChannelScaling Mapping(double mTop, double mBottom, double sTop, double sBottom, bool enabled) {
    ChannelScaling v;
    v.SetData(Side(mTop, mBottom), Side(sTop, sBottom), enabled);
    return v;
}

TEST(ScalingConversion, ConvertOneValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        ChannelScaling mapping;
        double in;
        double out;
    } cases[] = {
        {Mapping(10, -10, 100, 0, true), 0, 50},
        {Mapping(10, -10, 100, 0, true), 10, 100},
        {Mapping(10, -10, 100, 0, true), -10, 0},
        {Mapping(10, -10, 100, 0, true), 12, 110},
        {Mapping(10, -10, 100, 0, false), 12, 12},            // not enabled
        {Mapping(10, -10, 10, -10, true), 7.5, 7.5},          // identity
        {Mapping(10, -10, 1000000, 0, true), 10, 100000},     // upper limit
        {Mapping(10, -10, 0, -1000000, true), -10, -100000},  // lower limit
        {Mapping(5, 5, 100, 0, true), 3, 3},                  // empty measured range
        {Mapping(10, -10, 100, 0, true), nan, 100000},        // not a number
        {Mapping(10, -10, 100, 0, true), 1e308, 100000},      // overflow
        {Mapping(10, -10, 100, 0, true), -1e308, 100000},
        {Mapping(10, 0, 1, 0, true), 2.5, 0.25},
    };
    for (const auto& c : cases) {
        const double r = c.mapping.ConvertOneValue(c.in);
        EXPECT_DOUBLE_EQ(r, c.out) << c.in;
    }
    // A value that is no number fails the same way; inactive leaves it alone.
    const ChannelScaling active = Mapping(10, -10, 100, 0, true);
    EXPECT_EQ(active.ConvertOneValue(CellValue(QStringLiteral("x"))).toDouble(), 100000);
    EXPECT_EQ(active.ConvertOneValue(CellValue(10)).toDouble(), 100);
    EXPECT_EQ(Mapping(10, -10, 100, 0, false).ConvertOneValue(CellValue(QStringLiteral("x"))),
              CellValue(QStringLiteral("x")));
}

TEST(ScalingConversion, SlopeAndOffsetFollowOnlySetData) {
    ChannelScaling v = Mapping(10, -10, 100, 0, true);
    EXPECT_DOUBLE_EQ(v.Slope(), 5);
    EXPECT_DOUBLE_EQ(v.Offset(), 50);
    v.SCALING.Top = 200;
    EXPECT_DOUBLE_EQ(v.ConvertOneValue(10), 100);
    EXPECT_EQ(v.ValueMax(), 200);
    EXPECT_EQ(v.ValueMin(), 0);

    const ChannelScaling copy = v.GetDeepCopy();
    EXPECT_DOUBLE_EQ(copy.ConvertOneValue(10), 200);
    EXPECT_TRUE(copy.Enabled);
    v.SCALING.Name = QStringLiteral("changed");
    EXPECT_TRUE(copy.SCALING.Name.isEmpty());
}

TEST_F(ChannelScalingTest, SaveAndOpenRoundTripThroughTheSettingsFile) {
    ChannelScaling saved;
    saved.SetData(Side(0.5, -10, QStringLiteral("電圧"), QStringLiteral("V")),
                  Side(1234567.25, 1e-7, QStringLiteral("圧力 (abs)"), QStringLiteral("kPa")),
                  true);
    saved.Save_(base);

    EXPECT_EQ(settings->value(app, base, QStringLiteral("Enabled")), u"True");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Top")), u"0.5");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Bottom")), u"-10");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Name")), u"電圧");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_S"), QStringLiteral("Top")),
              u"1234567.25");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_S"), QStringLiteral("Unit")), u"kPa");
    EXPECT_TRUE(QFile::exists(settings->fileFor(app)));

    ChannelScaling loaded;
    loaded.Open_(base);
    EXPECT_TRUE(loaded.Enabled);
    EXPECT_EQ(loaded.Measurements.Name, u"電圧");
    EXPECT_EQ(loaded.Measurements.Unit, u"V");
    EXPECT_EQ(loaded.Measurements.Top, 0.5);
    EXPECT_EQ(loaded.Measurements.Bottom, -10);
    EXPECT_EQ(loaded.SCALING.Name, u"圧力 (abs)");
    EXPECT_EQ(loaded.SCALING.Top, 1234567.25);
    EXPECT_EQ(loaded.SCALING.Bottom, 1e-7);
    EXPECT_DOUBLE_EQ(loaded.Slope(), saved.Slope());
    EXPECT_DOUBLE_EQ(loaded.ConvertOneValue(0.5), saved.ConvertOneValue(0.5));

    saved.Enabled = false;
    saved.Save_(base);
    EXPECT_EQ(settings->value(app, base, QStringLiteral("Enabled")), u"False");
    loaded.Open_(base);
    EXPECT_FALSE(loaded.Enabled);
}

TEST_F(ChannelScalingTest, RangeEndsAreStoredAsShortestDecimalText) {
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {{10, u"10"},        {-10, u"-10"},         {0.5, u"0.5"},
                 {0, u"0"},          {-273.15, u"-273.15"}, {0.1 + 0.2, u"0.30000000000000004"},
                 {100000, u"100000"}};
    for (const auto& c : cases) {
        ChannelScaling v;
        v.SetData(Side(c.value, 0), Side(0, c.value), false);
        v.Save_(base);
        EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Top")),
                  QString::fromUtf16(c.text));
        EXPECT_EQ(settings->value(app, base + QStringLiteral("_S"), QStringLiteral("Bottom")),
                  QString::fromUtf16(c.text));
        ChannelScaling loaded;
        loaded.Open_(base);
        EXPECT_EQ(loaded.Measurements.Top, c.value);
        EXPECT_EQ(loaded.SCALING.Bottom, c.value);
    }
}

TEST_F(ChannelScalingTest, OpenReadsStoredTextsLeniently) {
    const struct {
        const char16_t* stored;
        bool enabled;
    } cases[] = {
        {u"True", true},   {u" true ", true}, {u"TRUE", true}, {u"False", false},
        {u"fAlSe", false}, {u"1", true},      {u"-1", true},   {u"0", false},
        {u"0.0", false},   {u"2.5", true},    {u"yes", false}, {u"", false},
    };
    for (const auto& c : cases) {
        settings->setValue(app, base, QStringLiteral("Enabled"), QString::fromUtf16(c.stored));
        ChannelScaling v;
        v.Enabled = !c.enabled;
        v.Open_(base);
        EXPECT_EQ(v.Enabled, c.enabled) << QString::fromUtf16(c.stored).toStdString();
    }

    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Top"),
                       QStringLiteral(" 12.5kPa"));
    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Bottom"),
                       QStringLiteral("abc"));
    ChannelScaling v;
    v.Open_(base);
    EXPECT_EQ(v.SCALING.Top, 12.5);
    EXPECT_EQ(v.SCALING.Bottom, 0);
}

TEST_F(ChannelScalingTest, KeysNotStoredKeepTheCurrentValues) {
    settings->setValue(app, base + QStringLiteral("_M"), QStringLiteral("Top"),
                       QStringLiteral("5"));
    ChannelScaling v;
    v.SetData(Side(10, -10, QStringLiteral("電圧"), QStringLiteral("V")),
              Side(100, 0, QStringLiteral("P"), QStringLiteral("kPa")), true);
    v.Open_(base);
    EXPECT_TRUE(v.Enabled);
    EXPECT_EQ(v.Measurements.Top, 5);
    EXPECT_EQ(v.Measurements.Bottom, -10);
    EXPECT_EQ(v.Measurements.Name, u"電圧");
    EXPECT_EQ(v.SCALING.Unit, u"kPa");
    // Slope and offset follow what was loaded: 5 … −10 onto 100 … 0.
    EXPECT_DOUBLE_EQ(v.ConvertOneValue(5), 100);
    EXPECT_NEAR(v.ConvertOneValue(-10), 0, 1e-9);
}

}  // namespace
