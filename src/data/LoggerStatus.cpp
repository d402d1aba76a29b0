#include "data/LoggerStatus.h"

#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/RawReadings.h"
#include "data/Series.h"

namespace {

QString NumberText(std::optional<int> value) {
    return value ? QString::number(*value) : QString();
}

QString IntervalText(std::optional<int> value, std::optional<IntervalUnit> unit) {
    return NumberText(value) + ApplicationStatus::StatusCodeText(StatusCode(unit));
}

QString AlarmText(std::optional<AlarmSwitch> status, std::optional<double>& celsius) {
    const Catalogue& l = Langage();
    if (status == AlarmSwitch::Off) return l.Lang_OFF();
    if (ApplicationStatus::ReadTempMode() == 1) {
        const double fahrenheit = ApplicationStatus::CelsiusToFahrenheit(celsius.value_or(0.0));
        return NumberFormat::Format(fahrenheit, QStringLiteral("0")) + l.LANG_0010();
    }
    if (!celsius) celsius = 0.0;
    return NumberFormat::Format(*celsius, QStringLiteral("0")) + l.LANG_0015();
}

// Flags the points of one channel beyond one limit, in the unit the data set
// was built in.
void CheckOneAlarm(DataSet& allData, int channel, std::optional<AlarmSwitch> status,
                   std::optional<double> celsius, bool upper) {
    if (channel <= 0 || status != AlarmSwitch::On) return;
    const std::shared_ptr<Series> series = allData.DataValue(channel);
    if (!series) return;
    double limit = celsius.value_or(0.0);
    if (ApplicationStatus::ReadTempMode() == 1)
        limit = ApplicationStatus::CelsiusToFahrenheit(limit);
    limit = std::round(limit);
    if (upper) {
        series->BaseValueAlarmUpperCheck(limit);
    } else {
        series->BaseValueAlarmLowerCheck(limit);
    }
}

}  // namespace

LoggerStatus LoggerStatus::GetDeepCopy() const {
    LoggerStatus copy = *this;
    copy.model = model.GetDeepCopy();
    return copy;
}

double LoggerStatus::upperAlarmFahrenheit() const {
    return ApplicationStatus::CelsiusToFahrenheit(upperAlarmCelsius.value_or(0.0));
}

void LoggerStatus::setUpperAlarmFahrenheit(double fahrenheit) {
    upperAlarmCelsius = ApplicationStatus::FahrenheitToCelsius(fahrenheit);
}

double LoggerStatus::lowerAlarmFahrenheit() const {
    return ApplicationStatus::CelsiusToFahrenheit(lowerAlarmCelsius.value_or(0.0));
}

void LoggerStatus::setLowerAlarmFahrenheit(double fahrenheit) {
    lowerAlarmCelsius = ApplicationStatus::FahrenheitToCelsius(fahrenheit);
}

QString LoggerStatus::versionText() const {
    return u'v' + NumberFormat::Format(firmwareVersion.value_or(0.0), QStringLiteral("0.00"));
}

void LoggerStatus::setVersionText(const QString& text) {
    QString rest = text.trimmed();
    rest.remove(u'v');
    firmwareVersion = NumberFormat::ParseNumber(rest).value_or(0.0);
}

std::int32_t LoggerStatus::recordedPoints() const {
    const std::int32_t max = model.REC_MAX_POINT();
    const std::int32_t pointer = memoryPointer.value_or(0);
    if (loopCount.value_or(0) > 0 || pointer > max) return max;
    return pointer;
}

std::int32_t LoggerStatus::RecHeadPointer() const {
    const std::int32_t pointer = memoryPointer.value_or(0);
    if (loopCount.value_or(0) < 1 || pointer >= model.REC_MAX_POINT()) return 1;
    return pointer + 1;
}

double LoggerStatus::IntervalSerial() const {
    const double value = interval.value_or(0);
    if (intervalUnit == IntervalUnit::Minutes) return value * DateTimeSerial::ONE_MINUTE;
    return value * DateTimeSerial::ONE_SECOND;
}

double LoggerStatus::GetRecDateTime(std::int32_t pointer) const {
    // Slots behind the write pointer were written in the previous pass round the memory.
    int loops = loopCount.value_or(0);
    if (pointer > memoryPointer.value_or(0)) loops -= 1;
    const double slotsBefore =
        static_cast<double>(pointer) + static_cast<double>(model.REC_MAX_POINT()) * loops - 1;
    return recordStart.value_or(0.0) + IntervalSerial() * slotsBefore;
}

