/*
 * Maps a logger's model number to its type and each type to its fixed properties, then turns raw
 * sensor readings into a data set of channels. Every property getter looks up Model_ in kModels
 * and then that model's type in kModelTypes, so the tables alone decide what each model holds and
 * how it is built. GetAllData calls the type's builder through a member pointer. The builder fills
 * one channel per value from the raw series, adds a dew point for the temperature-humidity type
 * and converts temperatures to Fahrenheit when the application's temperature mode is 1; GetAllData
 * then sets every channel's minimum digit.
 */
#include "data/Class_HardModel.h"

#include "app/ApplicationStatus.h"
#include "data/Class_AllData.h"
#include "data/Class_SensorData.h"
#include "data/RawConversion.h"
#include "data/SENSIRION.h"

namespace {

// Searched in this order (see `Models`); models 4 and 5 are not in number
// order, and model 6 names itself differently from how it is shown.
// clang-format off
constexpr LoggerModel kModels[] = {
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
constexpr LoggerModel kUnknownModel = {-1, "", "--", 3};

using Builder = std::shared_ptr<Class_AllData> (Class_HardModel::*)(const Class_SensorData&) const;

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
    // The Fahrenheit limits are the Celsius ones converted where the main value is a temperature:
    // 70 gives 158 and -200 gives -328. The voltage and current rows repeat the same numbers.
    double upperC, lowerC;
    double upperF, lowerF;
    int oneDataSize;
    bool recStartMinusOneSecond;
    // Handed to every channel by GetAllData: -3 for the two voltage types, -2 for the others.
    int minimumDigit;
    // Member function that builds the data set; null in kNoType, which makes GetAllData return
    // nullptr.
    Builder build;
};

// clang-format off
constexpr ModelTypeRow kModelTypes[] = {
    // type  memory  interval  settings  alarm up/low  low on   upper/lower C    upper/lower F   bytes  start-1s digit builder
    {0,      30000,  1,        false,    -1, -1,       false,   30,    -30,      30,      -30,   2,     false,   -3,   &Class_HardModel::GetAllData_610V_30},
    {1,      30000,  1,        false,    -1, -1,       false,   10,    -10,      10,      -10,   2,     false,   -3,   &Class_HardModel::GetAllData_610V_10},
    {2,      30000,  1,        false,    -1, -1,       false,   100,   -100,     100,     -100,  2,     false,   -2,   &Class_HardModel::GetAllData_610A},
    {3,      15000,  2,        true,     1,  1,        true,    70,    -20,      158,     -4,    4,     false,   -2,   &Class_HardModel::GetAllData_630},
    {4,      15000,  5,        true,     -1, -1,       false,   999.9, -200,     1831.82, -328,  4,     true,    -2,   &Class_HardModel::GetAllData_650},
};
// A type outside the table holds nothing and builds nothing.
constexpr ModelTypeRow kNoType =
    {-1,     0,      {},       false,    0,  0,        false,   0,     0,        0,       0,     0,     false,   0,    nullptr};
// clang-format on

const LoggerModel& ModelRow(int model) {
    // Model numbers are unique in kModels, so order matters only for the list Models gives; an
    // unlisted number gets kUnknownModel, of type 3.
    for (const LoggerModel& row : kModels)
        if (row.model == model) return row;
    return kUnknownModel;
}

// Linear search; a type without a row gets kNoType, with zero limits and no builder.
const ModelTypeRow& TypeRow(int type) {
    for (const ModelTypeRow& row : kModelTypes)
        if (row.type == type) return row;
    return kNoType;
}

// Read at every call, so a change of the temperature mode applies to the next limit or data set.
bool Fahrenheit() {
    return ApplicationStatus::ReadTempMode() == 1;
}

}  // namespace

std::span<const LoggerModel> Class_HardModel::Models() {
    return kModels;
}

QString Class_HardModel::HARDSTAT_NAME() const {
    // A name set in OtherModelName_ takes the place of the table's.
    if (!OtherModelName_.isEmpty()) return OtherModelName_;
    return QString::fromLatin1(ModelRow(Model_).name);
}

