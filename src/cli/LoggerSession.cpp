/*
 * Finds loggers among the USB bridges, picks one and drives one session on it. open takes the
 * device lock, fills the shared connected-device status and runs the window's connection jobs; run
 * starts further jobs, and both wait in a nested event loop until JobRunner is idle. The exit code
 * comes from JobRunner's last failure, or from a look at the port when nobody answered. interrupt
 * only sets a flag that each wait checks, and close releases the port, the lock and the shared
 * status so that another logger can be opened.
 */
#include "cli/LoggerSession.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "catalogue/Catalogue.h"
#include "cli/Interruption.h"
#include "cli/TerminalMessages.h"
#include "core/ApplicationStatus.h"
#include "data/LoggerStatus.h"
#include "link/Ft232rBridge.h"
#include "link/JobRunner.h"
#include "link/LoggerConnection.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/DeviceLocks.h"
#include "platform/Platform.h"
#include "platform/SerialPortResolver.h"

namespace {

// A logger's bridge carries this in its USB serial number.
const QString kRecognitionText = QStringLiteral("KTW");
// How often a wait looks whether the jobs are done.
constexpr int kIdleCheckMs = 5;

}  // namespace

QList<LoggerSession::Device> LoggerSession::attachedLoggers() {
    QList<Device> loggers;
    const int n = Ft232rBridge::deviceCount();
    for (int i = 0; i < n; ++i) {
        const auto index = static_cast<std::int16_t>(i);
        Device d;
        d.serial = Ft232rBridge::deviceSerialNumber(index);
        // Bridges whose serial number lacks the recognition text are skipped and never listed.
        if (!d.serial.contains(kRecognitionText)) continue;
        d.description = Ft232rBridge::deviceDescription(index);
        d.index = i;
        d.com = Ft232rBridge::deviceComPort(index);
        // A bridge with no COM number gets no device path, which open later leaves out of its port
        // checks.
        d.path = d.com > 0 ? SerialPortResolver::devicePath(d.com) : QString();
        d.node = Ft232rBridge::deviceNode(index);
        loggers.append(d);
    }
    return loggers;
}

ExitCode LoggerSession::choose(const QString& serial, Device* chosen) {
    const QList<Device> loggers = attachedLoggers();
    if (!serial.isEmpty()) {
        for (const Device& d : loggers) {
            // The serial must match exactly; a partial serial is told as no such logger.
            if (d.serial == serial) {
                *chosen = d;
                return ExitCode::Ok;
            }
        }
        TerminalMessages::error(catalogue().LANG_0162() + QStringLiteral(": ") + serial);
        return ExitCode::NoLogger;
    }
    if (loggers.isEmpty()) {
        TerminalMessages::error(catalogue().LANG_0160());
        return ExitCode::NoLogger;
    }
    // Two or more loggers are refused rather than guessed between, and the message lists every
    // serial so the user can pick one with --serial.
    if (loggers.size() > 1) {
        QString text = catalogue().LANG_0161();
        for (const Device& d : loggers) text += QStringLiteral("\n  ") + d.serial;
        TerminalMessages::error(text);
        return ExitCode::SeveralLoggers;
    }
    *chosen = loggers.first();
    return ExitCode::Ok;
}

LoggerSession::~LoggerSession() {
    close();
}

ExitCode LoggerSession::open(const Device& device) {
    // Stored before any early return so that close knows the node, though the lock is released
    // only once locked_ is set.
    device_ = device;
    if (interrupted_ || Interruption::signal() != 0) return ExitCode::Failed;
    QString why;
    const DeviceLocks::Outcome lock = Platform::deviceLocks().acquire(device.node, &why);
    if (lock == DeviceLocks::Outcome::InUse) {
        TerminalMessages::error(catalogue().LANG_0159() + QStringLiteral(": ") + device.serial);
        return ExitCode::InUse;
    }
    if (lock != DeviceLocks::Outcome::Held) {
        // Unlocked, another program could talk to the logger at the same time
        // and garble both.
        TerminalMessages::error(catalogue().LANG_0128() + QStringLiteral("\n") + device.node +
                                QStringLiteral(": ") + why);
        return lock == DeviceLocks::Outcome::Denied ? ExitCode::Permission : ExitCode::Failed;
    }
    locked_ = true;
    ApplicationStatus::ConnectedDeviceInfo& connected = ApplicationStatus::connectedDevice;
    connected.serialNumber = device.serial;
    connected.description = device.description;
    connected.deviceIndex = static_cast<std::int16_t>(device.index);
    connected.comPortNumber = device.com;
    connected.deviceNode = device.node;
    // The window's own connection (wake-up, port search, identification and
    // the status read), without the wake-up when the logger is awake.
    LoggerConnection::connectProbingFirst();
    waitIdle();
    if (interrupted_) return ExitCode::Failed;
    if (JobRunner::lastFailure() != JobRunner::Failure::None) return outcome();
    if (ApplicationStatus::modelStatus() && ApplicationStatus::hasCurrentStatus())
        return ExitCode::Ok;
    // Nobody answered on any port.
    if (LoggerConnection::bridgeAccessDenied()) return ExitCode::Permission;
    // With no answer, the port is examined: one that exists but that this user cannot read or
    // write is Permission, a named port that is gone is PortError, and anything else, a bridge
    // without a path included, is TimeOut.
    const QFileInfo port(device.path);
    if (!device.path.isEmpty() && port.exists() && (!port.isReadable() || !port.isWritable()))
        return ExitCode::Permission;
    if (!device.path.isEmpty() && !port.exists()) return ExitCode::PortError;
    return ExitCode::TimeOut;
}

ExitCode LoggerSession::run(Job job) {
    // A signal that came meanwhile: the job is not begun.
    if (interrupted_ || Interruption::signal() != 0) return ExitCode::Failed;
    // A job JobRunner does not start is Failed at once, with no wait.
    if (!JobRunner::runJob(job)) return ExitCode::Failed;
    waitIdle();
    return interrupted_ ? ExitCode::Failed : outcome();
}

void LoggerSession::waitIdle() {
    // Returning when nothing is busy keeps from starting a loop that nothing would quit.
    if (!JobRunner::isBusy() || interrupted_) return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [this, &loop] {
        // The timer is the only way out of the loop: within one 5 ms tick it sees the jobs end or
        // interrupt() set the flag.
        if (!JobRunner::isBusy() || interrupted_) loop.quit();
    });
    check.start(kIdleCheckMs);
    loop.exec();
}

ExitCode LoggerSession::outcome() const {
    switch (JobRunner::lastFailure()) {
        case JobRunner::Failure::None:
            return ExitCode::Ok;
        case JobRunner::Failure::TimeOut:
            return ExitCode::TimeOut;
        case JobRunner::Failure::PortError:
            return ExitCode::PortError;
        case JobRunner::Failure::NoEcho:
            return ExitCode::Communication;
    }
    // A failure kind the switch does not list ends as Failed.
    return ExitCode::Failed;
}

void LoggerSession::interrupt() {
    interrupted_ = true;
}

void LoggerSession::close() {
    // Also runs from the destructor, so every way out of a session closes the port and resets the
    // shared status.
    JobRunner::transport().portClose();
    if (locked_) Platform::deviceLocks().release(device_.node);
    locked_ = false;
    LoggerConnection::resetState();
    ApplicationStatus::loggerConnected = 0;
    ApplicationStatus::resetConnectedDevice();
    ApplicationStatus::resetStatusCopies();
}