QString LoggerStatus::INFOMATION_RECOGNITION_NAME() const {
    return loggerName;
}

QString LoggerStatus::INFOMATION_REC_INTERVAL() const {
    return IntervalText(interval, intervalUnit);
}

QString LoggerStatus::INFOMATION_RESERVATION_INTERVAL() const {
    return IntervalText(reservedInterval, reservedIntervalUnit);
}

QString LoggerStatus::INFOMATION_REC_POINT() const {
    return QString::number(recordedPoints()) + Langage().Lang_POINT();
}

QString LoggerStatus::INFOMATION_REC_MAX_POINT() const {
    return u'(' + NumberFormat::Format(model.REC_MAX_POINT(), QStringLiteral("0,000")) +
           Langage().LANG_0127() + u')';
}

QString LoggerStatus::INFOMATION_REC_DATA_HEAD_DATE() const {
    return DateTimeSerial::Format(GetRecDateTime(RecHeadPointer()), Langage().LANG_0025());
}

QString LoggerStatus::INFOMATION_REC_DATA_END_DATE() const {
    return DateTimeSerial::Format(GetRecDateTime(memoryPointer.value_or(0)), Langage().LANG_0025());
}

QString LoggerStatus::INFOMATION_REC_START_DATE() const {
    if (!recordStart) return Langage().LANG_0085();
    return DateTimeSerial::Format(*recordStart, Langage().LANG_0025());
}

QString LoggerStatus::INFOMATION_RESERVATION_START_DATE() const {
    if (!reservedStart) return Langage().LANG_0109();
    return DateTimeSerial::Format(*reservedStart, Langage().LANG_0017());
}

QString LoggerStatus::INFOMATION_STATE_OF_OPERATION() const {
    if (reservation == ReservationState::Registered) return Langage().Lang_RESERVING();
    return ApplicationStatus::StatusCodeText(StatusCode(operation));
}

QString LoggerStatus::INFOMATION_VOLTAGE_OF_BATTERY() const {
    return NumberFormat::Format(batteryVoltage.value_or(0.0), Langage().LANG_0012()) + u'V';
}

QString LoggerStatus::INFOMATION_REC_MODE_NOW_SETTING() const {
    return ApplicationStatus::StatusCodeText(StatusCode(nextRecordMode));
}

QString LoggerStatus::INFOMATION_ALARM_UPPER_BOUND() {
    return AlarmText(upperAlarm, upperAlarmCelsius);
}

QString LoggerStatus::INFOMATION_ALARM_LOWER_BOUND() {
    return AlarmText(lowerAlarm, lowerAlarmCelsius);
}

QString LoggerStatus::INFOMATION_LOOP() const {
    return NumberText(loopCount) + Langage().LANG_0076();
}

QString LoggerStatus::INFOMATION_VERSION() const {
    return versionText();
}

std::shared_ptr<DataSet> LoggerStatus::GetAllData(const RawReadings& sensorData) const {
    std::shared_ptr<DataSet> allData = model.GetAllData(sensorData);
    if (!allData) return allData;

    auto recDate = std::make_shared<Series>();
    recDate->SUB_DATA_KIND.setValue_(1);
    auto dataType = std::make_shared<Series>();
    dataType->SUB_DATA_KIND.setValue_(2);

    const std::int32_t points = recordedPoints();
    if (points > 0 && recordStart) {
        // From the oldest slot round the memory to the newest.
        const std::int32_t max = model.REC_MAX_POINT();
        const std::int32_t head = RecHeadPointer();
        for (std::int32_t i = 1; i <= points; ++i) {
            std::int32_t slot = head - 1 + i;
            if (slot > max) slot -= max;
            recDate->AddOneData(CellValue::FromDate(GetRecDateTime(slot)));
            dataType->AddOneData(0);
        }
        // The whole memory is one continuous recording.
        dataType->ChangeBaseValue(1, 1);
    }

    allData->RecDate = recDate;
    allData->DataType = dataType;
    return allData;
}

void LoggerStatus::AlarmCheck(DataSet& allData) const {
    CheckOneAlarm(allData, model.AlarmUpperDataNumber(), upperAlarm, upperAlarmCelsius, true);
    CheckOneAlarm(allData, model.AlarmLowerDataNumber(), lowerAlarm, lowerAlarmCelsius, false);
}
