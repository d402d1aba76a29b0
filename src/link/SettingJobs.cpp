#include "link/SettingJobs.h"

#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/HumiditySensor.h"
#include "data/LoggerStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "link/StatusRead.h"
#include "link/SystemCodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace SettingJobs {

namespace {

constexpr int kNameLength = 4;
constexpr int kAlarmOnBit = 0x8000;
constexpr int kRawLimitMask = 0x7FFF;

// The descriptor that decides which optional commands a job sends.
LoggerModel ModelOfModelStatus() {
    const std::optional<LoggerStatus> model = ApplicationStatus::ModelStatus();
    return model ? model->model : LoggerStatus().model;
}

void Add(const char* code, const QString& parameter = QString()) {
    JobRunner::AddCommand(QString::fromLatin1(code), parameter);
}

// Name, record mode, clock and the alarms the model has: what a start and a
// reservation both write first, in this order.
void AddRecordSettings(LoggerStatus& p) {
    Add("46", NameParameter(p.loggerName));
    Add("43", ModeParameter(p.nextRecordMode));
    Add("01", ClockParameter(Platform::clock().now()));
    const LoggerModel model = ModelOfModelStatus();
    if (model.AlarmUpperDataNumber() > 0)
        Add("18", AlarmParameter(p.upperAlarm, p.upperAlarmCelsius));
    if (model.AlarmLowerEnabled()) Add("19", AlarmParameter(p.lowerAlarm, p.lowerAlarmCelsius));
}

// The pending settings as the builder sends them: the name padded as the
// logger will hold it, so a job that reads no status back shows it so too.
LoggerStatus TakePending() {
    LoggerStatus p = ApplicationStatus::GetPendingStatus();
    QString name = p.loggerName;
    NameParameter(name);
    if (name != p.loggerName) {
        p.loggerName = name;
        ApplicationStatus::SetPendingStatus(p);
    }
    return p;
}

}  // namespace

QString Hex(long long value, int digits) {
    const QString text = QString::number(value, 16).toUpper();
    if (text.size() >= digits) return text.right(digits);
    return text.rightJustified(digits, u'0');
}

QString NameParameter(QString& name) {
    name = name.leftJustified(kNameLength, u' ', true);
    QString parameter;
    for (const QChar c : std::as_const(name)) {
        const QByteArray bytes = SystemCodePage::ToBytes(QString(c));
        const int low = bytes.isEmpty() ? 0x20 : static_cast<unsigned char>(bytes.back());
        parameter += Hex(low, 2);
    }
    return parameter;
}

QString ModeParameter(std::optional<RecordMode> mode) {
    return mode == RecordMode::Loop ? QStringLiteral("01") : QStringLiteral("00");
}

QString ClockParameter(double localNow) {
    // Whole seconds as the clock shows them; the small allowance keeps a time
    // that is a whole second from reading one second short.
    const double seconds = std::floor(localNow * 86400.0 + 1e-4);
    const DateTimeSerial::Parts t = DateTimeSerial::Split(seconds / 86400.0);
    return Hex(t.year % 100, 2) + Hex(t.month, 2) + Hex(t.day, 2) + Hex(t.hour, 2) +
           Hex(t.minute, 2) + Hex(t.second, 2);
}

QString AlarmParameter(std::optional<AlarmSwitch> status, std::optional<double> celsius) {
    // Halves to even, as the logger's own tool rounds. A limit outside what
    // the 15 bits hold is kept at their ends rather than spilling into the
    // on/off bit.
    const double raw = std::nearbyint(HumiditySensor::ShtCelsiusToRaw(celsius.value_or(0.0)));
    int value = std::isnan(raw) ? 0 : static_cast<int>(std::clamp(raw, 0.0, double(kRawLimitMask)));
    if (status == AlarmSwitch::On) value |= kAlarmOnBit;
    return Hex(value, 4);
}

QString IntervalParameter(std::optional<IntervalUnit> unit, std::optional<int> value) {
    return Hex(unit == IntervalUnit::Minutes ? 1 : 0, 2) + Hex(value.value_or(10), 2);
}

QString ReserveParameter(double reservedStart) {
    const DateTimeSerial::Parts t = DateTimeSerial::Split(reservedStart);
    return Hex(t.day, 2) + Hex(t.hour, 2) + Hex(t.minute, 2);
}

void AddRecStartCommands() {
    JobRunner::Transport().Port_Close();
    LoggerStatus p = TakePending();
    AddRecordSettings(p);
    // The interval command starts the recording: after every other setting.
    Add("11", IntervalParameter(p.intervalUnit, p.interval));
    Add("42");
    Add("13");
    JobRunner::ConfigurePortAndStart();
}

void AddStopCommands() {
    JobRunner::Transport().Port_Close();
    Add("17");
    StatusRead::AddStatusRead();
}

void AddReserveCommands() {
    JobRunner::Transport().Port_Close();
    LoggerStatus p = TakePending();
    AddRecordSettings(p);
    Add("14", ReserveParameter(p.reservedStart.value_or(0.0)));
    Add("16", IntervalParameter(p.intervalUnit, p.interval));
    StatusRead::AddStatusRead();
}

void AddClockSetCommands() {
    JobRunner::Transport().Port_Close();
    Add("01", ClockParameter(Platform::clock().now()));
    StatusRead::AddStatusRead();
}

void AddRecoNameSetCommands() {
    JobRunner::Transport().Port_Close();
    LoggerStatus p = TakePending();
    Add("46", NameParameter(p.loggerName));
    StatusRead::AddStatusRead();
}

void AddRecModeSetCommands() {
    JobRunner::Transport().Port_Close();
    const LoggerStatus p = ApplicationStatus::GetPendingStatus();
    Add("43", ModeParameter(p.nextRecordMode));
    StatusRead::AddStatusRead();
}

void AddDownloadedFlagCommands() {
    JobRunner::Transport().Port_Close();
    Add("48", QStringLiteral("01"));
    JobRunner::ConfigurePortAndStart();
}

void RecStarted() {
    LoggerStatus& w = ApplicationStatus::WorkingStatus();
    w = ApplicationStatus::GetPendingStatus();
    // A new recording starts on an empty memory that nobody has downloaded.
    w.memoryPointer = 0;
    w.loopCount = 0;
    w.download = DownloadState::NotDownloaded;
    StatusRead::DecodeAll();
}

void StoppedThenDownload() {
    StatusRead::DecodeAll();
    if (ApplicationStatus::WorkingStatus().recordedPoints() <= 0) {
        Platform::messages().show(Langage().LANG_0044(), MessageButtons::Ok);
        return;
    }
    JobRunner::RunJob(Job::Download);
}

void SettingDone() {
    JobRunner::Transport().Port_Close();
    Platform::messages().show(Langage().LANG_0101(), MessageButtons::Ok);
    StatusRead::DecodeAll();
}

void Downloaded() {
    JobRunner::Transport().Port_Close();
    const std::shared_ptr<JobCommands> list = JobRunner::CommandList();
    if (!list || list->Count() < 0) return;
    if (!list->Items(0).InCommand_STR.contains(QLatin1String("48"))) return;
    LoggerStatus& w = ApplicationStatus::WorkingStatus();
    w.download = DownloadState::Downloaded;
    ApplicationStatus::SetCurrentStatus(w);
}

}  // namespace SettingJobs
