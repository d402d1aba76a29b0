#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <span>

class DataSet;
class Series;
class RawReadings;

// One logger model as the application knows it.
struct ModelEntry {
    int model;             // the number `LoggerModel` takes as its model
    const char* response;  // how the logger names itself in its model answer
    const char* name;      // how the model is shown
    int type;              // what the model is made of; see `modelType`
};

// What differs between the logger models: memory size, shortest interval,
// alarms, accepted main value range, record size, clock quirks, display digits
// and how raw readings become channels. A plain value; every property is read
// from the model table on each call.
class LoggerModel {
  public:
    // Every model, in the order a model answer is searched: a name that holds
    // another ("QM610-V(30)" holds "QM610-V") comes before it.
    static std::span<const ModelEntry> models();

    void setModel(int model) { model_ = model; }
    int model() const { return model_; }
    void setOtherModelName(const QString& name) { otherModelName_ = name; }

    LoggerModel deepCopy() const { return *this; }

    // The file's model line when one was read, else the model number's name.
    QString name() const;
    // 0 voltage 30 V, 1 voltage 10 V, 2 current, 3 temperature/humidity,
    // 4 type K thermocouple; unknown model numbers behave as 3.
    int modelType() const;

    int maxPoints() const;
    // Empty for a type outside 0 … 4.
    std::optional<int> minimumIntervalSeconds() const;
    bool appSettingEnabled() const;
    // Channel number an alarm watches; 0 or less: the logger has no such alarm.
    int alarmUpperDataNumber() const;
    int alarmLowerDataNumber() const;
    bool alarmLowerEnabled() const;
    // Accepted range of the main channel, in the temperature unit of the
    // settings for temperature loggers.
    double mainValueUpperLimit() const;
    double mainValueLowerLimit() const;
    // Bytes per record in the logger's memory.
    int oneDataSize() const;
    // The logger reports its record start one second late.
    bool recStartDateTimeMinusOneSecond() const;
    int minimumDigit() const;

    // Raw readings to a data set with the model's channels; null when the raw
    // record holds no point. Time stamps, point marks and status stay empty.
    std::shared_ptr<DataSet> allData(const RawReadings& raw) const;

    std::shared_ptr<DataSet> allData610v30(const RawReadings& raw) const;
    std::shared_ptr<DataSet> allData610v10(const RawReadings& raw) const;
    std::shared_ptr<DataSet> allData610a(const RawReadings& raw) const;
    std::shared_ptr<DataSet> allData630(const RawReadings& raw) const;
    std::shared_ptr<DataSet> allData650(const RawReadings& raw) const;
    // Dew point series from the last temperature (°C) and humidity channels of
    // the set; null when one of them is missing.
    std::shared_ptr<Series> allGetDewPointC(const DataSet& data) const;

  private:
    int model_ = 3;
    QString otherModelName_;
};
