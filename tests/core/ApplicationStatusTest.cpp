/*
 * Checks the application-status helpers: TempMode read and saved through the fixture's INI-backed
 * settings store, the version and licence texts, the temperature formulas, the status-code texts,
 * the event-pumping wait driven by the fake clock, and clearing the connected-device record. Only
 * the pure conversions and texts run as plain TEST cases without the fixture.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "core/ApplicationStatus.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "support/TestPlatform.h"

using namespace ApplicationStatus;

namespace {

class ApplicationStatusTest : public PlatformTest {};

TEST_F(ApplicationStatusTest, ReadTempModeAcceptsOnlyZeroAndOne) {
    EXPECT_EQ(readTempMode(), 0) << "missing key";
    // The cases pin how stored text becomes a mode: a leading space and text after a number are
    // tolerated, a fraction acts as rounded (0.6 gives 1, 1.6 gives 2 and so 0), and anything
    // else, empty text included, reads as 0.
    const struct {
        const char16_t* stored;
        int expected;
    } cases[] = {{u"abc", 0}, {u"2", 0}, {u"-1", 0},  {u"1.6", 0},  {u"1", 1},
                 {u" 1", 1},  {u"0", 0}, {u"0.6", 1}, {u"1abc", 1}, {u"", 0}};
    for (const auto& c : cases) {
        Platform::settings().setValue(u"Tarvik Control"_qs, u"Tarvik Control"_qs, u"TempMode"_qs,
                                      QString::fromUtf16(c.stored));
        EXPECT_EQ(readTempMode(), c.expected) << QString::fromUtf16(c.stored).toStdString();
    }
}

// The raw value read back proves the mode is stored as decimal text; saving 0 after 1 proves the
// value is overwritten.
TEST_F(ApplicationStatusTest, SaveTempModeWritesDecimalTextThroughARealIniFile) {
    saveTempMode(1);
    EXPECT_EQ(
        Platform::settings().value(u"Tarvik Control"_qs, u"Tarvik Control"_qs, u"TempMode"_qs),
        u"1");
    EXPECT_EQ(readTempMode(), 1);
    saveTempMode(0);
    EXPECT_EQ(readTempMode(), 0);
}

// The title bar, the version window, --version and the package name one
// version in one spelling: "0.4" read as "0.40" once passed for another.
TEST_F(ApplicationStatusTest, OneVersionInOneSpellingEverywhere) {
    const QString version = u"%1.%2.%3"_qs.arg(TARVIK_VERSION_MAJOR)
                                .arg(TARVIK_VERSION_MINOR)
                                .arg(TARVIK_VERSION_PATCH);
    EXPECT_EQ(releaseVersion(), version);
    EXPECT_EQ(appTitle(), u"Tarvik Control "_qs + version);
    EXPECT_TRUE(licenceNotice().contains(u"GPL-3.0-or-later"));
}

TEST(TemperatureConversion, ExactFormulas) {
    EXPECT_DOUBLE_EQ(celsiusToFahrenheit(-40), -40);
    EXPECT_DOUBLE_EQ(celsiusToFahrenheit(35), 95);
    EXPECT_NEAR(fahrenheitToCelsius(212), 100, 1e-12);
    EXPECT_NEAR(fahrenheitToCelsius(59), 15, 1e-12);
    // The factor is the double nearest 5/9, not a division by 9.
    EXPECT_EQ(fahrenheitToCelsius(41), 9 * 0.5555555555555556);
}

TEST(StatusCodes, texts) {
    EXPECT_EQ(statusCodeText(std::nullopt), u"未設定");
    EXPECT_EQ(statusCodeText(19), u"");
    EXPECT_EQ(statusCodeText(-1), u"");
    EXPECT_EQ(statusCodeText(0), u"秒");
    EXPECT_EQ(statusCodeText(2), u"ＯＮ");
    EXPECT_EQ(statusCodeText(12), u"電池異常により記録終了");
    EXPECT_EQ(statusCodeText(18), u"ms");
}

TEST_F(ApplicationStatusTest, WaitZeroProcessesEventsOnce) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    clock.step = 0;  // the clock never moves: the wait must still return
    waitMilliseconds(0);
    EXPECT_TRUE(ran);
    // A negative wait must also return rather than spin on the stopped clock.
    waitMilliseconds(-5);
}

// The clock starts 16 ticks below the 32-bit wrap and moves one tick per step, so a 40 ms wait has
// to end about 24 ticks past zero.
TEST_F(ApplicationStatusTest, WaitAcrossTheTickCounterWrap) {
    clock.tick = 0xFFFFFFF0u;
    clock.step = 1;
    waitMilliseconds(40);
    // Ended after about 40 ticks, neither at once nor after 2^32.
    const std::uint32_t advanced = clock.tick - 0xFFFFFFF0u;
    EXPECT_GE(advanced, 40u);
    EXPECT_LT(advanced, 100u);
}

TEST_F(ApplicationStatusTest, ConnectedDeviceResets) {
    connectedDevice.serialNumber = u"KTW0001"_qs;
    connectedDevice.comPortNumber = 4;
    EXPECT_EQ(connectedComPort(), 4);
    // After a reset connectedComPort reports 0, as for no device.
    resetConnectedDevice();
    EXPECT_TRUE(connectedDevice.serialNumber.isEmpty());
    EXPECT_EQ(connectedComPort(), 0);
}

}  // namespace
