#include "link/LoggerConnection.h"

#include <QStringLiteral>
#include <cstdint>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "link/Ft232rBridge.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "link/StatusRead.h"
#include "platform/DeviceLocks.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace LoggerConnection {

namespace {

// A logger's bridge carries this in its USB serial number.
const QString kRecognitionText = QStringLiteral("KTW");
// Ports searched when the driver reports none, and the highest one a logger
// can be reached on.
constexpr int kHighestPort = 16;
constexpr int kRounds = 3;
// An awake logger answers "00" within a few milliseconds; ten ticks of 16 ms
// leave room for a slow host before the wake-up is tried.
constexpr int kProbeTicks = 10;

struct State {
    bool supervising = false;
    // Moves on with every connection and disconnection. A connection round or
    // a port try that waited across one belongs to a logger that is gone.
    std::uint64_t generation = 0;
    std::uint64_t identifyGeneration = 0;
    // The user has been told this connection that the bridge is shut to us.
    bool accessTold = false;
    // The logger whose lock could not be had (another program holds it, or
    // its device cannot be opened), of which the user has been told.
    QString inUseTold;
};

State& state() {
    static State s;
    return s;
}

void enableMainWindow() {
    emit ApplicationStatus::events().mainWindowEnabled(true);
}

void startConnectionRound();

// All four CBUS pins to `level` on the logger found by the scan; the driver
// refuses when another device now sits at its index. Without access to the
// bridge the search still goes on (the logger may be awake already), but the
// user learns once per connection what is missing.
void writeCbusPins(int level) {
    const ApplicationStatus::ConnectedDeviceInfo& device = ApplicationStatus::connectedDevice;
    const CbusResult result = Ft232rBridge::setCbusBits(device.deviceIndex, device.serialNumber,
                                                        level, level, level, level);
    if (result == CbusResult::NoPermission && !state().accessTold) {
        state().accessTold = true;
        Platform::messages().show(catalogue().LANG_0128(), MessageButtons::Ok);
    }
}

enum class Identification { Stale, Model, Nothing };

// What the "00" of the job just ended found: a model, nothing, or an answer
// that belongs to a logger gone since (or to no connection at all).
Identification identification() {
    if (state().identifyGeneration != state().generation || ApplicationStatus::loggerConnected == 0)
        return Identification::Stale;
    const std::shared_ptr<JobCommands> list = JobRunner::commandList();
    const QString response =
        list && list->lastIndex() >= 0 ? list->items(0).inCommandStr : QString();
    return StatusRead::decodeModel(JobRunner::responsePayload(response)) ? Identification::Model
                                                                         : Identification::Nothing;
}

// A new connection: what the one before found is no longer this one's.
void beginConnection() {
    state().generation += 1;
    state().accessTold = false;
    ApplicationStatus::loggerConnected = 1;
}

void runJob1() {
    state().identifyGeneration = state().generation;
    JobRunner::runJob(Job::Identify);
}

}  // namespace

// Job 0: the port check, then three connection rounds.
void buildConnect() {
    const std::int32_t reported = ApplicationStatus::connectedComPort();
    if (reported <= kHighestPort) {
        ApplicationStatus::connectRounds = kRounds;
        startConnectionRound();
    } else {
        Platform::messages().show(catalogue().LANG_0061(), MessageButtons::Ok);
    }
}

namespace {

void startConnectionRound() {
    const std::uint64_t generation = state().generation;
    ApplicationStatus::connectRounds -= 1;
    pulseCbusPins();
    if (generation != state().generation || ApplicationStatus::loggerConnected == 0) {
        // Unplugged during the pulse: nothing left to search for.
        emit ApplicationStatus::events().panelEnabled(true);
        return;
    }
    JobRunner::transport().portClose();
    const std::int32_t reported = ApplicationStatus::connectedComPort();
    ApplicationStatus::portNumber =
        static_cast<std::uint8_t>(reported > 0 ? reported : kHighestPort);
    runJob1();
}

}  // namespace

void buildIdentify() {
    JobRunner::transport().portClose();
    JobRunner::addCommand(QStringLiteral("00"));
    JobRunner::configurePortAndStart();
}

// The logger answered on this port, or the search moves one port down, to the
// next round, or to the user.
void identifyFinished() {
    JobRunner::transport().portClose();
    const Identification answer = identification();
    if (answer == Identification::Stale) return;
    if (answer == Identification::Model) {
        JobRunner::runJob(Job::StatusRead);
        return;
    }

    ApplicationStatus::portNumber -= 1;
    if (ApplicationStatus::portNumber != 0) {
        runJob1();
    } else if (ApplicationStatus::connectRounds > 0) {
        startConnectionRound();
    } else {
        const std::uint64_t generation = state().generation;
        const MessageAnswer answer = Platform::messages().show(
            catalogue().LANG_0107() + QStringLiteral("\r\n") + catalogue().LANG_0087(),
            MessageButtons::YesNo);
        // The logger may have been pulled out while the question was open.
        if (answer == MessageAnswer::Yes && generation == state().generation &&
            ApplicationStatus::loggerConnected == 1)
            JobRunner::runJob(Job::Connect);
    }
}

