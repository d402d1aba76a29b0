#include "core/ApplicationStatus.h"

#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace ApplicationStatus {

void ResetConnectedDevice() {
    ConnectedDevice = ConnectedDeviceInfo{};
}

std::int32_t ConnectedComPort() {
    return ConnectedDevice.ComPortNumber;
}

ApplicationEvents& Events() {
    static ApplicationEvents* events = new ApplicationEvents;
    return *events;
}

namespace {

struct Queries {
    std::function<int()> realTimeStatus;
    std::function<double()> realTimeCommOutDateTime;
    std::function<double()> progressRatio;
};

Queries& queries() {
    static Queries q;
    return q;
}

}  // namespace

int RealTimeStatus() {
    return queries().realTimeStatus ? queries().realTimeStatus() : 0;
}

void SetRealTimeStatusQuery(std::function<int()> query) {
    queries().realTimeStatus = std::move(query);
}

double RealTimeCommOutDateTime() {
    return queries().realTimeCommOutDateTime ? queries().realTimeCommOutDateTime() : 0.0;
}

void SetRealTimeCommOutDateTimeQuery(std::function<double()> query) {
    queries().realTimeCommOutDateTime = std::move(query);
}

double Input_ProgressRatio() {
    return queries().progressRatio ? queries().progressRatio() : 0.0;
}

void SetProgressRatioQuery(std::function<double()> query) {
    queries().progressRatio = std::move(query);
}

QString AppName() {
    return Langage().AppName_TarvikControl();
}
QString ProductName() {
    return Langage().ProductName_Tarvik();
}
QString CompanyName() {
    return Langage().CompanyName_KTW();
}

QString AppVersionText(int major, int minor, int revision) {
    return QStringLiteral("v %1.%2%3").arg(major).arg(minor).arg(revision);
}

QString AppVersionText() {
    return AppVersionText(TARVIK_VERSION_MAJOR, TARVIK_VERSION_MINOR, TARVIK_VERSION_PATCH);
}

QString AppTitle() {
    return AppName() + u' ' + AppVersionText();
}

int ReadTempMode() {
    const QString text =
        Platform::settings().value(AppName(), AppName(), QStringLiteral("TempMode"), QString());
    const double v = std::nearbyint(NumberFormat::LeadingNumber(text));
    return v == 1.0 ? 1 : 0;
}

bool SaveTempMode(int mode) {
    return Platform::settings().setValue(AppName(), AppName(), QStringLiteral("TempMode"),
                                         QString::number(mode));
}

double CelsiusToFahrenheit(double c) {
    return c * 1.8 + 32;
}

double FahrenheitToCelsius(double f) {
    return (f - 32) * 0.5555555555555556;
}

void WaitMilliseconds(int ms) {
    Platform::waitProcessingEvents(ms);
}

QString StatusCodeText(std::optional<int> code) {
    const Catalogue& l = Langage();
    if (!code) return l.Lang_Empty_();
    switch (*code) {
        case 0:
            return l.Lang_SECOND();
        case 1:
            return l.Lang_MINUTE();
        case 2:
            return l.Lang_ON();
        case 3:
            return l.Lang_OFF();
        case 4:
            return l.Lang_REC_STOP();
        case 5:
            return l.Lang_RECODING();
        case 6:
            return l.Lang_TEMP_STOP();
        case 7:
            return l.Lang_NO_RESERVING();
        case 8:
            return l.Lang_RESERVING();
        case 9:
            return l.Lang_NORMALITY();
        case 10:
            return l.Lang_VOLTAGE_DECREASE();
        case 11:
            return l.Lang_ABNORMALITY_NONE();
        case 12:
            return l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE();
        case 13:
            return l.Lang_ONE_TIME();
        case 14:
            return l.Lang_LOOP();
        case 15:
            return l.Lang_UNDOWNLOAD();
        case 16:
            return l.Lang_DOWNLOADED();
        case 17:
            return l.Lang_POINT();
        case 18:
            return l.Lang_ms();
        default:
            return QString();
    }
}

void ResetState() {
    LoggerConnected = 0;
    ResetConnectedDevice();
    PortNumber = 0;
    ConnectRounds = 0;
}

}  // namespace ApplicationStatus
