/*
 * Tests ChannelScaling, which maps values linearly from a measured range onto a scaled range and
 * stores both ranges in the fixture's settings store. The conversion tests build mappings with
 * setData and check in-range, out-of-range, missing, infinite, overflowing and non-numeric input.
 * The fixture tests write with writeSettings, inspect the stored texts, and read them back with
 * readSettings into fresh or preset objects. The tests expect slope and offset to be fixed by
 * setData, readSettings or deepCopy, not by later edits to the range fields.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <limits>

#include "scaling/ChannelScaling.h"
#include "support/TestPlatform.h"

namespace {

// Every test in this fixture reads and writes the settings of app under section base;
// writeSettings adds the suffixes _M and _S for the measured and scaled ranges.
class ChannelScalingTest : public PlatformTest {
  protected:
    const QString app = QStringLiteral("Tarvik Control");
    const QString base = QStringLiteral("Japanese VoltageVolt_015");
};

// Builds one end of a mapping; name and unit stay empty unless they are given, which the deep-copy
// test relies on.
ScalingRange side(double top, double bottom, const QString& name = QString(),
                  const QString& unit = QString()) {
    ScalingRange s;
    s.name = name;
    s.unit = unit;
    s.top = top;
    s.bottom = bottom;
    return s;
}

// The measured top and bottom come first, then the scaled ones; setData is what derives slope and
// offset from them.
ChannelScaling mapping(double mTop, double mBottom, double sTop, double sBottom, bool enabled) {
    ChannelScaling v;
    v.setData(side(mTop, mBottom), side(sTop, sBottom), enabled);
    return v;
}

// For 10 … −10 onto 100 … 0 the slope is 100 / 20 = 5 and the offset is 50, so 0 gives 50 and 12
// gives 5 × 12 + 50 = 110. Results beyond ±100000 are expected as the limit values shown, both
// signs of 1e308 are expected to give 100000, and an empty measured range passes values through.
TEST(ScalingConversion, convertOneValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        ChannelScaling mapping;
        double in;
        double out;
    } cases[] = {
        {mapping(10, -10, 100, 0, true), 0, 50},
        {mapping(10, -10, 100, 0, true), 10, 100},
        {mapping(10, -10, 100, 0, true), -10, 0},
        {mapping(10, -10, 100, 0, true), 12, 110},
        {mapping(10, -10, 100, 0, false), 12, 12},            // not enabled
        {mapping(10, -10, 10, -10, true), 7.5, 7.5},          // identity
        {mapping(10, -10, 1000000, 0, true), 10, 100000},     // upper limit
        {mapping(10, -10, 0, -1000000, true), -10, -100000},  // lower limit
        {mapping(5, 5, 100, 0, true), 3, 3},                  // empty measured range
        {mapping(10, -10, 100, 0, true), nan, nan},           // a missing point stays missing
        {mapping(10, -10, 100, 0, true), inf, inf},           // infinities stay infinite
        {mapping(10, -10, 0, 100, true), inf, -inf},          // turned round
        {mapping(10, -10, 100, 0, true), -inf, -inf},
        {mapping(10, -10, 100, 0, true), 1e308, 100000},  // overflow
        {mapping(10, -10, 100, 0, true), -1e308, 100000},
        {mapping(10, 0, 1, 0, true), 2.5, 0.25},
    };
    for (const auto& c : cases) {
        const double r = c.mapping.convertOneValue(c.in);
        // NaN never compares equal to itself, so a missing point is checked with isnan on both
        // sides, while infinities compare directly.
        if (std::isnan(c.out) || std::isinf(c.out))
            EXPECT_TRUE(r == c.out || (std::isnan(r) && std::isnan(c.out))) << c.in << " → " << r;
        else
            EXPECT_DOUBLE_EQ(r, c.out) << c.in;
    }
    // A value that is no number fails the same way; inactive leaves it alone.
    const ChannelScaling active = mapping(10, -10, 100, 0, true);
    // Text that is no number is expected to give the same 100000 as an overflowing value, while
    // CellValue(10) converts like the double 10.
    EXPECT_EQ(active.convertOneValue(CellValue(QStringLiteral("x"))).toDouble(), 100000);
    EXPECT_EQ(active.convertOneValue(CellValue(10)).toDouble(), 100);
    EXPECT_EQ(mapping(10, -10, 100, 0, false).convertOneValue(CellValue(QStringLiteral("x"))),
              CellValue(QStringLiteral("x")));
}

// Editing scaled.top after setData changes valueMax but not the conversion. deepCopy derives slope
// and offset anew, so the copy has slope 200 / 20 = 10 and offset 100, and maps 10 to 200.
TEST(ScalingConversion, SlopeAndOffsetFollowOnlySetData) {
    ChannelScaling v = mapping(10, -10, 100, 0, true);
    EXPECT_DOUBLE_EQ(v.slope(), 5);
    EXPECT_DOUBLE_EQ(v.offset(), 50);
    v.scaled.top = 200;
    EXPECT_DOUBLE_EQ(v.convertOneValue(10), 100);
    EXPECT_EQ(v.valueMax(), 200);
    EXPECT_EQ(v.valueMin(), 0);

    const ChannelScaling copy = v.deepCopy();
    EXPECT_DOUBLE_EQ(copy.convertOneValue(10), 200);
    EXPECT_TRUE(copy.enabled);
    // The copy keeps its own strings, so renaming the original leaves the copy's name empty.
    v.scaled.name = QStringLiteral("changed");
    EXPECT_TRUE(copy.scaled.name.isEmpty());
}

// Enabled is stored under section base as True or False, and the ranges under base_M and base_S;
// names keep their full Unicode text and numbers are stored as plain decimal text.
TEST_F(ChannelScalingTest, SaveAndOpenRoundTripThroughTheSettingsFile) {
    ChannelScaling saved;
    saved.setData(side(0.5, -10, QStringLiteral("電圧"), QStringLiteral("V")),
                  side(1234567.25, 1e-7, QStringLiteral("圧力 (abs)"), QStringLiteral("kPa")),
                  true);
    saved.writeSettings(base);

    EXPECT_EQ(settings->value(app, base, QStringLiteral("Enabled")), u"True");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Top")), u"0.5");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Bottom")), u"-10");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Name")), u"電圧");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_S"), QStringLiteral("Top")),
              u"1234567.25");
    EXPECT_EQ(settings->value(app, base + QStringLiteral("_S"), QStringLiteral("Unit")), u"kPa");
    EXPECT_TRUE(QFile::exists(settings->fileFor(app)));

    ChannelScaling loaded;
    loaded.readSettings(base);
    EXPECT_TRUE(loaded.enabled);
    EXPECT_EQ(loaded.measurements.name, u"電圧");
    EXPECT_EQ(loaded.measurements.unit, u"V");
    EXPECT_EQ(loaded.measurements.top, 0.5);
    EXPECT_EQ(loaded.measurements.bottom, -10);
    EXPECT_EQ(loaded.scaled.name, u"圧力 (abs)");
    EXPECT_EQ(loaded.scaled.top, 1234567.25);
    EXPECT_EQ(loaded.scaled.bottom, 1e-7);
    // The loaded slope and conversion match the saved object because readSettings derives them
    // from the same stored ends.
    EXPECT_DOUBLE_EQ(loaded.slope(), saved.slope());
    EXPECT_DOUBLE_EQ(loaded.convertOneValue(0.5), saved.convertOneValue(0.5));

    saved.enabled = false;
    saved.writeSettings(base);
    EXPECT_EQ(settings->value(app, base, QStringLiteral("Enabled")), u"False");
    loaded.readSettings(base);
    EXPECT_FALSE(loaded.enabled);
}

// Each end is written as the shortest decimal text that reads back to the same double. So 0.1 +
// 0.2 needs seventeen significant digits, while 100000 is written without an exponent and still
// reads back exactly.
TEST_F(ChannelScalingTest, RangeEndsAreStoredAsShortestDecimalText) {
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {{10, u"10"},        {-10, u"-10"},         {0.5, u"0.5"},
                 {0, u"0"},          {-273.15, u"-273.15"}, {0.1 + 0.2, u"0.30000000000000004"},
                 {100000, u"100000"}};
    for (const auto& c : cases) {
        ChannelScaling v;
        v.setData(side(c.value, 0), side(0, c.value), false);
        v.writeSettings(base);
        EXPECT_EQ(settings->value(app, base + QStringLiteral("_M"), QStringLiteral("Top")),
                  QString::fromUtf16(c.text));
        EXPECT_EQ(settings->value(app, base + QStringLiteral("_S"), QStringLiteral("Bottom")),
                  QString::fromUtf16(c.text));
        ChannelScaling loaded;
        loaded.readSettings(base);
        EXPECT_EQ(loaded.measurements.top, c.value);
        EXPECT_EQ(loaded.scaled.bottom, c.value);
    }
}

// Enabled is read case-insensitively with spaces trimmed. Numeric text counts as true unless it is
// zero, and other words or an empty value count as false. Each object starts with the opposite
// value, so a read that changed nothing would fail.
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
        v.enabled = !c.enabled;
        v.readSettings(base);
        EXPECT_EQ(v.enabled, c.enabled) << QString::fromUtf16(c.stored).toStdString();
    }

    // A range end takes the number at the start of the text, after leading spaces, and text with
    // no number reads as 0.
    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Top"),
                       QStringLiteral(" 12.5kPa"));
    settings->setValue(app, base + QStringLiteral("_S"), QStringLiteral("Bottom"),
                       QStringLiteral("abc"));
    ChannelScaling v;
    v.readSettings(base);
    EXPECT_EQ(v.scaled.top, 12.5);
    EXPECT_EQ(v.scaled.bottom, 0);
}

// Only the measured top is stored, so every other field, enabled included, keeps what setData gave
// it.
TEST_F(ChannelScalingTest, KeysNotStoredKeepTheCurrentValues) {
    settings->setValue(app, base + QStringLiteral("_M"), QStringLiteral("Top"),
                       QStringLiteral("5"));
    ChannelScaling v;
    v.setData(side(10, -10, QStringLiteral("電圧"), QStringLiteral("V")),
              side(100, 0, QStringLiteral("P"), QStringLiteral("kPa")), true);
    v.readSettings(base);
    EXPECT_TRUE(v.enabled);
    EXPECT_EQ(v.measurements.top, 5);
    EXPECT_EQ(v.measurements.bottom, -10);
    EXPECT_EQ(v.measurements.name, u"電圧");
    EXPECT_EQ(v.scaled.unit, u"kPa");
    // Slope and offset follow what was loaded: 5 … −10 onto 100 … 0.
    EXPECT_DOUBLE_EQ(v.convertOneValue(5), 100);
    // The derived slope of 100 / 15 is not exact in binary, so the result at −10 may miss 0 by
    // rounding.
    EXPECT_NEAR(v.convertOneValue(-10), 0, 1e-9);
}

}  // namespace
