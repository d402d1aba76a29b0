#include "link/SettingJobs.h"

#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "core/SystemCodePage.h"
#include "data/HumiditySensor.h"
#include "data/LoggerStatus.h"
#include "data/RecordRules.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "link/StatusRead.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace SettingJobs {

namespace {

constexpr int kAlarmOnBit = 0x8000;
constexpr int kRawLimitMask = 0x7FFF;

// The descriptor that decides which optional commands a job sends.
LoggerModel modelOfModelStatus() {
    const std::optional<LoggerStatus> model = ApplicationStatus::modelStatus();
    return model ? model->model : LoggerStatus().model;
}

void add(const char* code, const QString& parameter = QString()) {
    JobRunner::addCommand(QString::fromLatin1(code), parameter);
}

// Name, record mode, clock and the alarms the model has: what a start and a
// reservation both write first, in this order.
void addRecordSettings(LoggerStatus& p) {
    add("46", nameParameter(p.loggerName));
    add("43", modeParameter(p.nextRecordMode));
    add("01", clockParameter(Platform::clock().now()));
    const LoggerModel model = modelOfModelStatus();
    if (model.alarmUpperDataNumber() > 0)
        add("18", alarmParameter(p.upperAlarm, p.upperAlarmCelsius));
    if (model.alarmLowerEnabled()) add("19", alarmParameter(p.lowerAlarm, p.lowerAlarmCelsius));
}

// The pending settings as the builder sends them: the name padded as the
// logger will hold it, so a job that reads no status back shows it so too.
LoggerStatus takePending() {
    LoggerStatus p = ApplicationStatus::pendingStatus();
    QString name = p.loggerName;
    nameParameter(name);
    if (name != p.loggerName) {
        p.loggerName = name;
        ApplicationStatus::setPendingStatus(p);
    }
    return p;
}

}  // namespace

QString hex(long long value, int digits) {
    const QString text = QString::number(value, 16).toUpper();
    if (text.size() >= digits) return text.right(digits);
    return text.rightJustified(digits, u'0');
}

QString nameParameter(QString& name) {
    name = name.leftJustified(RecordRules::kNameLength, u' ', true);
    QString parameter;
    for (const QChar c : std::as_const(name)) {
        const QByteArray bytes = SystemCodePage::toBytes(QString(c));
        const int low = bytes.isEmpty() ? 0x20 : static_cast<unsigned char>(bytes.back());
        parameter += hex(low, 2);
    }
    return parameter;
}

QString modeParameter(std::optional<RecordMode> mode) {
    return mode == RecordMode::Loop ? QStringLiteral("01") : QStringLiteral("00");
}

QString clockParameter(double localNow) {
    // Whole seconds as the clock shows them; the small allowance keeps a time
    // that is a whole second from reading one second short.
    const double seconds = std::floor(localNow * 86400.0 + 1e-4);
    const DateTimeSerial::Parts t = DateTimeSerial::split(seconds / 86400.0);
    return hex(t.year % 100, 2) + hex(t.month, 2) + hex(t.day, 2) + hex(t.hour, 2) +
           hex(t.minute, 2) + hex(t.second, 2);
}

QString alarmParameter(std::optional<AlarmSwitch> status, std::optional<double> celsius) {
    // Halves to even, as the logger's own tool rounds. A limit outside what
    // the 15 bits hold is kept at their ends rather than spilling into the
    // on/off bit.
    const double raw = std::nearbyint(HumiditySensor::shtCelsiusToRaw(celsius.value_or(0.0)));
    int value = std::isnan(raw) ? 0 : static_cast<int>(std::clamp(raw, 0.0, double(kRawLimitMask)));
    if (status == AlarmSwitch::On) value |= kAlarmOnBit;
    return hex(value, 4);
}

QString intervalParameter(std::optional<IntervalUnit> unit, std::optional<int> value) {
    return hex(unit == IntervalUnit::Minutes ? 1 : 0, 2) + hex(value.value_or(10), 2);
}

QString reserveParameter(double reservedStart) {
    const DateTimeSerial::Parts t = DateTimeSerial::split(reservedStart);
    return hex(t.day, 2) + hex(t.hour, 2) + hex(t.minute, 2);
}

void addRecStartCommands() {
    JobRunner::transport().portClose();
    LoggerStatus p = takePending();
    addRecordSettings(p);
    // The interval command starts the recording: after every other setting.
    add("11", intervalParameter(p.intervalUnit, p.interval));
    add("42");
    add("13");
    JobRunner::configurePortAndStart();
}

void addStopCommands() {
    JobRunner::transport().portClose();
    add("17");
    StatusRead::addStatusRead();
}

void addReserveCommands() {
    JobRunner::transport().portClose();
    LoggerStatus p = takePending();
    addRecordSettings(p);
    add("14", reserveParameter(p.reservedStart.value_or(0.0)));
    add("16", intervalParameter(p.intervalUnit, p.interval));
    StatusRead::addStatusRead();
}

void addClockSetCommands() {
    JobRunner::transport().portClose();
    add("01", clockParameter(Platform::clock().now()));
    StatusRead::addStatusRead();
}

void addRecoNameSetCommands() {
    JobRunner::transport().portClose();
    LoggerStatus p = takePending();
    add("46", nameParameter(p.loggerName));
    StatusRead::addStatusRead();
}

void addRecModeSetCommands() {
    JobRunner::transport().portClose();
    const LoggerStatus p = ApplicationStatus::pendingStatus();
    add("43", modeParameter(p.nextRecordMode));
    StatusRead::addStatusRead();
}

void addDownloadedFlagCommands() {
    JobRunner::transport().portClose();
    add("48", QStringLiteral("01"));
    JobRunner::configurePortAndStart();
}

void recStarted() {
    LoggerStatus& w = ApplicationStatus::workingStatus();
    w = ApplicationStatus::pendingStatus();
    // A new recording starts on an empty memory that nobody has downloaded.
    w.memoryPointer = 0;
    w.loopCount = 0;
    w.download = DownloadState::NotDownloaded;
    StatusRead::decodeAll();
}

void stoppedThenDownload() {
    StatusRead::decodeAll();
    if (ApplicationStatus::workingStatus().recordedPoints() <= 0) {
        Platform::messages().show(catalogue().LANG_0044(), MessageButtons::Ok);
        return;
    }
    JobRunner::runJob(Job::Download);
}

void settingDone() {
    JobRunner::transport().portClose();
    Platform::messages().show(catalogue().LANG_0101(), MessageButtons::Ok);
    StatusRead::decodeAll();
}

void markedDownloaded() {
    JobRunner::transport().portClose();
    const std::shared_ptr<JobCommands> list = JobRunner::commandList();
    if (!list || list->lastIndex() < 0) return;
    if (!list->items(0).inCommandStr.contains(QLatin1String("48"))) return;
    LoggerStatus& w = ApplicationStatus::workingStatus();
    w.download = DownloadState::Downloaded;
    ApplicationStatus::setCurrentStatus(w);
}

}  // namespace SettingJobs
