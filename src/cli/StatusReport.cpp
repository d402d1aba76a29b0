/*
 * Turns a logger's device details and status into terminal text or JSON for `status` and `list`.
 * Helpers in the anonymous namespace map each optional status field to a JSON value, which is null
 * when the field is unset. Every line meant for a terminal goes through TerminalText::escaped.
 * `json` only reads the status; `text` passes it to StatusTable::rows, so it prints the same rows
 * as the panel. `listText` prints one tab-separated line per logger, and `listJson` builds an
 * indented JSON array.
 */
#include "cli/StatusReport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/LoggerStatus.h"
#include "data/RecordRules.h"
#include "data/StatusTable.h"
#include "platform/TerminalText.h"

namespace StatusReport {

namespace {

// The JSON word of each state, by its status code.
struct StateWord {
    int code;
    const char* word;
};
// Looked up by code alone, so codes of different enums must not collide. Two states may share a
// word, as both Normal states here map to "normal".
constexpr StateWord kStateWords[] = {
    {static_cast<int>(AlarmSwitch::On), "on"},
    {static_cast<int>(AlarmSwitch::Off), "off"},
    {static_cast<int>(OperationState::Stopped), "stopped"},
    {static_cast<int>(OperationState::Recording), "recording"},
    {static_cast<int>(OperationState::Paused), "paused"},
    {static_cast<int>(ReservationState::None), "none"},
    {static_cast<int>(ReservationState::Registered), "registered"},
    {static_cast<int>(BatteryState::Normal), "normal"},
    {static_cast<int>(BatteryState::Low), "low"},
    {static_cast<int>(RecordingEnd::Normal), "normal"},
    {static_cast<int>(RecordingEnd::BatteryFailure), "battery-failure"},
    {static_cast<int>(RecordMode::OneTime), "one-time"},
    {static_cast<int>(RecordMode::Loop), "loop"},
    {static_cast<int>(DownloadState::NotDownloaded), "not-downloaded"},
    {static_cast<int>(DownloadState::Downloaded), "downloaded"},
};

template <typename State>
QJsonValue word(std::optional<State> state) {
    // Uses the first entry whose code matches. An unset state, or a code missing from the table,
    // gives null.
    const std::optional<int> code = statusCode(state);
    if (code)
        for (const StateWord& w : kStateWords)
            if (w.code == *code) return QString::fromLatin1(w.word);
    return QJsonValue::Null;
}

QJsonValue time(std::optional<double> serial) {
    if (!serial) return QJsonValue::Null;
    // An empty ISO text from the conversion becomes null, just like an unset serial.
    const QString text = DateTimeSerial::isoText(*serial);
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue number(std::optional<double> value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Any unit other than Minutes, including an unset one, is written as seconds: a value of 10 with
// no unit gives {"value":10,"unit":"s"}.
QJsonValue interval(std::optional<int> value, std::optional<IntervalUnit> unit) {
    if (!value) return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("value"), *value},
                       {QStringLiteral("unit"), unit == IntervalUnit::Minutes ? "m" : "s"}};
}

// Returns null when the model has no alarm of this kind. Otherwise the limit is rounded to two
// decimals: 25.456 becomes round(2545.6)/100 = 25.46.
QJsonValue alarm(bool present, std::optional<AlarmSwitch> state, double limit) {
    if (!present) return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("state"), word(state)},
                       {QStringLiteral("limit"), std::round(limit * 100) / 100}};
}

// An empty device path is written as null, not as "".
QJsonObject deviceJson(const LoggerSession::Device& device) {
    return QJsonObject{
        {QStringLiteral("serial"), device.serial},
        {QStringLiteral("description"), device.description},
        {QStringLiteral("com"), device.com},
        {QStringLiteral("device"),
         device.path.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(device.path)},
    };
}

// A line for the terminal: what the logger and the bus hand over (its name,
// serial numbers, device paths) could hold characters a terminal obeys.
QByteArray line(const QString& text) {
    return TerminalText::escaped(text) + '\n';
}

}  // namespace

// Prints the serial and COM lines, adding the device path in parentheses only when known, then a
// blank line, then the panel rows.
QByteArray text(const LoggerSession::Device& device, LoggerStatus& status) {
    QByteArray out;
    out += line(QStringLiteral("serial: ") + device.serial);
    out += line(QStringLiteral("COM: %1").arg(device.com) +
                (device.path.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(device.path)));
    out += '\n';
    for (const StatusTable::Row& row : StatusTable::rows(status)) {
        // A row without a label prints its value alone. A row marked gapAfter is followed by a
        // blank line.
        out += line(row.label.isEmpty() ? row.value : row.label + QStringLiteral(": ") + row.value);
        if (row.gapAfter) out += '\n';
    }
    return out;
}

