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
    EXPECT_EQ(ReadTempMode(), 0) << "missing key";
    const struct {
        const char16_t* stored;
        int expected;
    } cases[] = {{u"abc", 0}, {u"2", 0}, {u"-1", 0},  {u"1.6", 0},  {u"1", 1},
                 {u" 1", 1},  {u"0", 0}, {u"0.6", 1}, {u"1abc", 1}, {u"", 0}};
    for (const auto& c : cases) {
        Platform::settings().setValue(u"Tarvik Control"_qs, u"Tarvik Control"_qs, u"TempMode"_qs,
                                      QString::fromUtf16(c.stored));
        EXPECT_EQ(ReadTempMode(), c.expected) << QString::fromUtf16(c.stored).toStdString();
    }
}

TEST_F(ApplicationStatusTest, SaveTempModeWritesDecimalTextThroughARealIniFile) {
    SaveTempMode(1);
    EXPECT_EQ(
        Platform::settings().value(u"Tarvik Control"_qs, u"Tarvik Control"_qs, u"TempMode"_qs),
        u"1");
    EXPECT_EQ(ReadTempMode(), 1);
    SaveTempMode(0);
    EXPECT_EQ(ReadTempMode(), 0);
}

TEST_F(ApplicationStatusTest, VersionAndTitleTexts) {
    EXPECT_EQ(AppVersionText(1, 10, 3), u"v 1.103");
    EXPECT_EQ(AppVersionText(0, 2, 2), u"v 0.22");
    EXPECT_EQ(AppTitle(), AppName() + u' ' + AppVersionText());
    EXPECT_TRUE(AppTitle().startsWith(u"Tarvik Control v "));
}

TEST(TemperatureConversion, ExactFormulas) {
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(-40), -40);
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(35), 95);
    EXPECT_NEAR(FahrenheitToCelsius(212), 100, 1e-12);
    EXPECT_NEAR(FahrenheitToCelsius(59), 15, 1e-12);
    // The factor is the double nearest 5/9, not a division by 9.
    EXPECT_EQ(FahrenheitToCelsius(41), 9 * 0.5555555555555556);
}

TEST(StatusCodes, Texts) {
    EXPECT_EQ(StatusCodeText(std::nullopt), u"未設定");
    EXPECT_EQ(StatusCodeText(19), u"");
    EXPECT_EQ(StatusCodeText(-1), u"");
    EXPECT_EQ(StatusCodeText(0), u"秒");
    EXPECT_EQ(StatusCodeText(2), u"ＯＮ");
    EXPECT_EQ(StatusCodeText(12), u"電池異常により記録終了");
    EXPECT_EQ(StatusCodeText(18), u"ms");
}

TEST_F(ApplicationStatusTest, WaitZeroProcessesEventsOnce) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    clock.step = 0;  // the clock never moves: the wait must still return
    WaitMilliseconds(0);
    EXPECT_TRUE(ran);
    WaitMilliseconds(-5);
}

TEST_F(ApplicationStatusTest, WaitAcrossTheTickCounterWrap) {
    clock.tick = 0xFFFFFFF0u;
    clock.step = 1;
    WaitMilliseconds(40);
    // Ended after about 40 ticks, neither at once nor after 2^32.
    const std::uint32_t advanced = clock.tick - 0xFFFFFFF0u;
    EXPECT_GE(advanced, 40u);
    EXPECT_LT(advanced, 100u);
}

TEST_F(ApplicationStatusTest, ConnectedDeviceResets) {
    ConnectedDevice.SerialNumber = u"KTW0001"_qs;
    ConnectedDevice.ComPortNumber = 4;
    EXPECT_EQ(ConnectedComPort(), 4);
    ResetConnectedDevice();
    EXPECT_TRUE(ConnectedDevice.SerialNumber.isEmpty());
    EXPECT_EQ(ConnectedComPort(), 0);
}

}  // namespace
