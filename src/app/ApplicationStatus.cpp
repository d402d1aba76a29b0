/*
 * Keeps the logger status records and the hook table in function-local statics that live for the
 * whole run, and hands status records in and out only as deep copies. Lower layers reach windows
 * only through the hooks in Hooks(), and each wrapper does nothing, or returns 0, when its hook is
 * unset. The file also holds the identity and version texts, the temperature-unit setting, the
 * status-code and interval-list texts, a tick-based wait, and ResetState, which puts the
 * connection variables and status copies back to their start-up values.
 */
#include "app/ApplicationStatus.h"

#include <QCoreApplication>
#include <cmath>

#include "app/NumberFormat.h"
#include "catalogue/Class_LangageJapanese.h"
#include "link/Class_HardStatus.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "platform/TickClock.h"

namespace ApplicationStatus {

// Assigning a value-initialised struct empties the serial number, which is what marks "no device".
void ResetConnectedDevice() { ConnectedDevice = ConnectedDeviceInfo{}; }

std::int32_t ConnectedComPort() { return ConnectedDevice.ComPortNumber; }

namespace {

// Each record except the working one is optional, so a getter can tell "never set" from "set to an
// empty record"; only ModelStatus passes that difference on to its caller.
struct StatusCopies {
    std::optional<Class_HardStatus> current;
    std::optional<Class_HardStatus> pending;
    Class_HardStatus working;
    std::optional<Class_HardStatus> model;
};

StatusCopies& Statuses() {
    static StatusCopies copies;
    return copies;
}

}  // namespace

Class_HardStatus GetCurrentStatus() {
    const auto& current = Statuses().current;
    // Before any SetCurrentStatus this returns a new default record, not an empty optional.
    return current ? current->GetDeepCopy() : Class_HardStatus();
}

void SetCurrentStatus(const Class_HardStatus& status) {
    Statuses().current = status.GetDeepCopy();
    // The copy is stored before the hook runs, so a redraw that calls GetCurrentStatus already
    // sees the new record.
    if (Hooks().UpdateTarvikInfomation) Hooks().UpdateTarvikInfomation();
}

Class_HardStatus GetPendingStatus() {
    const auto& pending = Statuses().pending;
    return pending ? pending->GetDeepCopy() : Class_HardStatus();
}

void SetPendingStatus(const Class_HardStatus& status) {
    Statuses().pending = status.GetDeepCopy();
}

// Unlike the other records this one is handed out by reference, so the decoders write into it
// directly.
Class_HardStatus& WorkingStatus() { return Statuses().working; }

void NewWorkingStatus() { Statuses().working = Class_HardStatus(); }

std::optional<Class_HardStatus> ModelStatus() {
    const auto& model = Statuses().model;
    if (!model) return std::nullopt;
    return model->GetDeepCopy();
}

void SetModelStatus(const Class_HardStatus& status) { Statuses().model = status.GetDeepCopy(); }

HookSet& Hooks() {
    static HookSet hooks;
    return hooks;
}

int RealTimeStatus() { return Hooks().RealTimeStatus ? Hooks().RealTimeStatus() : 0; }

void SetPanelEnabled(bool enabled) {
    if (Hooks().SetPanelEnabled) Hooks().SetPanelEnabled(enabled);
}

QString AppName() { return Langage().AppName_TarvikControl(); }
QString ProductName() { return Langage().ProductName_Tarvik(); }
QString CompanyName() { return Langage().CompanyName_KTW(); }

QString AppVersionText(int major, int minor, int revision) {
    // Minor and revision are joined with no separator: (1, 2, 3) gives "v 1.23".
    return QStringLiteral("v %1.%2%3").arg(major).arg(minor).arg(revision);
}

QString AppVersionText() {
    return AppVersionText(TARVIK_VERSION_MAJOR, TARVIK_VERSION_MINOR, TARVIK_VERSION_PATCH);
}

QString AppTitle() { return AppName() + u' ' + AppVersionText(); }

int ReadTempMode() {
    const QString text =
        Platform::settings().value(AppName(), AppName(), QStringLiteral("TempMode"), QString());
    // The stored text is read as a leading number and rounded; only a value that rounds to exactly
    // 1 selects 1, and anything else, including a missing entry, gives 0.
    const double v = std::nearbyint(NumberFormat::LeadingNumber(text));
    return v == 1.0 ? 1 : 0;
}

void SaveTempMode(int mode) {
    Platform::settings().setValue(AppName(), AppName(), QStringLiteral("TempMode"),
                                  QString::number(mode));
}

double CelsiusToFahrenheit(double c) { return c * 1.8 + 32; }

// The factor is 5/9.
double FahrenheitToCelsius(double f) { return (f - 32) * 0.5555555555555556; }

void WaitMilliseconds(int ms) {
    TickClock& clock = Platform::clock();
    const std::uint32_t start = clock.tickCount();
    for (;;) {
        // Events are processed before the first elapsed check, so a call with ms of 0 or less
        // still runs the event loop once.
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The unsigned subtraction survives a wrap of the tick counter: start 0xFFFFFFF0 and now
        // 0x10 give 32.
        const auto elapsed = static_cast<std::int32_t>(clock.tickCount() - start);
        if (elapsed >= ms) return;
        clock.idle();
    }
}

QString StatusCodeText(std::optional<int> code) {
    const Class_LangageJapanese& l = Langage();
    if (!code) return l.Lang_Empty_();
    switch (*code) {
        case 0: return l.Lang_SECOND();
        case 1: return l.Lang_MINUTE();
        case 2: return l.Lang_ON();
        case 3: return l.Lang_OFF();
        case 4: return l.Lang_REC_STOP();
        case 5: return l.Lang_RECODING();
        case 6: return l.Lang_TEMP_STOP();
        case 7: return l.Lang_NO_RESERVING();
        case 8: return l.Lang_RESERVING();
        case 9: return l.Lang_NORMALITY();
        case 10: return l.Lang_VOLTAGE_DECREASE();
        case 11: return l.Lang_ABNORMALITY_NONE();
        case 12: return l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE();
        case 13: return l.Lang_ONE_TIME();
        case 14: return l.Lang_LOOP();
        case 15: return l.Lang_UNDOWNLOAD();
        case 16: return l.Lang_DOWNLOADED();
        case 17: return l.Lang_POINT();
        case 18: return l.Lang_ms();
        default: return QString();
    }
}

QStringList IntervalListTexts(int unit) {
    QStringList texts;
    if (unit == 0) {
        const std::optional<int> shortest =
            GetCurrentStatus().HARDSTAT_MODEL.HARDSTAT_INTERVAL_MINIMAM_SEC();
        // A model without a shortest interval gives an empty list; a shortest of 10 gives 50
        // entries, 10 to 59.
        if (!shortest) return texts;
        const QString second = Langage().Lang_SECOND();
        for (int i = *shortest; i <= 59; ++i) texts.append(QString::number(i) + second);
    } else if (unit == 1) {
        const QString minute = Langage().Lang_MINUTE();
        for (int i = 1; i <= 240; ++i) texts.append(QString::number(i) + minute);
    }
    return texts;
}

void ResetState() {
    LoggerConnected = 0;
    ResetConnectedDevice();
    PortNumber = 0;
    ConnectRounds = 0;
    // All four status copies go back to their start-up states; the hook table is not reset here.
    Statuses() = StatusCopies();
}

}  // namespace ApplicationStatus