// A tempMode of 1 writes the alarm limits in Fahrenheit; any other value writes them in Celsius,
// and an unset Celsius limit becomes 0.
QJsonObject json(const LoggerSession::Device& device, const LoggerStatus& s, int tempMode) {
    const bool fahrenheit = tempMode == 1;
    const bool hasRecord = s.recordStart.has_value();
    const int points = s.recordedPoints();
    QJsonObject o = deviceJson(device);
    o.insert(QStringLiteral("model"), s.model.name());
    o.insert(QStringLiteral("firmware"), number(s.firmwareVersion));
    o.insert(QStringLiteral("state"), word(s.operation));
    o.insert(QStringLiteral("battery"),
             QJsonObject{{QStringLiteral("volts"), number(s.batteryVoltage)},
                         {QStringLiteral("state"), word(s.battery)},
                         {QStringLiteral("replace"), RecordRules::batteryTooLow(s)}});
    o.insert(QStringLiteral("name"), s.loggerName);
    o.insert(QStringLiteral("nextRecordMode"), word(s.nextRecordMode));
    o.insert(QStringLiteral("recordedMode"), word(s.recordedMode));
    // Without a record start there is no recording, so the interval is null and the point count is
    // forced to 0.
    o.insert(QStringLiteral("interval"),
             hasRecord ? interval(s.interval, s.intervalUnit) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("points"), hasRecord ? points : 0);
    o.insert(QStringLiteral("capacity"), s.model.maxPoints());
    o.insert(QStringLiteral("loops"), s.loopCount.value_or(0));
    o.insert(QStringLiteral("recordStart"), time(s.recordStart));
    // The first and last record times need at least one point. The last one is read at
    // memoryPointer, taken as 0 when unset.
    const bool hasPoints = hasRecord && points > 0;
    o.insert(QStringLiteral("firstRecord"),
             hasPoints ? time(s.recDateTime(s.recHeadPointer())) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("lastRecord"), hasPoints
                                               ? time(s.recDateTime(s.memoryPointer.value_or(0)))
                                               : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("recordingEnd"), word(s.recordingEnd));
    o.insert(QStringLiteral("download"), word(s.download));
    o.insert(QStringLiteral("loggerClock"), time(s.loggerClock));
    o.insert(QStringLiteral("alarms"),
             QJsonObject{
                 {QStringLiteral("unit"), fahrenheit ? "F" : "C"},
                 {QStringLiteral("upper"),
                  alarm(s.model.alarmUpperDataNumber() > 0, s.upperAlarm,
                        fahrenheit ? s.upperAlarmFahrenheit() : s.upperAlarmCelsius.value_or(0))},
                 {QStringLiteral("lower"),
                  alarm(s.model.alarmLowerDataNumber() > 0, s.lowerAlarm,
                        fahrenheit ? s.lowerAlarmFahrenheit() : s.lowerAlarmCelsius.value_or(0))},
             });
    // The reservation's start and interval are filled in only while a reservation is Registered;
    // otherwise both are null.
    const bool reserved = s.reservation == ReservationState::Registered;
    o.insert(QStringLiteral("reservation"),
             QJsonObject{
                 {QStringLiteral("state"), word(s.reservation)},
                 {QStringLiteral("start"),
                  reserved ? time(s.reservedStartOccurrence()) : QJsonValue(QJsonValue::Null)},
                 {QStringLiteral("interval"),
                  reserved ? interval(s.reservedInterval, s.reservedIntervalUnit)
                           : QJsonValue(QJsonValue::Null)},
             });
    return o;
}

QByteArray listText(const QList<Listed>& loggers) {
    QByteArray out;
    for (const Listed& l : loggers) {
        QString model = l.model.value_or(QStringLiteral("-"));
        // A logger held by another program shows the catalogue's text in place of its model.
        if (l.inUse) model = catalogue().LANG_0159();
        // Unknown model and path both print as "-", so each line always has four fields.
        const QString fields[] = {l.device.serial, QStringLiteral("COM%1").arg(l.device.com),
                                  l.device.path.isEmpty() ? QStringLiteral("-") : l.device.path,
                                  model};
        QByteArrayList shown;
        for (const QString& field : fields) shown.append(TerminalText::escaped(field));
        out += shown.join('\t') + '\n';
    }
    return out;
}

QByteArray listJson(const QList<Listed>& loggers) {
    QJsonArray array;
    for (const Listed& l : loggers) {
        QJsonObject o = deviceJson(l.device);
        // A logger that did not answer gets a model of null, not "-".
        o.insert(QStringLiteral("model"),
                 l.model ? QJsonValue(*l.model) : QJsonValue(QJsonValue::Null));
        o.insert(QStringLiteral("inUse"), l.inUse);
        array.append(o);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

}  // namespace StatusReport
