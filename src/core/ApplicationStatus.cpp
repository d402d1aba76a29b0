/*
 * Shared application state and helpers. It holds the single ApplicationEvents object, read-only
 * queries that the real-time and progress code install, the application's name and version texts,
 * and the temperature and language settings. It also has unit conversions and status-code texts.
 * Each query returns 0 until its setter has been called, so its readers may run before that code
 * exists. Settings are read and written through Platform::settings() under the application name as
 * both app and section. resetState clears the connection variables back to none.
 */
#include "core/ApplicationStatus.h"

#include <QLocale>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace ApplicationStatus {

void resetConnectedDevice() {
    connectedDevice = ConnectedDeviceInfo{};
}

std::int32_t connectedComPort() {
    return connectedDevice.comPortNumber;
}

ApplicationEvents& events() {
    // Created on first call and never destroyed, so every caller, and every connection made at
    // start-up, shares one object for the whole process.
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

int realTimeStatus() {
    // Until a query is installed this returns 0, and so do the two below.
    return queries().realTimeStatus ? queries().realTimeStatus() : 0;
}

void setRealTimeStatusQuery(std::function<int()> query) {
    queries().realTimeStatus = std::move(query);
}

double realTimeCommOutDateTime() {
    return queries().realTimeCommOutDateTime ? queries().realTimeCommOutDateTime() : 0.0;
}

void setRealTimeCommOutDateTimeQuery(std::function<double()> query) {
    queries().realTimeCommOutDateTime = std::move(query);
}

double inputProgressRatio() {
    return queries().progressRatio ? queries().progressRatio() : 0.0;
}

void setProgressRatioQuery(std::function<double()> query) {
    queries().progressRatio = std::move(query);
}

QString appName() {
    return catalogue().appNameTarvikControl();
}
QString productName() {
    return catalogue().productNameTarvik();
}
QString companyName() {
    return catalogue().companyNameKtw();
}

QString releaseVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(TARVIK_VERSION_MAJOR)
        .arg(TARVIK_VERSION_MINOR)
        .arg(TARVIK_VERSION_PATCH);
}

QString licenceNotice() {
    return QStringLiteral(
        "Copyright (C) 2026 The Tarvik Control developers\n"
        "License GPL-3.0-or-later: GNU GPL version 3 or later "
        "<https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n");
}

QString appTitle() {
    return appName() + u' ' + releaseVersion();
}

int readTempMode() {
    const QString text =
        Platform::settings().value(appName(), appName(), QStringLiteral("TempMode"), QString());
    // The value is rounded to the nearest whole number, so "1.2" reads as 1. Anything that does
    // not round to 1 reads as 0, Celsius.
    const double v = std::nearbyint(NumberFormat::leadingNumber(text));
    return v == 1.0 ? 1 : 0;
}

bool saveTempMode(int mode) {
    return Platform::settings().setValue(appName(), appName(), QStringLiteral("TempMode"),
                                         QString::number(mode));
}

int readLanguageChoice() {
    const QString text =
        Platform::settings().value(appName(), appName(), QStringLiteral("Language"), QString());
    const double v = std::nearbyint(NumberFormat::leadingNumber(text));
    // Only 1 or 2 is kept; any other number reads as 0, which interfaceLanguage takes to mean
    // following the system.
    return v == 1.0 || v == 2.0 ? static_cast<int>(v) : 0;
}

bool saveLanguageChoice(int choice) {
    return Platform::settings().setValue(appName(), appName(), QStringLiteral("Language"),
                                         QString::number(choice));
}

Language interfaceLanguage() {
    switch (readLanguageChoice()) {
        case 1:
            return Language::Japanese;
        case 2:
            return Language::English;
        default: {
            // Only the system's first UI language is looked at: one starting with "ja" gives
            // Japanese, and anything else or an empty list gives English.
            const QStringList languages = QLocale::system().uiLanguages();
            const QString first = languages.isEmpty() ? QString() : languages.first();
            return first.startsWith(QLatin1String("ja")) ? Language::Japanese : Language::English;
        }
    }
}

double celsiusToFahrenheit(double c) {
    // For example, 100 °C gives 100 × 1.8 + 32 = 212.
    return c * 1.8 + 32;
}

double fahrenheitToCelsius(double f) {
    // For example, 212 °F gives 180 × 5/9 = 100.
    return (f - 32) * 0.5555555555555556;
}

void waitMilliseconds(int ms) {
    Platform::waitProcessingEvents(ms);
}

QString statusCodeText(std::optional<int> code) {
    const Catalogue& l = catalogue();
    // An unset code gives the catalogue's empty text, while a code outside 0–18 gives an empty
    // string.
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

void resetState() {
    loggerConnected = 0;
    // Forgets the connected device and zeroes the port and round counters along with the connected
    // flag.
    resetConnectedDevice();
    portNumber = 0;
    connectRounds = 0;
}

}  // namespace ApplicationStatus