int Class_HardModel::ModelType() const {
    // An unknown model number gives type 3, so it gets the temperature-humidity properties.
    return ModelRow(Model_).type;
}

int Class_HardModel::REC_MAX_POINT() const {
    return TypeRow(ModelType()).recMaxPoint;
}

std::optional<int> Class_HardModel::HARDSTAT_INTERVAL_MINIMAM_SEC() const {
    return TypeRow(ModelType()).intervalMinimumSec;
}

bool Class_HardModel::AppSettingEnabled() const {
    return TypeRow(ModelType()).appSettingEnabled;
}

int Class_HardModel::AlarmUpperDataNumber() const {
    return TypeRow(ModelType()).alarmUpperDataNumber;
}

int Class_HardModel::AlarmLowerDataNumber() const {
    return TypeRow(ModelType()).alarmLowerDataNumber;
}

bool Class_HardModel::AlarmLowerEnabled() const {
    return TypeRow(ModelType()).alarmLowerEnabled;
}

double Class_HardModel::MainValueUpperLimit() const {
    const ModelTypeRow& row = TypeRow(ModelType());
    // With Fahrenheit on, type 4 gives 1831.82 instead of 999.9, and type 3 gives 158 instead of
    // 70; types 0 to 2 give the same limit either way.
    return Fahrenheit() ? row.upperF : row.upperC;
}

double Class_HardModel::MainValueLowerLimit() const {
    const ModelTypeRow& row = TypeRow(ModelType());
    return Fahrenheit() ? row.lowerF : row.lowerC;
}

int Class_HardModel::OneDataSize() const {
    return TypeRow(ModelType()).oneDataSize;
}

bool Class_HardModel::RecStartDateTimeMinusOneSecond() const {
    return TypeRow(ModelType()).recStartMinusOneSecond;
}

int Class_HardModel::MinimumDigit() const {
    return TypeRow(ModelType()).minimumDigit;
}

