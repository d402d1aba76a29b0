#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "catalogue/Catalogue.h"

class ApplicationEvents;

// Application-wide state and helpers, alive for the whole run. Holds no
// widgets: where it must reach a window it emits a signal of `events()` that
// start-up connects. The copies of the logger status record live with the
// record's users in link (StatusCopies.h).
namespace ApplicationStatus {

// The USB device recognised as a logger. Empty serial number: none.
struct ConnectedDeviceInfo {
    QString serialNumber;
    QString description;
    std::int16_t deviceIndex = 0;
    std::int32_t comPortNumber = 0;
    // The file of the USB device whose lock the connection holds.
    QString deviceNode;
};

inline int loggerConnected = 0;
inline ConnectedDeviceInfo connectedDevice;
inline std::uint8_t portNumber = 0;
inline std::int16_t connectRounds = 0;

void resetConnectedDevice();
// `comPortNumber` of the connected device; 0 when none.
std::int32_t connectedComPort();

// The one event object of the run (see ApplicationEvents.h).
ApplicationEvents& events();

// Answers the layers below need from above, set by start-up. Unset, they read 0.
// The real-time controller's `measurementState`: 0 idle, 1 measuring.
int realTimeStatus();
void setRealTimeStatusQuery(std::function<int()> query);
// The controller's `commOutDateTime`: the time stamp of the real-time poll in
// flight, which the point it returns carries.
double realTimeCommOutDateTime();
void setRealTimeCommOutDateTimeQuery(std::function<double()> query);
// The transport's progress through its command list, 0 ... 100.
double inputProgressRatio();
void setProgressRatioQuery(std::function<double()> query);

// Identity texts.
QString appName();
QString productName();
QString companyName();
// The one version of the release, as packages, --version, the title bar and
// the version window name it: "0.4.0".
QString releaseVersion();
// What --version prints under the version line: the copyright and the
// licence, as GNU tools print them.
QString licenceNotice();
QString appTitle();

// Temperature unit: 0 Celsius, 1 Fahrenheit.
int readTempMode();
// False when the unit could not be kept beyond this run (it holds for the run).
bool saveTempMode(int mode);

// The language of the interface the user chose: 0 the desktop's (Japanese
// for a Japanese locale, English otherwise), 1 Japanese, 2 English.
int readLanguageChoice();
// False when the choice could not be kept beyond this run.
bool saveLanguageChoice(int choice);
// The language the choice and the desktop's locale give.
Language interfaceLanguage();

double celsiusToFahrenheit(double c);
double fahrenheitToCelsius(double f);

// Waits inside the event loop until the tick counter has advanced by at least
// `ms`; events are processed at least once, and none is waited for by spinning.
void waitMilliseconds(int ms);

// Display text of a shared status code; "未設定" for unset, empty for unknown.
QString statusCodeText(std::optional<int> code);

// Puts every variable back to its start-up value (start-up and tests).
void resetState();

}  // namespace ApplicationStatus
