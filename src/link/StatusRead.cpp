/*
 * Builds the status read job and decodes its responses into the shared working status record.
 * addStatusRead replaces the working record and queues twelve fixed read codes, plus the alarm
 * codes the current model descriptor supports. After the transport has collected the answers,
 * decodeAll feeds each stored response to its decoder in queue order and publishes the working
 * record as the current status. Model-dependent decoders read the descriptor that decodeModel
 * copies into `modelStatus`, so the "00" response, queued first, settles the model for the
 * responses after it. Payload fields are addressed by 1-based character position, with two hex
 * digits per byte.
 */
#include "link/StatusRead.h"

#include <cmath>
#include <optional>

#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "core/SystemCodePage.h"
#include "data/HumiditySensor.h"
#include "data/LoggerModel.h"
#include "data/LoggerStatus.h"
#include "link/HexDigits.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"

namespace StatusRead {

namespace {

// Every decoder writes through this reference to the record held by ApplicationStatus, not into a
// local copy.
LoggerStatus& working() {
    return ApplicationStatus::workingStatus();
}

// The descriptor that decides the model-dependent commands and decoders. A
// logger whose model never decoded is read as a new record's default model.
LoggerModel modelOfModelStatus() {
    const std::optional<LoggerStatus> model = ApplicationStatus::modelStatus();
    return model ? model->model : LoggerStatus().model;
}

std::optional<int> hexDigit(QChar c) {
    const std::optional<std::uint32_t> value = HexDigits::value(QStringView(&c, 1));
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

// `width` hex digits from 1-based `position`; unset when they run beyond the
// payload or are not all hexadecimal.
std::optional<int> hexField(const QString& payload, int position, int width) {
    // Positions are 1-based, so position 3 with width 2 reads the characters at indices 2 and 3.
    // An empty or short payload, or a position below 1, yields unset rather than a partial value.
    const qsizetype start = position - 1;
    if (start < 0 || start + width > payload.size()) return std::nullopt;
    const std::optional<std::uint32_t> value =
        HexDigits::value(QStringView(payload).mid(start, width));
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> hexPair(const QString& payload, int position) {
    return hexField(payload, position, 2);
}

std::optional<int> hexQuad(const QString& payload, int position) {
    return hexField(payload, position, 4);
}

// A pair past the end compares as a shorter string and so is not "01"; callers then fall back to
// seconds or one-time mode.
bool pairIs01(const QString& payload, int position) {
    return payload.mid(position - 1, 2) == QLatin1String("01");
}

// "YY MM DD hh mm ss" as one day count; unset when a part is out of range.
std::optional<double> readDateTime(const QString& payload) {
    // The six pairs are hexadecimal, so "1E" in the minute slot means 30 and "0C" in the month
    // slot means 12; the year is an offset from 2000.
    int part[6];
    for (int i = 0; i < 6; ++i) {
        const std::optional<int> v = hexPair(payload, 1 + 2 * i);
        if (!v) return std::nullopt;
        part[i] = *v;
    }
    const int yy = part[0], month = part[1], day = part[2];
    const int hour = part[3], minute = part[4], second = part[5];
    if (yy >= 100 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return DateTimeSerial::dateSerial(2000 + yy, month, day) +
           DateTimeSerial::timeSerial(hour, minute, second);
}

bool decodeAlarm(const QString& payload, bool upper) {
    // An error reply leaves both the switch and the temperature of that alarm untouched.
    if (payload.contains(QLatin1String("ERR\r"))) return false;
    const LoggerModel model = modelOfModelStatus();
    // An upper alarm needs a positive upper data number and a lower one needs the lower-enabled
    // flag; a model without them reports failure without writing anything.
    if (upper ? model.alarmUpperDataNumber() <= 0 : !model.alarmLowerEnabled()) return false;
    const std::optional<int> v = hexQuad(payload, 1);
    if (!v) return false;
    LoggerStatus& w = working();
    (upper ? w.upperAlarm : w.lowerAlarm) = (*v & 0x8000) ? AlarmSwitch::On : AlarmSwitch::Off;
    // A payload containing "0000" sets only the switch and keeps the temperature already stored.
    if (payload.contains(QLatin1String("0000"))) return true;
    // The sensor formula's result is rounded half up to whole degrees, so 24.5 becomes 25 and -3.5
    // becomes -3.
    const double celsius = std::floor(HumiditySensor::shtRawToCelsius(*v & 0x7FFF) + 0.5);
    (upper ? w.upperAlarmCelsius : w.lowerAlarmCelsius) = celsius;
    return true;
}

}  // namespace

void addStatusRead() {
    // The port is closed before queuing, so the start below always begins from a closed port.
    JobRunner::transport().portClose();
    // Because the working record is fresh, a field whose response fails keeps a new record's
    // default rather than a value from an earlier read.
    ApplicationStatus::newWorkingStatus();
    for (const char* code :
         {"00", "02", "12", "13", "15", "23", "42", "44", "45", "47", "49", "50"})
        JobRunner::addCommand(QString::fromLatin1(code));
    // The alarm codes follow the model of the previous read, because `modelStatus` is not reset
    // here; before any model has decoded, a new record's default model decides.
    const LoggerModel model = modelOfModelStatus();
    if (model.alarmUpperDataNumber() > 0) JobRunner::addCommand(QStringLiteral("1A"));
    if (model.alarmLowerDataNumber() > 0) JobRunner::addCommand(QStringLiteral("1B"));
    JobRunner::configurePortAndStart();
}

void decodeAll() {
    JobRunner::transport().portClose();
    const std::shared_ptr<JobCommands> list = JobRunner::commandList();
    // Without a command list nothing is decoded, yet the working record is still made current.
    if (list) {
        for (int i = 0; i <= list->lastIndex(); ++i)
            JobRunner::decodeResponse(list->items(i).outComNumber, list->items(i).inCommandStr);
    }
    // The record is published even when some decoders failed, so the panel shows whichever fields
    // did decode.
    ApplicationStatus::setCurrentStatus(working());
}

bool decodeModel(const QString& payload) {
    // The first model whose name occurs decides, in the table's order.
    for (const ModelEntry& row : LoggerModel::models()) {
        const QString name = QString::fromLatin1(row.response);
        const qsizetype at = payload.indexOf(name);
        if (at < 0) continue;
        const QString rest = payload.mid(at + name.size());
        // Two hex digits must follow the name directly. If either is missing or is not hex, the
        // method fails at once instead of trying later table rows.
        const std::optional<int> major = rest.size() >= 1 ? hexDigit(rest.at(0)) : std::nullopt;
        const std::optional<int> minor = rest.size() >= 2 ? hexDigit(rest.at(1)) : std::nullopt;
        if (!major || !minor) return false;
        working().model.setModel(row.model);
        // The copy is taken before the firmware version is written, so `modelStatus` holds the
        // model but not this response's version.
        ApplicationStatus::setModelStatus(working().deepCopy());
        // The second digit is padded to two places, so digits 1 and 5 give "1.05" (stored as 1.05)
        // and digits 1 and F give "1.15".
        working().firmwareVersion =
            QStringLiteral("%1.%2").arg(*major).arg(*minor, 2, 10, QLatin1Char('0')).toDouble();
        return true;
    }
    return false;
}

bool decodeClock(const QString& payload) {
    const std::optional<double> clock = readDateTime(payload);
    if (!clock) return false;
    working().loggerClock = *clock;
    return true;
}

bool decodeInterval(const QString& payload) {
    const std::optional<int> interval = hexPair(payload, 3);
    // Zero is rejected; two hex digits cannot exceed 255 anyway.
    if (!interval || *interval < 1 || *interval > 255) return false;
    // Characters 1-2 equal to "01" mean minutes; anything else means seconds.
    working().intervalUnit = pairIs01(payload, 1) ? IntervalUnit::Minutes : IntervalUnit::Seconds;
    working().interval = *interval;
    return true;
}

bool decodeRecStart(const QString& payload) {
    std::optional<double> start = readDateTime(payload);
    if (!start) return false;
    // Loggers of this kind report the start one second late.
    if (modelOfModelStatus().recStartDateTimeMinusOneSecond()) *start -= DateTimeSerial::ONE_SECOND;
    working().recordStart = *start;
    return true;
}

bool decodeReservation(const QString& payload) {
    // Layout: day at 1, hour at 3, minute at 5, unit at 7, interval at 9.
    const std::optional<int> day = hexPair(payload, 1);
    const std::optional<int> hour = hexPair(payload, 3);
    const std::optional<int> minute = hexPair(payload, 5);
    const std::optional<int> interval = hexPair(payload, 9);
    if (!day || !hour || !minute || !interval) return false;
    if (*day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *interval < 1 || *interval > 255)
        return false;
    LoggerStatus& w = working();
    // Only day, hour and minute carry meaning; the month is a fixed stand-in.
    w.reservedStart =
        DateTimeSerial::dateSerial(1999, 12, *day) + DateTimeSerial::timeSerial(*hour, *minute, 0);
    w.reservedIntervalUnit = pairIs01(payload, 7) ? IntervalUnit::Minutes : IntervalUnit::Seconds;
    w.reservedInterval = *interval;
    return true;
}

bool decodeUpperAlarm(const QString& payload) {
    return decodeAlarm(payload, true);
}

bool decodeLowerAlarm(const QString& payload) {
    return decodeAlarm(payload, false);
}

bool decodeMemoryPointer(const QString& payload) {
    const std::optional<int> address = hexQuad(payload, 1);
    // The pointer is the reported address divided by one record's size. For example, "0100" (256)
    // with a size of 2 gives 128. A model size of zero or less fails rather than dividing.
    const int size = modelOfModelStatus().oneDataSize();
    if (!address || size <= 0) return false;
    working().memoryPointer = *address / size;
    return true;
}

bool decodeState(const QString& payload) {
    const std::optional<int> f = hexPair(payload, 1);
    // For example, a flag of 0x0D gives Recording (0x0D & 3 = 1), a registered reservation, a low
    // battery and a normal end.
    if (!f || (*f & 3) == 3) return false;
    LoggerStatus& w = working();
    // Bits 0-1 the operation (3 is not sent), 2 a reservation, 3 a low
    // battery, 4 a recording the battery ended.
    static constexpr OperationState kOperation[] = {
        OperationState::Stopped, OperationState::Recording, OperationState::Paused};
    w.operation = kOperation[*f & 3];
    w.reservation = (*f & 4) ? ReservationState::Registered : ReservationState::None;
    w.battery = (*f & 8) ? BatteryState::Low : BatteryState::Normal;
    w.recordingEnd = (*f & 16) ? RecordingEnd::BatteryFailure : RecordingEnd::Normal;
    return true;
}

bool decodeRecordedMode(const QString& payload) {
    std::optional<int> n = hexPair(payload, 3);
    if (!n) return false;
    // Counts above 4 are read as 0, and one-time mode forces 0 whatever was sent. So "0003" gives
    // OneTime with count 0, and "0103" gives Loop with count 3.
    if (*n > 4) n = 0;
    LoggerStatus& w = working();
    if (pairIs01(payload, 1)) {
        w.recordedMode = RecordMode::Loop;
    } else {
        w.recordedMode = RecordMode::OneTime;
        n = 0;
    }
    w.loopCount = *n;
    return true;
}

bool decodeBattery(const QString& payload) {
    const std::optional<int> raw = hexQuad(payload, 1);
    if (!raw) return false;
    // The raw reading is scaled by 1.225/1023 and by 2.63, then rounded half up to tenths. For
    // example, "0200" (512) gives about 1.612 volts, stored as 1.6.
    const double volts = *raw * 1.225 / 1023 * 2.63;
    working().batteryVoltage = std::floor(volts * 10 + 0.5) / 10;
    return true;
}

bool decodeRecognitionName(const QString& payload) {
    QByteArray bytes;
    for (int position : {1, 3, 5, 7}) {
        const std::optional<int> b = hexPair(payload, position);
        // Each of the four bytes must be present and non-zero; a zero byte fails the whole name
        // and leaves the stored name as it was.
        if (!b || *b == 0) return false;
        bytes.append(static_cast<char>(*b));
    }
    // The text is padded with spaces and cut, so the name is exactly four characters even when the
    // code page yields fewer.
    working().loggerName = (SystemCodePage::toText(bytes) + QStringLiteral("    ")).left(4);
    return true;
}

bool decodeDownloadFlag(const QString& payload) {
    const std::optional<int> flag = hexPair(payload, 1);
    if (!flag) return false;
    // Any non-zero flag counts as downloaded.
    working().download = *flag != 0 ? DownloadState::Downloaded : DownloadState::NotDownloaded;
    return true;
}

bool decodeModeSetting(const QString& payload) {
    // This never fails: a missing or different pair means one-time mode.
    working().nextRecordMode = pairIs01(payload, 1) ? RecordMode::Loop : RecordMode::OneTime;
    return true;
}

}  // namespace StatusRead
