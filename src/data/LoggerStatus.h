#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/LoggerModel.h"

class DataSet;
class RawReadings;

// The logger's states. Each value is the status code the catalogue's status
// texts are looked up by (ApplicationStatus::statusCodeText); the decoders turn
// the logger's bits into these, and nothing else depends on the numbers.
enum class IntervalUnit { Seconds = 0, Minutes = 1 };
enum class AlarmSwitch { On = 2, Off = 3 };
enum class OperationState { Stopped = 4, Recording = 5, Paused = 6 };
enum class ReservationState { None = 7, Registered = 8 };
enum class BatteryState { Normal = 9, Low = 10 };
enum class RecordingEnd { Normal = 11, BatteryFailure = 12 };
enum class RecordMode { OneTime = 13, Loop = 14 };
enum class DownloadState { NotDownloaded = 15, Downloaded = 16 };

// The status code of a state, for the catalogue's status texts.
template <typename State>
std::optional<int> statusCode(std::optional<State> state) {
    if (!state) return std::nullopt;
    return static_cast<int>(*state);
}

// Everything known about one logger at one moment. A plain value: copies are
// independent, and a copy is a deep copy. Every field but the model may be
// unset; unset numbers count as 0 where the record computes with them, and the
// two texts are simply empty when nothing set them.
class LoggerStatus {
  public:
    LoggerModel model;
    std::optional<OperationState> operation;
    std::optional<ReservationState> reservation;
    std::optional<BatteryState> battery;
    // How the last recording ended.
    std::optional<RecordingEnd> recordingEnd;
    // Volts, to 0.1 V.
    std::optional<double> batteryVoltage;
    // Date-time of the first point in memory.
    std::optional<double> recordStart;
    // 1 … 255, in the unit below.
    std::optional<int> interval;
    std::optional<IntervalUnit> intervalUnit;
    // Memory slot written last, counted from 1; 0 after a new start.
    std::optional<std::int32_t> memoryPointer;
    // Reserved start: only day of month, hour and minute carry meaning.
    std::optional<double> reservedStart;
    std::optional<int> reservedInterval;
    std::optional<IntervalUnit> reservedIntervalUnit;
    // Mode of the data in memory.
    std::optional<RecordMode> recordedMode;
    // How often the recording has wrapped round the memory (0 … 4).
    std::optional<int> loopCount;
    QString loggerName;
    std::optional<DownloadState> download;
    std::optional<AlarmSwitch> upperAlarm = AlarmSwitch::Off;
    std::optional<AlarmSwitch> lowerAlarm = AlarmSwitch::Off;
    // Alarm limits, held in °C only.
    std::optional<double> upperAlarmCelsius = 35.0;
    std::optional<double> lowerAlarmCelsius = 15.0;
    // The logger's clock when the status was read.
    std::optional<double> loggerClock;
    // Free text; a data set read from a file carries the file name here.
    QString remark;
    // Record mode for the next recording.
    std::optional<RecordMode> nextRecordMode;
    // Firmware version, e.g. 1.02.
    std::optional<double> firmwareVersion;

    LoggerStatus deepCopy() const;

    // The alarm limits in °F; there is no separate °F storage.
    double upperAlarmFahrenheit() const;
    void setUpperAlarmFahrenheit(double fahrenheit);
    double lowerAlarmFahrenheit() const;
    void setLowerAlarmFahrenheit(double fahrenheit);

    // "v1.02"; "v0.00" when unset.
    QString versionText() const;
    // Blanks trimmed and every lowercase "v" removed; a text that is then not
    // a number stores 0.
    void setVersionText(const QString& text);

    // Number of points recorded in memory.
    std::int32_t recordedPoints() const;
    // Memory slot of the oldest point.
    std::int32_t recHeadPointer() const;
    // Record interval in days.
    double intervalSerial() const;
    // Time stamp of memory slot `pointer` (from 1).
    double recDateTime(std::int32_t pointer) const;
    // When the reserved start happens: the logger keeps no year or month of
    // it, so it is the first moment at or after the logger's clock with its
    // day of month, hour and minute (months without that day are passed
    // over, as the logger passes them). Unset without both.
    std::optional<double> reservedStartOccurrence() const;

    // Display texts of the logger panel and the record start dialog.
    QString loggerNameText() const;
    QString intervalText() const;
    QString reservedIntervalText() const;
    QString recordedPointsText() const;
    QString capacityText() const;
    QString firstPointTimeText() const;
    QString lastPointTimeText() const;
    QString recordStartText() const;
    QString reservedStartText() const;
    QString operationText() const;
    QString batteryVoltageText() const;
    QString nextRecordModeText() const;
    // In the temperature unit of the settings. In Celsius an unset limit is
    // set to 0 by reading the text; in Fahrenheit it shows 32 and stays unset.
    QString upperAlarmText();
    QString lowerAlarmText();
    QString loopCountText() const;

    // The model converts the raw readings into channels; this record adds the
    // time stamp and point mark series. Null when the raw record has no point.
    std::shared_ptr<DataSet> allData(const RawReadings& sensorData) const;
    // Flags the points of `allData` beyond the alarm limits that are ON.
    void alarmCheck(DataSet& allData) const;
    // The channel (from 1) an alarm watches; 0 or less when the model has no
    // such alarm.
    int alarmChannel(bool upper) const;
    // An alarm's limit as the check compares it with the stored values: in
    // °F when `fahrenheit`, else in °C, converted and never rounded, so that
    // a set in either unit finds the same points beyond it (27 °C is 80.6 °F,
    // not 81). Only the alarm texts show it as a whole number. Nothing while
    // the alarm is off or the model has none.
    std::optional<double> alarmLimit(bool upper, bool fahrenheit) const;
};
