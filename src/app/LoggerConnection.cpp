#include "app/LoggerConnection.h"

#include <QStringLiteral>
#include <cstdint>

#include "app/Ft232rBridge.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "link/StatusRead.h"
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

struct State {
    bool supervising = false;
    // Moves on with every connection and disconnection. A connection round or
    // a port try that waited across one belongs to a logger that is gone.
    std::uint64_t generation = 0;
    std::uint64_t identifyGeneration = 0;
    // The user has been told this connection that the bridge is shut to us.
    bool accessTold = false;
};

State& state() {
    static State s;
    return s;
}

void EnableMainWindow() {
    emit ApplicationStatus::Events().MainWindowEnabled(true);
}

void StartConnectionRound();

// All four CBUS pins to `level` on the logger found by the scan; the driver
// refuses when another device now sits at its index. Without access to the
// bridge the search still goes on (the logger may be awake already), but the
// user learns once per connection what is missing.
void WriteCbusPins(int level) {
    const ApplicationStatus::ConnectedDeviceInfo& device = ApplicationStatus::ConnectedDevice;
    const CbusResult result = Ft232rBridge::SetCbusBits(device.DeviceIndex, device.SerialNumber,
                                                        level, level, level, level);
    if (result == CbusResult::NoPermission && !state().accessTold) {
        state().accessTold = true;
        Platform::messages().show(Langage().LANG_0128(), MessageButtons::Ok);
    }
}

void RunJob1() {
    state().identifyGeneration = state().generation;
    JobRunner::RunJob(Job::Identify);
}

}  // namespace

// Job 0: the port check, then three connection rounds.
void BuildConnect() {
    const std::int32_t reported = ApplicationStatus::ConnectedComPort();
    if (reported <= kHighestPort) {
        ApplicationStatus::ConnectRounds = kRounds;
        StartConnectionRound();
    } else {
        Platform::messages().show(Langage().LANG_0061(), MessageButtons::Ok);
    }
}

namespace {

void StartConnectionRound() {
    const std::uint64_t generation = state().generation;
    ApplicationStatus::ConnectRounds -= 1;
    PulseCbusPins();
    if (generation != state().generation || ApplicationStatus::LoggerConnected == 0) {
        // Unplugged during the pulse: nothing left to search for.
        emit ApplicationStatus::Events().PanelEnabled(true);
        return;
    }
    JobRunner::Transport().Port_Close();
    const std::int32_t reported = ApplicationStatus::ConnectedComPort();
    ApplicationStatus::PortNumber =
        static_cast<std::uint8_t>(reported > 0 ? reported : kHighestPort);
    RunJob1();
}

}  // namespace

void BuildIdentify() {
    JobRunner::Transport().Port_Close();
    JobRunner::AddCommand(QStringLiteral("00"));
    JobRunner::ConfigurePortAndStart();
}

// The logger answered on this port, or the search moves one port down, to the
// next round, or to the user.
void IdentifyFinished() {
    JobRunner::Transport().Port_Close();
    if (state().identifyGeneration != state().generation || ApplicationStatus::LoggerConnected == 0)
        return;

    const std::shared_ptr<JobCommands> list = JobRunner::CommandList();
    const QString response = list && list->Count() >= 0 ? list->Items(0).InCommand_STR : QString();
    if (StatusRead::DecodeModel(JobRunner::ResponsePayload(response))) {
        JobRunner::RunJob(Job::StatusRead);
        return;
    }

    ApplicationStatus::PortNumber -= 1;
    if (ApplicationStatus::PortNumber != 0) {
        RunJob1();
    } else if (ApplicationStatus::ConnectRounds > 0) {
        StartConnectionRound();
    } else {
        const std::uint64_t generation = state().generation;
        const MessageAnswer answer = Platform::messages().show(
            Langage().LANG_0107() + QStringLiteral("\r\n") + Langage().LANG_0087(),
            MessageButtons::YesNo);
        // The logger may have been pulled out while the question was open.
        if (answer == MessageAnswer::Yes && generation == state().generation &&
            ApplicationStatus::LoggerConnected == 1)
            JobRunner::RunJob(Job::Connect);
    }
}

void SuperviseConnection() {
    State& s = state();
    if (s.supervising) return;
    s.supervising = true;
    const int r = ScanForLogger();
    if (ApplicationStatus::LoggerConnected == 0 && r == 2) {
        OnLoggerConnected();
    } else if (ApplicationStatus::LoggerConnected == 1 && r == 0) {
        OnLoggerDisconnected();
    }
    s.supervising = false;
}

int ScanForLogger() {
    const int n = Ft232rBridge::DeviceCount();
    if (n == 0) return 0;
    if (!ApplicationStatus::ConnectedDevice.SerialNumber.isEmpty()) return 1;
    for (int i = 0; i < n; ++i) {
        ApplicationStatus::WaitMilliseconds(100);
        const auto index = static_cast<std::int16_t>(i);
        const QString serial = Ft232rBridge::DeviceSerialNumber(index);
        const QString description = Ft232rBridge::DeviceDescription(index);
        const std::int32_t com = Ft232rBridge::DeviceComPort(index);
        if (serial.contains(kRecognitionText)) {
            ApplicationStatus::ConnectedDevice.DeviceIndex = index;
            ApplicationStatus::ConnectedDevice.ComPortNumber = com;
            ApplicationStatus::ConnectedDevice.SerialNumber = serial;
            ApplicationStatus::ConnectedDevice.Description = description;
            return 2;
        }
    }
    return 1;
}

void OnLoggerConnected() {
    state().generation += 1;
    state().accessTold = false;
    EnableMainWindow();
    ApplicationStatus::LoggerConnected = 1;
    JobRunner::RunJob(Job::Connect);
}

void OnLoggerDisconnected() {
    state().generation += 1;
    ApplicationStatus::NewWorkingStatus();
    // The next logger must not be shown with this one's status.
    ApplicationStatus::ClearCurrentStatus();
    ApplicationStatus::LoggerConnected = 0;
    ApplicationStatus::ResetConnectedDevice();
    emit ApplicationStatus::Events().UpdateTarvikInfomation();
    emit ApplicationStatus::Events().RealEnd();
    // The port goes with the logger, measurement or not.
    JobRunner::Transport().Port_Close();
    EnableMainWindow();
}

void PulseCbusPins() {
    ApplicationStatus::WaitMilliseconds(200);
    WriteCbusPins(1);
    ApplicationStatus::WaitMilliseconds(150);
    WriteCbusPins(0);
    ApplicationStatus::WaitMilliseconds(150);
}

void ResetState() {
    state() = State{};
}

}  // namespace LoggerConnection
