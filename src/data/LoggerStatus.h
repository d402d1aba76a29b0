#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/LoggerModel.h"

class DataSet;
class RawReadings;

// Everything known about one logger at one moment. A plain value: copies are
// independent, and a copy is a deep copy. Every field but the model may be
// unset; unset numbers count as 0 where the record computes with them, and the
// two texts are simply empty when nothing set them.
class LoggerStatus {
  public:
    LoggerModel HARDSTAT_MODEL;
    // Shared status codes (4 stopped, 5 recording, 6 paused).
    std::optional<int> HARDSTAT_STATE_OF_OPERATION;
    // 7 no reservation, 8 reservation registered.
    std::optional<int> HARDSTAT_STATE_OF_RESERVATION;
    // 9 normal, 10 voltage low.
    std::optional<int> HARDSTAT_STATE_OF_BATTERY;
    // 11 no abnormality, 12 recording ended by a battery failure.
    std::optional<int> HARDSTAT_STATE_OF_RECODE;
    // Volts, to 0.1 V.
    std::optional<double> HARDSTAT_VOLTAGE_OF_BATTERY;
    // Date-time of the first point in memory.
    std::optional<double> HARDSTAT_REC_START_DATE;
    // 1 … 255, in the unit below (0 seconds, 1 minutes).
    std::optional<int> HARDSTAT_REC_INTERVAL_VAL;
    std::optional<int> HARDSTAT_REC_INTERVAL_UNIT;
    // Memory slot written last, counted from 1; 0 after a new start.
    std::optional<std::int32_t> HARDSTAT_REC_MEMORY_POINTER;
    // Reserved start: only day of month, hour and minute carry meaning.
    std::optional<double> HARDSTAT_RESERVE_REC_START_DATE;
    std::optional<int> HARDSTAT_RESERVE_REC_INTERVAL_VAL;
    std::optional<int> HARDSTAT_RESERVE_REC_INTERVAL_UNIT;
    // Mode of the data in memory: 13 one-time, 14 loop.
    std::optional<int> HARDSTAT_REC_MODE_RECORDED;
    // How often the recording has wrapped round the memory (0 … 4).
    std::optional<int> HARDSTAT_LOOP_COUNT;
    QString HARDSTAT_RECOGNITION_NAME;
    // 15 not downloaded, 16 downloaded.
    std::optional<int> HARDSTAT_DOWNLOAD_FLAG;
    // 2 ON, 3 OFF.
    std::optional<int> HARDSTAT_ALARM_UPPER_BOUND_STATUS = 3;
    std::optional<int> HARDSTAT_ALARM_LOWER_BOUND_STATUS = 3;
    // Alarm limits, held in °C only.
    std::optional<double> HARDSTAT_ALARM_UPPER_BOUND_VAL_C = 35.0;
    std::optional<double> HARDSTAT_ALARM_LOWER_BOUND_VAL_C = 15.0;
    // The logger's clock when the status was read.
    std::optional<double> HARDSTAT_CLOCK;
    // Free text; a data set read from a file carries the file name here.
    QString HARDSTAT_OTHERS;
    // Record mode for the next recording: 13 one-time, 14 loop.
    std::optional<int> HARDSTAT_REC_MODE_NOW_SETTING;
    // Firmware version, e.g. 1.02.
    std::optional<double> HARDSTAT_VERSION_VAL;

    LoggerStatus GetDeepCopy() const;

    // The alarm limits in °F; there is no separate °F storage.
    double HARDSTAT_ALARM_UPPER_BOUND_VAL_F() const;
    void setHARDSTAT_ALARM_UPPER_BOUND_VAL_F(double fahrenheit);
    double HARDSTAT_ALARM_LOWER_BOUND_VAL_F() const;
    void setHARDSTAT_ALARM_LOWER_BOUND_VAL_F(double fahrenheit);

    // "v1.02"; "v0.00" when unset.
    QString HARDSTAT_VERSION() const;
    // Blanks trimmed and every lowercase "v" removed; a text that is then not
    // a number stores 0.
    void setHARDSTAT_VERSION(const QString& text);

    // Number of points recorded in memory.
    std::int32_t HARDSTAT_REC_POINT() const;
    // Memory slot of the oldest point.
    std::int32_t RecHeadPointer() const;
    // Record interval in days.
    double IntervalSerial() const;
    // Time stamp of memory slot `pointer` (from 1).
    double GetRecDateTime(std::int32_t pointer) const;

    // Display texts of the logger panel and the record start dialog.
    QString INFOMATION_RECOGNITION_NAME() const;
    QString INFOMATION_REC_INTERVAL() const;
    QString INFOMATION_RESERVATION_INTERVAL() const;
    QString INFOMATION_REC_POINT() const;
    QString INFOMATION_REC_MAX_POINT() const;
    QString INFOMATION_REC_DATA_HEAD_DATE() const;
    QString INFOMATION_REC_DATA_END_DATE() const;
    QString INFOMATION_REC_START_DATE() const;
    QString INFOMATION_RESERVATION_START_DATE() const;
    QString INFOMATION_STATE_OF_OPERATION() const;
    QString INFOMATION_VOLTAGE_OF_BATTERY() const;
    QString INFOMATION_REC_MODE_NOW_SETTING() const;
    // In the temperature unit of the settings. In Celsius an unset limit is
    // set to 0 by reading the text; in Fahrenheit it shows 32 and stays unset.
    QString INFOMATION_ALARM_UPPER_BOUND();
    QString INFOMATION_ALARM_LOWER_BOUND();
    QString INFOMATION_LOOP() const;
    QString INFOMATION_VERSION() const;

    // The model converts the raw readings into channels; this record adds the
    // time stamp and point mark series. Null when the raw record has no point.
    std::shared_ptr<DataSet> GetAllData(const RawReadings& sensorData) const;
    // Flags the points of `allData` beyond the alarm limits that are ON.
    void AlarmCheck(DataSet& allData) const;
};