namespace {

// A new data set with one new channel per code, the kind codes set.
std::shared_ptr<Class_AllData> NewDataSet(std::initializer_list<int> codes) {
    // Channels are appended in the order of the codes and read back 1-based, so the first code is
    // DataValue(1).
    auto data = std::make_shared<Class_AllData>();
    for (const int code : codes) {
        auto channel = std::make_shared<Class_OneData>();
        channel->SUB_DATA_KIND.setValue_(code);
        data->DataValueAdd(std::move(channel));
    }
    return data;
}

bool HasPoints(const Class_SensorData& raw) {
    // A missing first series and one whose MaxIndex is 0 both count as no points; the second
    // series is not checked.
    return raw.Data1 && raw.Data1->MaxIndex() != 0;
}

// Second raw series of a record; a missing one reads as 0.
double Raw2(const Class_SensorData& raw, int i) {
    return raw.Data2 ? raw.Data2->BaseValue(i).toDouble() : 0.0;
}

std::shared_ptr<Class_AllData> SingleChannel(const Class_SensorData& raw, int code,
                                             double (*convert)(double)) {
    // The set is built before the point check and dropped, giving nullptr, when there are no
    // points.
    auto data = NewDataSet({code});
    if (!HasPoints(raw)) return nullptr;
    Class_OneData& channel = *data->DataValue(1);
    const int count = raw.Data1->size();
    // Raw series are read 1-based, from 1 to size().
    for (int i = 1; i <= count; ++i)
        channel.AddOneData(convert(raw.Data1->BaseValue(i).toDouble()));
    return data;
}

void TemperatureUnitStep(Class_AllData& data) {
    // Runs after all channels, dew point included, have been filled in Celsius.
    if (ApplicationStatus::ReadTempMode() == 1) data.ChannelToFahrenheit();
}

}  // namespace

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData(const Class_SensorData& raw) const {
    const Builder build = TypeRow(ModelType()).build;
    // A type without a builder gives nullptr, and so does a builder given no raw points.
    if (!build) return nullptr;
    std::shared_ptr<Class_AllData> data = (this->*build)(raw);
    if (!data) return nullptr;
    // Every channel, an added dew point included, gets the type's minimum digit.
    for (int i = 1; i <= data->DataValueCount(); ++i)
        data->DataValue(i)->setMinimumDigit(MinimumDigit());
    return data;
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_610V_30(
    const Class_SensorData& raw) const {
    // Type 0: one channel of code 18, whose range in Constant is -30 to 30.
    return SingleChannel(raw, 18, RawConversion::RawToVoltage30);
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_610V_10(
    const Class_SensorData& raw) const {
    // Type 1: one channel of code 16, with a range of -10 to 10.
    return SingleChannel(raw, 16, RawConversion::RawToVoltage10);
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_610A(const Class_SensorData& raw) const {
    // Type 2: one channel of code 17, with a range of -100 to 100.
    return SingleChannel(raw, 17, RawConversion::RawToCurrent);
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_630(const Class_SensorData& raw) const {
    // Channel 1 is the Celsius temperature (code 11) and channel 2 the humidity (code 13).
    auto data = NewDataSet({11, 13});
    if (!HasPoints(raw)) return nullptr;
    Class_OneData& temperature = *data->DataValue(1);
    Class_OneData& humidity = *data->DataValue(2);
    const int count = raw.Data1->size();
    for (int i = 1; i <= count; ++i) {
        // Each record's two raw values are converted together into one temperature and one
        // humidity.
        const SENSIRION::TemperatureHumidity th =
            SENSIRION::ShtRawToHumidity(raw.Data1->BaseValue(i).toDouble(), Raw2(raw, i));
        temperature.AddOneData(th.celsius);
        humidity.AddOneData(th.humidity);
    }
    // The dew point is computed from the Celsius values, so it must come before
    // TemperatureUnitStep.
    if (auto dewPoint = GetAllGetDewPointC(*data)) data->DataValueAdd(std::move(dewPoint));
    TemperatureUnitStep(*data);
    return data;
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_650(const Class_SensorData& raw) const {
    // One Celsius temperature channel, each point converted from the record's two raw values; a
    // missing second series reads as 0.
    auto data = NewDataSet({11});
    if (!HasPoints(raw)) return nullptr;
    Class_OneData& temperature = *data->DataValue(1);
    const int count = raw.Data1->size();
    for (int i = 1; i <= count; ++i) {
        temperature.AddOneData(RawConversion::ThermocoupleRawToCelsius(
            raw.Data1->BaseValue(i).toDouble(), Raw2(raw, i)));
    }
    TemperatureUnitStep(*data);
    return data;
}

std::shared_ptr<Class_OneData> Class_HardModel::GetAllGetDewPointC(
    const Class_AllData& data) const {
    // When several channels carry code 11 or 13, the last of each is used.
    std::shared_ptr<Class_OneData> temperature;
    std::shared_ptr<Class_OneData> humidity;
    for (int i = 1; i <= data.DataValueCount(); ++i) {
        const auto channel = data.DataValue(i);
        if (channel->SUB_DATA_KIND.value_() == 11) temperature = channel;
        if (channel->SUB_DATA_KIND.value_() == 13) humidity = channel;
    }
    // Without both a Celsius temperature and a humidity channel there is no dew point; a channel
    // already in Fahrenheit (code 12) is not found.
    if (!temperature || !humidity) return nullptr;
    auto dewPoint = std::make_shared<Class_OneData>();
    // Code 14 marks the dew point in Celsius.
    dewPoint->SUB_DATA_KIND.setValue_(14);
    // Humidity is read at the same indexes as temperature, so it must have at least as many
    // points.
    const int count = temperature->size();
    for (int i = 1; i <= count; ++i) {
        dewPoint->AddOneData(SENSIRION::DewPointCelsius(temperature->BaseValue(i).toDouble(),
                                                        humidity->BaseValue(i).toDouble()));
    }
    return dewPoint;
}
