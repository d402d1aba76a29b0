#include "data/Class_HardModel.h"

#include "app/ApplicationStatus.h"
#include "data/Class_AllData.h"
#include "data/Class_SensorData.h"
#include "data/RawConversion.h"
#include "data/SENSIRION.h"

QString Class_HardModel::HARDSTAT_NAME() const {
    if (!OtherModelName_.isEmpty()) return OtherModelName_;
    switch (Model_) {
        case 0:
            return QStringLiteral("QM610-V(30)");
        case 1:
            return QStringLiteral("QM610-V");
        case 2:
            return QStringLiteral("QM610-A");
        case 3:
            return QStringLiteral("QM630-TH");
        case 4:
            return QStringLiteral("DN-630TH");
        case 5:
            return QStringLiteral("QM650-TK");
        case 6:
            return QStringLiteral("DN-650K");
        default:
            return QStringLiteral("--");
    }
}

int Class_HardModel::ModelType() const {
    switch (Model_) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return 2;
        case 5:
        case 6:
            return 4;
        default:
            return 3;
    }
}

int Class_HardModel::REC_MAX_POINT() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2:
            return 30000;
        case 3:
        case 4:
            return 15000;
        default:
            return 0;
    }
}

std::optional<int> Class_HardModel::HARDSTAT_INTERVAL_MINIMAM_SEC() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 5;
        default:
            return std::nullopt;
    }
}

bool Class_HardModel::AppSettingEnabled() const {
    const int type = ModelType();
    return type == 3 || type == 4;
}

int Class_HardModel::AlarmUpperDataNumber() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2:
        case 4:
            return -1;
        case 3:
            return 1;
        default:
            return 0;
    }
}

int Class_HardModel::AlarmLowerDataNumber() const {
    return AlarmUpperDataNumber();
}

bool Class_HardModel::AlarmLowerEnabled() const {
    return ModelType() == 3;
}

double Class_HardModel::MainValueUpperLimit() const {
    const bool fahrenheit = ApplicationStatus::ReadTempMode() == 1;
    switch (ModelType()) {
        case 0:
            return 30;
        case 1:
            return 10;
        case 2:
            return 100;
        case 3:
            return fahrenheit ? 158 : 70;
        case 4:
            return fahrenheit ? 1831.82 : 999.9;
        default:
            return 0;
    }
}

double Class_HardModel::MainValueLowerLimit() const {
    const bool fahrenheit = ApplicationStatus::ReadTempMode() == 1;
    switch (ModelType()) {
        case 0:
            return -30;
        case 1:
            return -10;
        case 2:
            return -100;
        case 3:
            return fahrenheit ? -4 : -20;
        case 4:
            return fahrenheit ? -328 : -200;
        default:
            return 0;
    }
}

int Class_HardModel::OneDataSize() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2:
            return 2;
        case 3:
        case 4:
            return 4;
        default:
            return 0;
    }
}

bool Class_HardModel::RecStartDateTimeMinusOneSecond() const {
    return ModelType() == 4;
}

int Class_HardModel::MinimumDigit() const {
    switch (ModelType()) {
        case 0:
        case 1:
            return -3;
        case 2:
        case 3:
        case 4:
            return -2;
        default:
            return 0;
    }
}

namespace {

// A new data set with one new channel per code, the kind codes set.
std::shared_ptr<Class_AllData> NewDataSet(std::initializer_list<int> codes) {
    auto data = std::make_shared<Class_AllData>();
    for (const int code : codes) {
        auto channel = std::make_shared<Class_OneData>();
        channel->SUB_DATA_KIND.setValue_(code);
        data->DataValueAdd(std::move(channel));
    }
    return data;
}

bool HasPoints(const Class_SensorData& raw) {
    return raw.Data1 && raw.Data1->MaxIndex() != 0;
}

// Second raw series of a record; a missing one reads as 0.
double Raw2(const Class_SensorData& raw, int i) {
    return raw.Data2 ? raw.Data2->BaseValue(i).toDouble() : 0.0;
}

std::shared_ptr<Class_AllData> SingleChannel(const Class_SensorData& raw, int code,
                                             double (*convert)(double)) {
    auto data = NewDataSet({code});
    if (!HasPoints(raw)) return nullptr;
    Class_OneData& channel = *data->DataValue(1);
    const int count = raw.Data1->size();
    for (int i = 1; i <= count; ++i)
        channel.AddOneData(convert(raw.Data1->BaseValue(i).toDouble()));
    return data;
}

void TemperatureUnitStep(Class_AllData& data) {
    if (ApplicationStatus::ReadTempMode() == 1) data.ChannelToFahrenheit();
}

}  // namespace

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData(const Class_SensorData& raw) const {
    std::shared_ptr<Class_AllData> data;
    switch (ModelType()) {
        case 0:
            data = GetAllData_610V_30(raw);
            break;
        case 1:
            data = GetAllData_610V_10(raw);
            break;
        case 2:
            data = GetAllData_610A(raw);
            break;
        case 3:
            data = GetAllData_630(raw);
            break;
        case 4:
            data = GetAllData_650(raw);
            break;
        default:
            return nullptr;
    }
    if (!data) return nullptr;
    for (int i = 1; i <= data->DataValueCount(); ++i)
        data->DataValue(i)->setMinimumDigit(MinimumDigit());
    return data;
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_610V_30(
    const Class_SensorData& raw) const {
    return SingleChannel(raw, 18, RawConversion::RawToVoltage30);
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_610V_10(
    const Class_SensorData& raw) const {
    return SingleChannel(raw, 16, RawConversion::RawToVoltage10);
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_610A(const Class_SensorData& raw) const {
    return SingleChannel(raw, 17, RawConversion::RawToCurrent);
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_630(const Class_SensorData& raw) const {
    auto data = NewDataSet({11, 13});
    if (!HasPoints(raw)) return nullptr;
    Class_OneData& temperature = *data->DataValue(1);
    Class_OneData& humidity = *data->DataValue(2);
    const int count = raw.Data1->size();
    for (int i = 1; i <= count; ++i) {
        const SENSIRION::TemperatureHumidity th =
            SENSIRION::ShtRawToHumidity(raw.Data1->BaseValue(i).toDouble(), Raw2(raw, i));
        temperature.AddOneData(th.celsius);
        humidity.AddOneData(th.humidity);
    }
    if (auto dewPoint = GetAllGetDewPointC(*data)) data->DataValueAdd(std::move(dewPoint));
    TemperatureUnitStep(*data);
    return data;
}

std::shared_ptr<Class_AllData> Class_HardModel::GetAllData_650(const Class_SensorData& raw) const {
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
    std::shared_ptr<Class_OneData> temperature;
    std::shared_ptr<Class_OneData> humidity;
    for (int i = 1; i <= data.DataValueCount(); ++i) {
        const auto channel = data.DataValue(i);
        if (channel->SUB_DATA_KIND.value_() == 11) temperature = channel;
        if (channel->SUB_DATA_KIND.value_() == 13) humidity = channel;
    }
    if (!temperature || !humidity) return nullptr;
    auto dewPoint = std::make_shared<Class_OneData>();
    dewPoint->SUB_DATA_KIND.setValue_(14);
    const int count = temperature->size();
    for (int i = 1; i <= count; ++i) {
        dewPoint->AddOneData(SENSIRION::DewPointCelsius(temperature->BaseValue(i).toDouble(),
                                                        humidity->BaseValue(i).toDouble()));
    }
    return dewPoint;
}
