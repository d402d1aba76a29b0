#include "data/LoggerModel.h"

#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/HumiditySensor.h"
#include "data/RawConversion.h"
#include "data/RawReadings.h"

namespace {

// Searched in this order (see `Models`); models 4 and 5 are not in number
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
    int type;
    int recMaxPoint;
    std::optional<int> intervalMinimumSec;
    bool appSettingEnabled;
    int alarmUpperDataNumber;
    int alarmLowerDataNumber;
    bool alarmLowerEnabled;
    double upperC, lowerC;
    double upperF, lowerF;
    int oneDataSize;
    bool recStartMinusOneSecond;
    int minimumDigit;
    Builder build;
};

// clang-format off
constexpr ModelTypeRow kModelTypes[] = {
    // type  memory  interval  settings  alarm up/low  low on   upper/lower C    upper/lower F   bytes  start-1s digit builder
    {0,      30000,  1,        false,    -1, -1,       false,   30,    -30,      30,      -30,   2,     false,   -3,   &LoggerModel::GetAllData_610V_30},
    {1,      30000,  1,        false,    -1, -1,       false,   10,    -10,      10,      -10,   2,     false,   -3,   &LoggerModel::GetAllData_610V_10},
    {2,      30000,  1,        false,    -1, -1,       false,   100,   -100,     100,     -100,  2,     false,   -2,   &LoggerModel::GetAllData_610A},
    {3,      15000,  2,        true,     1,  1,        true,    70,    -20,      158,     -4,    4,     false,   -2,   &LoggerModel::GetAllData_630},
    {4,      15000,  5,        true,     -1, -1,       false,   999.9, -200,     1831.82, -328,  4,     true,    -2,   &LoggerModel::GetAllData_650},
};
// A type outside the table holds nothing and builds nothing.
constexpr ModelTypeRow kNoType =
    {-1,     0,      {},       false,    0,  0,        false,   0,     0,        0,       0,     0,     false,   0,    nullptr};
// clang-format on

const ModelEntry& ModelRow(int model) {
    for (const ModelEntry& row : kModels)
        if (row.model == model) return row;
    return kUnknownModel;
}

const ModelTypeRow& TypeRow(int type) {
    for (const ModelTypeRow& row : kModelTypes)
        if (row.type == type) return row;
    return kNoType;
}

bool Fahrenheit() {
    return ApplicationStatus::ReadTempMode() == 1;
}

}  // namespace

std::span<const ModelEntry> LoggerModel::Models() {
    return kModels;
}

QString LoggerModel::name() const {
    if (!OtherModelName_.isEmpty()) return OtherModelName_;
    return QString::fromLatin1(ModelRow(Model_).name);
}

int LoggerModel::ModelType() const {
    return ModelRow(Model_).type;
}

int LoggerModel::REC_MAX_POINT() const {
    return TypeRow(ModelType()).recMaxPoint;
}

std::optional<int> LoggerModel::minimumIntervalSeconds() const {
    return TypeRow(ModelType()).intervalMinimumSec;
}

bool LoggerModel::AppSettingEnabled() const {
    return TypeRow(ModelType()).appSettingEnabled;
}

int LoggerModel::AlarmUpperDataNumber() const {
    return TypeRow(ModelType()).alarmUpperDataNumber;
}

int LoggerModel::AlarmLowerDataNumber() const {
    return TypeRow(ModelType()).alarmLowerDataNumber;
}

bool LoggerModel::AlarmLowerEnabled() const {
    return TypeRow(ModelType()).alarmLowerEnabled;
}

double LoggerModel::MainValueUpperLimit() const {
    const ModelTypeRow& row = TypeRow(ModelType());
    return Fahrenheit() ? row.upperF : row.upperC;
}

double LoggerModel::MainValueLowerLimit() const {
    const ModelTypeRow& row = TypeRow(ModelType());
    return Fahrenheit() ? row.lowerF : row.lowerC;
}

int LoggerModel::OneDataSize() const {
    return TypeRow(ModelType()).oneDataSize;
}

bool LoggerModel::RecStartDateTimeMinusOneSecond() const {
    return TypeRow(ModelType()).recStartMinusOneSecond;
}

int LoggerModel::MinimumDigit() const {
    return TypeRow(ModelType()).minimumDigit;
}

