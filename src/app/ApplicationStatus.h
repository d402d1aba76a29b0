#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Class_AllData;
class Class_HardStatus;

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

// Copies of the logger status record. They are only ever handed out and taken
// in as deep copies, so no window or job holds the instance kept here.
// The status the panel shows; a new empty record before any was set.
Class_HardStatus GetCurrentStatus();
// Stores a copy and redraws the panel (`UpdateTarvikInfomation`).
void SetCurrentStatus(const Class_HardStatus& status);
// The settings the next setting job writes; a new empty record before any was set.
Class_HardStatus GetPendingStatus();
void SetPendingStatus(const Class_HardStatus& status);
// The record that responses are decoded into while a job runs.
Class_HardStatus& WorkingStatus();
void NewWorkingStatus();
// Copy of the working record taken when the model response was decoded.
std::optional<Class_HardStatus> ModelStatus();
void SetModelStatus(const Class_HardStatus& status);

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
// The real-time controller's status through its hook; 0 when none is connected.
int RealTimeStatus();
// Switches the logger panel's input through its hook, if a panel is connected.
void SetPanelEnabled(bool enabled);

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

// Texts of the record interval list for `unit` 0 (seconds, from the current
// logger model's shortest interval to 59) or 1 (minutes, 1 to 240); any other
// unit gives none.
QStringList IntervalListTexts(int unit);

// Puts every variable back to its start-up value (start-up and tests).
void ResetState();

}  // namespace ApplicationStatus
