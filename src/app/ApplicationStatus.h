#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Class_AllData;

// Application-wide state and helpers, alive for the whole run. Holds no
// widgets: where it must reach a window it calls a hook that start-up connects.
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

// Windows reached from the lower layers. Unconnected hooks do nothing.
struct HookSet {
    std::function<void()> UpdateTarvikInfomation;
    // The main window's busy state (0 download, 1 file reading) and data window opener.
    std::function<void(int)> BeginBusy;
    std::function<void()> EndBusy;
    std::function<void()> UpdateProgress;
    std::function<void(std::shared_ptr<Class_AllData>)> OpenDataWindow;
    // The transport's progress through its command list, 0 ... 100.
    std::function<double()> Input_ProgressRatio;
    // The real-time controller's `Status_`: 0 idle, 1 measuring.
    std::function<int()> RealTimeStatus;
    // The logger panel's reaction to input, off while a job runs.
    std::function<void(bool)> SetPanelEnabled;
    // Ends a running real-time measurement, closes the serial port and redraws the panel.
    std::function<void()> RealEnd;
};
HookSet& Hooks();

// Identity texts.
QString AppName();
QString ProductName();
QString CompanyName();
QString AppVersionText();
QString AppVersionText(int major, int minor, int revision);
QString AppTitle();

// Temperature unit: 0 Celsius, 1 Fahrenheit.
int ReadTempMode();
void SaveTempMode(int mode);

double CelsiusToFahrenheit(double c);
double FahrenheitToCelsius(double f);

// Waits by processing window events until the tick counter has advanced by at
// least `ms`; events are processed at least once.
void WaitMilliseconds(int ms);

// Display text of a shared status code; "未設定" for unset, empty for unknown.
QString StatusCodeText(std::optional<int> code);

// Puts every variable back to its start-up value (start-up and tests).
void ResetState();

}  // namespace ApplicationStatus
