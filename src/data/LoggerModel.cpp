/*
 * Maps a model number to its table row, and that row's type to a row of per-type properties, then
 * turns raw readings into a data set of channels. The property getters look up
 * `modelRow(model_).type` and then `typeRow` of that type on every call, so nothing is cached and
 * `setModel` takes effect at once. `allData` dispatches through the type row's member-function
 * pointer to one builder. The builder creates the channels, fills them point by point from the raw
 * series and, for temperature types, converts them to Fahrenheit when the settings ask for it.
 * `allData` then sets each resulting channel's minimum digit.
 */
#include "data/LoggerModel.h"

#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/HumiditySensor.h"
#include "data/RawConversion.h"
#include "data/RawReadings.h"

namespace {

// Searched in this order (see `models`); models 4 and 5 are not in number
// order, and model 6 names itself differently from how it is shown.
// clang-format off
constexpr ModelEntry kModels[] = {
    // model  answer         shown          type
    {0,       "QM610-V(30)", "QM610-V(30)", 0},
    {1,       "QM610-V",     "QM610-V",     1},
    {2,       "QM610-A",     "QM610-A",     2},
    {3,       "QM630-TH",    "QM630-TH",    3},
    {5,       "QM650-TK",    "QM650-TK",    4},
    {4,       "DN-630TH",    "DN-630TH",    3},
    {6,       "DN-650TK",    "DN-650K",     4},
};
// clang-format on

// A model number no logger has: shown as such, handled as temperature and
// humidity.
constexpr ModelEntry kUnknownModel = {-1, "", "--", 3};

using Builder = std::shared_ptr<DataSet> (LoggerModel::*)(const RawReadings&) const;

// What every model of one type shares. The main value limits are given in
// Celsius and in Fahrenheit; they differ only where the main value is a
// temperature.
struct ModelTypeRow {
    // Matched against `ModelEntry::type` by `typeRow`; the first row with an equal type is used.
    int type;
    int recMaxPoint;
    // Shortest record interval in seconds; it is empty only in `kNoType`.
    std::optional<int> intervalMinimumSec;
    bool appSettingEnabled;
    // Channel numbers counted from 1; -1 here, and 0 in `kNoType`, fall in the "0 or less" range
    // that means the logger has no such alarm.
    int alarmUpperDataNumber;
    int alarmLowerDataNumber;
    bool alarmLowerEnabled;
    // Type 4's Fahrenheit pair is the Celsius pair converted: 999.9 × 1.8 + 32 = 1831.82 and -200
    // × 1.8 + 32 = -328. Types 0 to 2 repeat the same numbers because their main value is not a
    // temperature.
    double upperC, lowerC;
    double upperF, lowerF;
    int oneDataSize;
    bool recStartMinusOneSecond;
    // Handed to every channel by `allData`: -3 for the two voltage types, -2 for the others.
    int minimumDigit;
    // Member function that `allData` calls on the model; it is null in `kNoType`, which makes
    // `allData` return null.
    Builder build;
};

// clang-format off
constexpr ModelTypeRow kModelTypes[] = {
    // type  memory  interval  settings  alarm up/low  low on   upper/lower C    upper/lower F   bytes  start-1s digit builder
    {0,      30000,  1,        false,    -1, -1,       false,   30,    -30,      30,      -30,   2,     false,   -3,   &LoggerModel::allData610v30},
    {1,      30000,  1,        false,    -1, -1,       false,   10,    -10,      10,      -10,   2,     false,   -3,   &LoggerModel::allData610v10},
    {2,      30000,  1,        false,    -1, -1,       false,   100,   -100,     100,     -100,  2,     false,   -2,   &LoggerModel::allData610a},
    {3,      15000,  2,        true,     1,  1,        true,    70,    -20,      158,     -4,    4,     false,   -2,   &LoggerModel::allData630},
    {4,      15000,  5,        true,     -1, -1,       false,   999.9, -200,     1831.82, -328,  4,     true,    -2,   &LoggerModel::allData650},
};
// A type outside the table holds nothing and builds nothing.
constexpr ModelTypeRow kNoType =
    {-1,     0,      {},       false,    0,  0,        false,   0,     0,        0,       0,     0,     false,   0,    nullptr};
// clang-format on

const ModelEntry& modelRow(int model) {
    // A number with no row, such as -1 or 7, falls through to `kUnknownModel`, whose type 3 makes
    // the logger behave as a temperature/humidity model.
    for (const ModelEntry& row : kModels)
        if (row.model == model) return row;
    return kUnknownModel;
}

// A type without a row gets `kNoType`: no memory, no interval, no alarms and no builder.
const ModelTypeRow& typeRow(int type) {
    for (const ModelTypeRow& row : kModelTypes)
        if (row.type == type) return row;
    return kNoType;
}

// The settings' temperature mode 1 selects Fahrenheit; any other value reads as Celsius.
bool fahrenheit() {
    return ApplicationStatus::readTempMode() == 1;
}

}  // namespace

