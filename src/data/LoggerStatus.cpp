#include "data/LoggerStatus.h"

#include <cmath>

#include "app/ApplicationStatus.h"
#include "app/DateTimeSerial.h"
#include "app/NumberFormat.h"
#include "catalogue/Catalogue.h"
#include "data/DataSet.h"
#include "data/RawReadings.h"
#include "data/Series.h"

namespace {

QString NumberText(std::optional<int> value) {
    return value ? QString::number(*value) : QString();
}

QString IntervalText(std::optional<int> value, std::optional<int> unit) {
    return NumberText(value) + ApplicationStatus::StatusCodeText(unit);
}

QString AlarmText(std::optional<int> status, std::optional<double>& celsius) {
    const Catalogue& l = Langage();
    if (status == 3) return l.Lang_OFF();
    if (ApplicationStatus::ReadTempMode() == 1) {
        const double fahrenheit = ApplicationStatus::CelsiusToFahrenheit(celsius.value_or(0.0));
        return NumberFormat::Format(fahrenheit, QStringLiteral("0")) + l.LANG_0010();
    }
    if (!celsius) celsius = 0.0;
    return NumberFormat::Format(*celsius, QStringLiteral("0")) + l.LANG_0015();
}

// Flags the points of one channel beyond one limit, in the unit the data set
// was built in.
void CheckOneAlarm(DataSet& allData, int channel, std::optional<int> status,
                   std::optional<double> celsius, bool upper) {
    if (channel <= 0 || status != 2) return;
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
    copy.HARDSTAT_MODEL = HARDSTAT_MODEL.GetDeepCopy();
    return copy;
}

double LoggerStatus::HARDSTAT_ALARM_UPPER_BOUND_VAL_F() const {
    return ApplicationStatus::CelsiusToFahrenheit(HARDSTAT_ALARM_UPPER_BOUND_VAL_C.value_or(0.0));
}

void LoggerStatus::setHARDSTAT_ALARM_UPPER_BOUND_VAL_F(double fahrenheit) {
    HARDSTAT_ALARM_UPPER_BOUND_VAL_C = ApplicationStatus::FahrenheitToCelsius(fahrenheit);
}

double LoggerStatus::HARDSTAT_ALARM_LOWER_BOUND_VAL_F() const {
    return ApplicationStatus::CelsiusToFahrenheit(HARDSTAT_ALARM_LOWER_BOUND_VAL_C.value_or(0.0));
}

void LoggerStatus::setHARDSTAT_ALARM_LOWER_BOUND_VAL_F(double fahrenheit) {
    HARDSTAT_ALARM_LOWER_BOUND_VAL_C = ApplicationStatus::FahrenheitToCelsius(fahrenheit);
}

QString LoggerStatus::HARDSTAT_VERSION() const {
    return u'v' + NumberFormat::Format(HARDSTAT_VERSION_VAL.value_or(0.0), QStringLiteral("0.00"));
}

void LoggerStatus::setHARDSTAT_VERSION(const QString& text) {
    QString rest = text.trimmed();
    rest.remove(u'v');
    HARDSTAT_VERSION_VAL = NumberFormat::ParseNumber(rest).value_or(0.0);
}

std::int32_t LoggerStatus::HARDSTAT_REC_POINT() const {
    const std::int32_t max = HARDSTAT_MODEL.REC_MAX_POINT();
    const std::int32_t pointer = HARDSTAT_REC_MEMORY_POINTER.value_or(0);
    if (HARDSTAT_LOOP_COUNT.value_or(0) > 0 || pointer > max) return max;
    return pointer;
}

std::int32_t LoggerStatus::RecHeadPointer() const {
    const std::int32_t pointer = HARDSTAT_REC_MEMORY_POINTER.value_or(0);
    if (HARDSTAT_LOOP_COUNT.value_or(0) < 1 || pointer >= HARDSTAT_MODEL.REC_MAX_POINT()) return 1;
    return pointer + 1;
}

double LoggerStatus::IntervalSerial() const {
    const double value = HARDSTAT_REC_INTERVAL_VAL.value_or(0);
    if (HARDSTAT_REC_INTERVAL_UNIT == 1) return value * DateTimeSerial::ONE_MINUTE;
    return value * DateTimeSerial::ONE_SECOND;
}

double LoggerStatus::GetRecDateTime(std::int32_t pointer) const {
    // Slots behind the write pointer were written in the previous pass round the memory.
    int loops = HARDSTAT_LOOP_COUNT.value_or(0);
    if (pointer > HARDSTAT_REC_MEMORY_POINTER.value_or(0)) loops -= 1;
    const double slotsBefore = static_cast<double>(pointer) +
                               static_cast<double>(HARDSTAT_MODEL.REC_MAX_POINT()) * loops - 1;
    return HARDSTAT_REC_START_DATE.value_or(0.0) + IntervalSerial() * slotsBefore;
}

QString LoggerStatus::INFOMATION_RECOGNITION_NAME() const {
    return HARDSTAT_RECOGNITION_NAME;
}

QString LoggerStatus::INFOMATION_REC_INTERVAL() const {
    return IntervalText(HARDSTAT_REC_INTERVAL_VAL, HARDSTAT_REC_INTERVAL_UNIT);
}

QString LoggerStatus::INFOMATION_RESERVATION_INTERVAL() const {
    return IntervalText(HARDSTAT_RESERVE_REC_INTERVAL_VAL, HARDSTAT_RESERVE_REC_INTERVAL_UNIT);
}

QString LoggerStatus::INFOMATION_REC_POINT() const {
    return QString::number(HARDSTAT_REC_POINT()) + Langage().Lang_POINT();
}

QString LoggerStatus::INFOMATION_REC_MAX_POINT() const {
    return u'(' + NumberFormat::Format(HARDSTAT_MODEL.REC_MAX_POINT(), QStringLiteral("0,000")) +
           Langage().LANG_0127() + u')';
}

QString LoggerStatus::INFOMATION_REC_DATA_HEAD_DATE() const {
    return DateTimeSerial::Format(GetRecDateTime(RecHeadPointer()), Langage().LANG_0025());
}

QString LoggerStatus::INFOMATION_REC_DATA_END_DATE() const {
    return DateTimeSerial::Format(GetRecDateTime(HARDSTAT_REC_MEMORY_POINTER.value_or(0)),
                                  Langage().LANG_0025());
}

QString LoggerStatus::INFOMATION_REC_START_DATE() const {
    if (!HARDSTAT_REC_START_DATE) return Langage().LANG_0085();
    return DateTimeSerial::Format(*HARDSTAT_REC_START_DATE, Langage().LANG_0025());
}

QString LoggerStatus::INFOMATION_RESERVATION_START_DATE() const {
    if (!HARDSTAT_RESERVE_REC_START_DATE) return Langage().LANG_0109();
    return DateTimeSerial::Format(*HARDSTAT_RESERVE_REC_START_DATE, Langage().LANG_0017());
}

QString LoggerStatus::INFOMATION_STATE_OF_OPERATION() const {
    if (HARDSTAT_STATE_OF_RESERVATION == 8) return Langage().Lang_RESERVING();
    return ApplicationStatus::StatusCodeText(HARDSTAT_STATE_OF_OPERATION);
}

QString LoggerStatus::INFOMATION_VOLTAGE_OF_BATTERY() const {
    return NumberFormat::Format(HARDSTAT_VOLTAGE_OF_BATTERY.value_or(0.0), Langage().LANG_0012()) +
           u'V';
}

QString LoggerStatus::INFOMATION_REC_MODE_NOW_SETTING() const {
    return ApplicationStatus::StatusCodeText(HARDSTAT_REC_MODE_NOW_SETTING);
}

QString LoggerStatus::INFOMATION_ALARM_UPPER_BOUND() {
    return AlarmText(HARDSTAT_ALARM_UPPER_BOUND_STATUS, HARDSTAT_ALARM_UPPER_BOUND_VAL_C);
}

QString LoggerStatus::INFOMATION_ALARM_LOWER_BOUND() {
    return AlarmText(HARDSTAT_ALARM_LOWER_BOUND_STATUS, HARDSTAT_ALARM_LOWER_BOUND_VAL_C);
}

QString LoggerStatus::INFOMATION_LOOP() const {
    return NumberText(HARDSTAT_LOOP_COUNT) + Langage().LANG_0076();
}

QString LoggerStatus::INFOMATION_VERSION() const {
    return HARDSTAT_VERSION();
}

std::shared_ptr<DataSet> LoggerStatus::GetAllData(const RawReadings& sensorData) const {
    std::shared_ptr<DataSet> allData = HARDSTAT_MODEL.GetAllData(sensorData);
    if (!allData) return allData;

    auto recDate = std::make_shared<Series>();
    recDate->SUB_DATA_KIND.setValue_(1);
    auto dataType = std::make_shared<Series>();
    dataType->SUB_DATA_KIND.setValue_(2);

    const std::int32_t points = HARDSTAT_REC_POINT();
    if (points > 0 && HARDSTAT_REC_START_DATE) {
        // From the oldest slot round the memory to the newest.
        const std::int32_t max = HARDSTAT_MODEL.REC_MAX_POINT();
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
    CheckOneAlarm(allData, HARDSTAT_MODEL.AlarmUpperDataNumber(), HARDSTAT_ALARM_UPPER_BOUND_STATUS,
                  HARDSTAT_ALARM_UPPER_BOUND_VAL_C, true);
    CheckOneAlarm(allData, HARDSTAT_MODEL.AlarmLowerDataNumber(), HARDSTAT_ALARM_LOWER_BOUND_STATUS,
                  HARDSTAT_ALARM_LOWER_BOUND_VAL_C, false);
}