void superviseConnection() {
    State& s = state();
    if (s.supervising) return;
    s.supervising = true;
    const int r = scanForLogger();
    if (ApplicationStatus::loggerConnected == 0 && r == 2) {
        onLoggerConnected();
    } else if (ApplicationStatus::loggerConnected == 1 && r == 0) {
        onLoggerDisconnected();
    }
    s.supervising = false;
}

int scanForLogger() {
    const int n = Ft232rBridge::deviceCount();
    if (n == 0) return 0;
    const QString& inUse = ApplicationStatus::connectedDevice.serialNumber;
    if (!inUse.isEmpty()) {
        // Other FTDI devices may stay on the bus: the logger in use is gone
        // when its own serial number is.
        for (int i = 0; i < n; ++i)
            if (Ft232rBridge::deviceSerialNumber(static_cast<std::int16_t>(i)) == inUse) return 1;
        // A device that came or went during the look moved the others'
        // indexes: the next step looks again.
        return Ft232rBridge::deviceCount() == n ? 0 : 1;
    }
    for (int i = 0; i < n; ++i) {
        ApplicationStatus::waitMilliseconds(100);
        const auto index = static_cast<std::int16_t>(i);
        const QString serial = Ft232rBridge::deviceSerialNumber(index);
        const QString description = Ft232rBridge::deviceDescription(index);
        const std::int32_t com = Ft232rBridge::deviceComPort(index);
        if (serial.contains(kRecognitionText)) {
            // A command-line run may be collecting this logger: talking to it
            // at the same time would garble both. Without its lock nobody
            // can tell, so the logger is left alone then too.
            const QString node = Ft232rBridge::deviceNode(index);
            QString why;
            const DeviceLocks::Outcome lock = Platform::deviceLocks().acquire(node, &why);
            if (lock != DeviceLocks::Outcome::Held) {
                if (state().inUseTold != serial) {
                    state().inUseTold = serial;
                    Platform::messages().show(
                        lock == DeviceLocks::Outcome::InUse
                            ? catalogue().LANG_0159() + QStringLiteral("\r\n") + serial
                            : catalogue().LANG_0128() + QStringLiteral("\r\n") + node +
                                  QStringLiteral(": ") + why,
                        MessageButtons::Ok);
                }
                continue;
            }
            state().inUseTold.clear();
            ApplicationStatus::connectedDevice.deviceIndex = index;
            ApplicationStatus::connectedDevice.comPortNumber = com;
            ApplicationStatus::connectedDevice.serialNumber = serial;
            ApplicationStatus::connectedDevice.description = description;
            ApplicationStatus::connectedDevice.deviceNode = node;
            return 2;
        }
    }
    return 1;
}

void onLoggerConnected() {
    beginConnection();
    enableMainWindow();
    JobRunner::runJob(Job::Connect);
}

void onLoggerDisconnected() {
    state().generation += 1;
    ApplicationStatus::newWorkingStatus();
    // The next logger must not be shown with this one's status.
    ApplicationStatus::clearCurrentStatus();
    ApplicationStatus::loggerConnected = 0;
    Platform::deviceLocks().release(ApplicationStatus::connectedDevice.deviceNode);
    ApplicationStatus::resetConnectedDevice();
    emit ApplicationStatus::events().updateTarvikInformation();
    emit ApplicationStatus::events().realEnd();
    // The port goes with the logger, measurement or not.
    JobRunner::transport().portClose();
    enableMainWindow();
}

void pulseCbusPins() {
    ApplicationStatus::waitMilliseconds(200);
    writeCbusPins(1);
    ApplicationStatus::waitMilliseconds(150);
    writeCbusPins(0);
    ApplicationStatus::waitMilliseconds(150);
}

void connectProbingFirst() {
    beginConnection();
    const std::int32_t reported = ApplicationStatus::connectedComPort();
    if (reported < 1 || reported > kHighestPort) {
        JobRunner::runJob(Job::Connect);
        return;
    }
    ApplicationStatus::portNumber = static_cast<std::uint8_t>(reported);
    state().identifyGeneration = state().generation;
    JobRunner::runJob(Job::Probe);
}

void buildProbe() {
    JobRunner::transport().portClose();
    JobRunner::addCommand(QStringLiteral("00"));
    JobRunner::transport().portSetting(ApplicationStatus::portNumber);
    JobRunner::transport().setAnswerWait(kProbeTicks, 1);
    JobRunner::transport().comStart(JobRunner::commandList());
}

void probeFinished() {
    JobRunner::transport().portClose();
    const Identification answer = identification();
    if (answer != Identification::Stale)
        JobRunner::runJob(answer == Identification::Model ? Job::StatusRead : Job::Connect);
}

bool bridgeAccessDenied() {
    return state().accessTold;
}

void resetState() {
    state() = State{};
}

}  // namespace LoggerConnection