// The array converts to a span over all seven rows in declaration order; the span refers to static
// storage, so it stays valid for the program's life.
std::span<const ModelEntry> LoggerModel::models() {
    return kModels;
}

QString LoggerModel::name() const {
    // A model line read from a file takes precedence over the table name, even when the model
    // number is known.
    if (!otherModelName_.isEmpty()) return otherModelName_;
    return QString::fromLatin1(modelRow(model_).name);
}

int LoggerModel::modelType() const {
    return modelRow(model_).type;
}

int LoggerModel::maxPoints() const {
    return typeRow(modelType()).recMaxPoint;
}

std::optional<int> LoggerModel::minimumIntervalSeconds() const {
    return typeRow(modelType()).intervalMinimumSec;
}

bool LoggerModel::appSettingEnabled() const {
    return typeRow(modelType()).appSettingEnabled;
}

int LoggerModel::alarmUpperDataNumber() const {
    return typeRow(modelType()).alarmUpperDataNumber;
}

int LoggerModel::alarmLowerDataNumber() const {
    return typeRow(modelType()).alarmLowerDataNumber;
}

bool LoggerModel::alarmLowerEnabled() const {
    return typeRow(modelType()).alarmLowerEnabled;
}

// Example: a type 3 logger with the setting in Fahrenheit gets 158, the equivalent of its 70 °C
// limit.
double LoggerModel::mainValueUpperLimit() const {
    const ModelTypeRow& row = typeRow(modelType());
    return fahrenheit() ? row.upperF : row.upperC;
}

double LoggerModel::mainValueLowerLimit() const {
    const ModelTypeRow& row = typeRow(modelType());
    return fahrenheit() ? row.lowerF : row.lowerC;
}

int LoggerModel::oneDataSize() const {
    return typeRow(modelType()).oneDataSize;
}

bool LoggerModel::recStartDateTimeMinusOneSecond() const {
    return typeRow(modelType()).recStartMinusOneSecond;
}

int LoggerModel::minimumDigit() const {
    return typeRow(modelType()).minimumDigit;
}

namespace {

// A new data set with one new channel per code, the kind codes set.
std::shared_ptr<DataSet> newDataSet(std::initializer_list<int> codes) {
    auto data = std::make_shared<DataSet>();
    for (const int code : codes) {
        auto channel = std::make_shared<Series>();
        // The kind code selects what a channel holds; `allGetDewPointC` finds the temperature and
        // humidity channels by codes 11 and 13.
        channel->kind.setCode(code);
        data->dataValueAdd(std::move(channel));
    }
    return data;
}

bool hasPoints(const RawReadings& raw) {
    // A record is empty when it has no first raw series or that series' `maxIndex` is 0; the
    // second series is optional.
    return raw.data1 && raw.data1->maxIndex() != 0;
}

// Second raw series of a record; a missing one reads as 0.
double raw2(const RawReadings& raw, int i) {
    return raw.data2 ? raw.data2->baseValue(i).toDouble() : 0.0;
}

std::shared_ptr<DataSet> singleChannel(const RawReadings& raw, int code,
                                       double (*convert)(double)) {
    auto data = newDataSet({code});
    if (!hasPoints(raw)) return nullptr;
    // Channels are numbered from 1, like the raw indices read in the loop below.
    Series& channel = *data->dataValue(1);
    const int count = raw.data1->size();
    // One converted value per raw point, in raw order, so point i of the channel matches raw index
    // i.
    for (int i = 1; i <= count; ++i)
        channel.addOneData(convert(raw.data1->baseValue(i).toDouble()));
    return data;
}

// Builders call this last, so every conversion and the dew point are computed in °C before the set
// changes unit.
void temperatureUnitStep(DataSet& data) {
    if (ApplicationStatus::readTempMode() == 1) data.channelToFahrenheit();
}

}  // namespace

