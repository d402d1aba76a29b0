#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class ApplicationEvents;

// Application-wide state and helpers, alive for the whole run. Holds no
// widgets: where it must reach a window it emits a signal of `Events()` that
// start-up connects. The copies of the logger status record live with the
// record's users in link (StatusCopies.h).
namespace ApplicationStatus {

// The USB device recognised as a logger. Empty serial number: none.
struct ConnectedDeviceInfo {
    QString SerialNumber;
    QString Description;
    std::int16_t DeviceIndex = 0;
    std::int32_t ComPortNumber = 0;
};

inline int LoggerConnected = 0;
inline ConnectedDeviceInfo ConnectedDevice;
inline std::uint8_t PortNumber = 0;
inline std::int16_t ConnectRounds = 0;

void ResetConnectedDevice();
// `ComPortNumber` of the connected device; 0 when none.
std::int32_t ConnectedComPort();

// The one event object of the run (see ApplicationEvents.h).
ApplicationEvents& Events();

// Answers the layers below need from above, set by start-up. Unset, they read 0.
// The real-time controller's `Status_`: 0 idle, 1 measuring.
int RealTimeStatus();
void SetRealTimeStatusQuery(std::function<int()> query);
// The controller's `CommOutDateTime`: the time stamp of the real-time poll in
// flight, which the point it returns carries.
double RealTimeCommOutDateTime();
void SetRealTimeCommOutDateTimeQuery(std::function<double()> query);
// The transport's progress through its command list, 0 ... 100.
double Input_ProgressRatio();
void SetProgressRatioQuery(std::function<double()> query);

// Identity texts.
QString AppName();
QString ProductName();
QString CompanyName();
QString AppVersionText();
QString AppVersionText(int major, int minor, int revision);
QString AppTitle();

// Temperature unit: 0 Celsius, 1 Fahrenheit.
int ReadTempMode();
// False when the unit could not be kept beyond this run (it holds for the run).
bool SaveTempMode(int mode);

double CelsiusToFahrenheit(double c);
double FahrenheitToCelsius(double f);

// Waits inside the event loop until the tick counter has advanced by at least
// `ms`; events are processed at least once, and none is waited for by spinning.
void WaitMilliseconds(int ms);

// Display text of a shared status code; "未設定" for unset, empty for unknown.
QString StatusCodeText(std::optional<int> code);

// Puts every variable back to its start-up value (start-up and tests).
void ResetState();

}  // namespace ApplicationStatus