namespace {

// A new data set with one new channel per code, the kind codes set.
std::shared_ptr<DataSet> NewDataSet(std::initializer_list<int> codes) {
    auto data = std::make_shared<DataSet>();
    for (const int code : codes) {
        auto channel = std::make_shared<Series>();
        channel->SUB_DATA_KIND.setValue_(code);
        data->DataValueAdd(std::move(channel));
    }
    return data;
}

bool HasPoints(const RawReadings& raw) {
    return raw.Data1 && raw.Data1->MaxIndex() != 0;
}

// Second raw series of a record; a missing one reads as 0.
double Raw2(const RawReadings& raw, int i) {
    return raw.Data2 ? raw.Data2->BaseValue(i).toDouble() : 0.0;
}

std::shared_ptr<DataSet> SingleChannel(const RawReadings& raw, int code,
                                       double (*convert)(double)) {
    auto data = NewDataSet({code});
    if (!HasPoints(raw)) return nullptr;
    Series& channel = *data->DataValue(1);
    const int count = raw.Data1->size();
    for (int i = 1; i <= count; ++i)
        channel.AddOneData(convert(raw.Data1->BaseValue(i).toDouble()));
    return data;
}

void TemperatureUnitStep(DataSet& data) {
    if (ApplicationStatus::ReadTempMode() == 1) data.ChannelToFahrenheit();
}

}  // namespace

std::shared_ptr<DataSet> LoggerModel::GetAllData(const RawReadings& raw) const {
    const Builder build = TypeRow(ModelType()).build;
    if (!build) return nullptr;
    std::shared_ptr<DataSet> data = (this->*build)(raw);
    if (!data) return nullptr;
    for (int i = 1; i <= data->DataValueCount(); ++i)
        data->DataValue(i)->setMinimumDigit(MinimumDigit());
    return data;
}

std::shared_ptr<DataSet> LoggerModel::GetAllData_610V_30(const RawReadings& raw) const {
    return SingleChannel(raw, 18, RawConversion::RawToVoltage30);
}

std::shared_ptr<DataSet> LoggerModel::GetAllData_610V_10(const RawReadings& raw) const {
    return SingleChannel(raw, 16, RawConversion::RawToVoltage10);
}

std::shared_ptr<DataSet> LoggerModel::GetAllData_610A(const RawReadings& raw) const {
    return SingleChannel(raw, 17, RawConversion::RawToCurrent);
}

std::shared_ptr<DataSet> LoggerModel::GetAllData_630(const RawReadings& raw) const {
    auto data = NewDataSet({11, 13});
    if (!HasPoints(raw)) return nullptr;
    Series& temperature = *data->DataValue(1);
    Series& humidity = *data->DataValue(2);
    const int count = raw.Data1->size();
    for (int i = 1; i <= count; ++i) {
        const HumiditySensor::TemperatureHumidity th =
            HumiditySensor::ShtRawToHumidity(raw.Data1->BaseValue(i).toDouble(), Raw2(raw, i));
        temperature.AddOneData(th.celsius);
        humidity.AddOneData(th.humidity);
    }
    if (auto dewPoint = GetAllGetDewPointC(*data)) data->DataValueAdd(std::move(dewPoint));
    TemperatureUnitStep(*data);
    return data;
}

std::shared_ptr<DataSet> LoggerModel::GetAllData_650(const RawReadings& raw) const {
    auto data = NewDataSet({11});
    if (!HasPoints(raw)) return nullptr;
    Series& temperature = *data->DataValue(1);
    const int count = raw.Data1->size();
    for (int i = 1; i <= count; ++i) {
        temperature.AddOneData(RawConversion::ThermocoupleRawToCelsius(
            raw.Data1->BaseValue(i).toDouble(), Raw2(raw, i)));
    }
    TemperatureUnitStep(*data);
    return data;
}

std::shared_ptr<Series> LoggerModel::GetAllGetDewPointC(const DataSet& data) const {
    std::shared_ptr<Series> temperature;
    std::shared_ptr<Series> humidity;
    for (int i = 1; i <= data.DataValueCount(); ++i) {
        const auto channel = data.DataValue(i);
        if (channel->SUB_DATA_KIND.value_() == 11) temperature = channel;
        if (channel->SUB_DATA_KIND.value_() == 13) humidity = channel;
    }
    if (!temperature || !humidity) return nullptr;
    auto dewPoint = std::make_shared<Series>();
    dewPoint->SUB_DATA_KIND.setValue_(14);
    const int count = temperature->size();
    for (int i = 1; i <= count; ++i) {
        dewPoint->AddOneData(HumiditySensor::DewPointCelsius(temperature->BaseValue(i).toDouble(),
                                                             humidity->BaseValue(i).toDouble()));
    }
    return dewPoint;
}