std::shared_ptr<DataSet> LoggerModel::allData(const RawReadings& raw) const {
    const Builder build = typeRow(modelType()).build;
    if (!build) return nullptr;
    // Calls the builder of the model's type on this object; for example, model 4 (type 3) runs
    // `allData630`.
    std::shared_ptr<DataSet> data = (this->*build)(raw);
    if (!data) return nullptr;
    // Runs after the builder, so channels the builder appended, such as the dew point, get the
    // digit too.
    for (int i = 1; i <= data->dataValueCount(); ++i)
        data->dataValue(i)->setMinimumDigit(minimumDigit());
    return data;
}

std::shared_ptr<DataSet> LoggerModel::allData610v30(const RawReadings& raw) const {
    return singleChannel(raw, 18, RawConversion::rawToVoltage30);
}

std::shared_ptr<DataSet> LoggerModel::allData610v10(const RawReadings& raw) const {
    return singleChannel(raw, 16, RawConversion::rawToVoltage10);
}

std::shared_ptr<DataSet> LoggerModel::allData610a(const RawReadings& raw) const {
    return singleChannel(raw, 17, RawConversion::rawToCurrent);
}

std::shared_ptr<DataSet> LoggerModel::allData630(const RawReadings& raw) const {
    // Temperature is channel 1 and humidity channel 2; the type 3 row's alarms watch channel 1.
    auto data = newDataSet({11, 13});
    if (!hasPoints(raw)) return nullptr;
    Series& temperature = *data->dataValue(1);
    Series& humidity = *data->dataValue(2);
    const int count = raw.data1->size();
    for (int i = 1; i <= count; ++i) {
        // Each humidity point is compensated with the temperature at the same index; `raw2`
        // supplies 0 where the record has no second series.
        const HumiditySensor::TemperatureHumidity th =
            HumiditySensor::shtRawToHumidity(raw.data1->baseValue(i).toDouble(), raw2(raw, i));
        temperature.addOneData(th.celsius);
        humidity.addOneData(th.humidity);
    }
    // Built from the Celsius channels before `temperatureUnitStep`, because `dewPointCelsius`
    // expects °C. It is appended as channel 3 only when both input channels were found.
    if (auto dewPoint = allGetDewPointC(*data)) data->dataValueAdd(std::move(dewPoint));
    temperatureUnitStep(*data);
    return data;
}

std::shared_ptr<DataSet> LoggerModel::allData650(const RawReadings& raw) const {
    auto data = newDataSet({11});
    if (!hasPoints(raw)) return nullptr;
    Series& temperature = *data->dataValue(1);
    const int count = raw.data1->size();
    for (int i = 1; i <= count; ++i) {
        // The thermocouple conversion takes the second raw series at the same index as well; it
        // gets 0 when that series is absent.
        temperature.addOneData(RawConversion::thermocoupleRawToCelsius(
            raw.data1->baseValue(i).toDouble(), raw2(raw, i)));
    }
    temperatureUnitStep(*data);
    return data;
}

std::shared_ptr<Series> LoggerModel::allGetDewPointC(const DataSet& data) const {
    std::shared_ptr<Series> temperature;
    std::shared_ptr<Series> humidity;
    // A later channel with the same code replaces an earlier one, so the last match of each code
    // is used.
    for (int i = 1; i <= data.dataValueCount(); ++i) {
        const auto channel = data.dataValue(i);
        if (channel->kind.code() == 11) temperature = channel;
        if (channel->kind.code() == 13) humidity = channel;
    }
    if (!temperature || !humidity) return nullptr;
    auto dewPoint = std::make_shared<Series>();
    dewPoint->kind.setCode(14);
    // The count comes from the temperature channel and humidity is read at the same indices, so
    // both channels must hold at least this many points.
    const int count = temperature->size();
    for (int i = 1; i <= count; ++i) {
        dewPoint->addOneData(HumiditySensor::dewPointCelsius(temperature->baseValue(i).toDouble(),
                                                             humidity->baseValue(i).toDouble()));
    }
    return dewPoint;
}
