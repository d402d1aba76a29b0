#include "platform/Platform.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/FlockDeviceLocks.h"
#include "platform/FtdiDriver.h"
#include "platform/QtSerialPort.h"
#include "platform/SimulatedFtdiDriver.h"
#include "platform/SysfsFtdiDriver.h"
#include "platform/SystemTickClock.h"

namespace {

struct Services {
    SettingsStore* settings = nullptr;
    TickClock* clock = nullptr;
    MessageBoxes* messages = nullptr;
    ShellOpen* shell = nullptr;
    SingleInstance* single = nullptr;
    FileDialogs* fileDialogs = nullptr;
    SerialPort* serial = nullptr;
    FtdiDriver* ftdi = nullptr;
    Printer* printer = nullptr;
    DeviceLocks* locks = nullptr;
    std::unique_ptr<SystemTickClock> hostClock;
    std::unique_ptr<QtSerialPort> hostSerial;
    std::unique_ptr<FtdiDriver> hostFtdi;
    std::unique_ptr<FlockDeviceLocks> hostLocks;
};

Services& services() {
    static Services s;
    return s;
}

template <typename T>
T& require(T* p, const char* what) {
    if (!p) {
        std::fprintf(stderr, "platform service not installed: %s\n", what);
        std::abort();
    }
    return *p;
}

}  // namespace

namespace Platform {

SettingsStore& settings() {
    return require(services().settings, "settings");
}
TickClock& clock() {
    // The clock is needed before start-up has run (waits in tests, for one);
    // the system clock is a sound default.
    if (!services().clock) {
        services().hostClock = std::make_unique<SystemTickClock>();
        services().clock = services().hostClock.get();
    }
    return *services().clock;
}
MessageBoxes& messages() {
    return require(services().messages, "message boxes");
}
ShellOpen& shell() {
    return require(services().shell, "shell open");
}
SingleInstance& singleInstance() {
    return require(services().single, "single instance");
}
FileDialogs& fileDialogs() {
    return require(services().fileDialogs, "file dialogs");
}
SerialPort& serialPort() {
    // Jobs reach the port from any run that starts one, tests included; the
    // host port is a sound default.
    if (!services().serial) {
        services().hostSerial = std::make_unique<QtSerialPort>();
        services().serial = services().hostSerial.get();
    }
    return *services().serial;
}
FtdiDriver& ftdi() {
    // The connection timer polls the driver from the first tick on, also in
    // runs that never installed the host bindings.
    Services& s = services();
    if (!s.ftdi) {
        const QString bus = qEnvironmentVariable(SimulatedFtdiDriver::kBusVariable);
        if (bus.isEmpty())
            s.hostFtdi = std::make_unique<SysfsFtdiDriver>();
        else
            s.hostFtdi = std::make_unique<SimulatedFtdiDriver>(bus);
        s.ftdi = s.hostFtdi.get();
    }
    return *s.ftdi;
}

void waitProcessingEvents(int ms) {
    TickClock& c = clock();
    const std::uint32_t start = c.tickCount();
    // What is pending runs at once, also in a wait of no time.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (;;) {
        // The counter wraps at 2^32; the signed difference stays right across it.
        const auto passed = static_cast<std::int32_t>(c.tickCount() - start);
        if (passed >= ms) return;
        c.waitForEvents(ms - passed);
    }
}

DeviceLocks& deviceLocks() {
    Services& s = services();
    if (!s.locks) {
        s.hostLocks = std::make_unique<FlockDeviceLocks>();
        s.locks = s.hostLocks.get();
    }
    return *s.locks;
}

Printer& printer() {
    return require(services().printer, "printer");
}

void setSettings(SettingsStore* s) {
    services().settings = s;
}
void setClock(TickClock* c) {
    services().clock = c;
}
void setMessages(MessageBoxes* m) {
    services().messages = m;
}
void setShell(ShellOpen* s) {
    services().shell = s;
}
void setSingleInstance(SingleInstance* s) {
    services().single = s;
}
void setFileDialogs(FileDialogs* d) {
    services().fileDialogs = d;
}
void setSerialPort(SerialPort* p) {
    services().serial = p;
}
void setFtdi(FtdiDriver* d) {
    services().ftdi = d;
}
void setPrinter(Printer* p) {
    services().printer = p;
}
void setDeviceLocks(DeviceLocks* l) {
    services().locks = l;
}

}  // namespace Platform
