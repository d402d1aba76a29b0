/*
 * Derives values and display texts from a logger status record, and attaches time stamps and alarm
 * flags to the data set the model builds. Memory layout follows from the model's memory size,
 * `memoryPointer` (the last slot written) and `loopCount`. `recordedPoints`, `recHeadPointer` and
 * `recDateTime` combine these to find which slots hold data and when each was taken. `allData`
 * first lets the model convert the raw readings, then adds a time stamp series and a point mark
 * series, walking the slots from oldest to newest. `alarmCheck` then flags points of that set,
 * using the same temperature setting the builders used.
 */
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

QString numberText(std::optional<int> value) {
    // An unset value gives an empty text, so the unit text stands alone.
    return value ? QString::number(*value) : QString();
}

QString intervalWithUnit(std::optional<int> value, std::optional<IntervalUnit> unit) {
    return numberText(value) + ApplicationStatus::statusCodeText(statusCode(unit));
}

// Takes the limit by reference: the Celsius branch writes 0 into an unset limit, while the
// Fahrenheit branch only reads it.
QString alarmText(std::optional<AlarmSwitch> status, std::optional<double>& celsius) {
    const Catalogue& l = catalogue();
    // An unset switch is not Off, so it shows the limit, as On does.
    if (status == AlarmSwitch::Off) return l.Lang_OFF();
    if (ApplicationStatus::readTempMode() == 1) {
        const double fahrenheit = ApplicationStatus::celsiusToFahrenheit(celsius.value_or(0.0));
        // Rounded to a whole degree for display only: 27 °C is shown as 81 °F, while the check
        // compares with 80.6.
        return NumberFormat::format(fahrenheit, QStringLiteral("0")) + l.LANG_0010();
    }
    if (!celsius) celsius = 0.0;
    return NumberFormat::format(*celsius, QStringLiteral("0")) + l.LANG_0015();
}

// Flags the points of one channel beyond one limit, in the unit the data set
// was built in.
void checkOneAlarm(DataSet& allData, int channel, std::optional<double> limit, bool upper) {
    // A channel of 0 or less means the model has no such alarm; no limit means the alarm is not
    // On.
    if (channel <= 0 || !limit) return;
    const std::shared_ptr<Series> series = allData.dataValue(channel);
    if (!series) return;
    // At the step the points are rounded to, as they are compared: a point
    // equal to the limit in °C is equal to it in °F too, where the
    // conversion leaves the limit a last bit above or below.
    const double compared = Series::roundToDigit(*limit, series->minimumDigit());
    if (upper) {
        series->baseValueAlarmUpperCheck(compared);
    } else {
        series->baseValueAlarmLowerCheck(compared);
    }
}

}  // namespace

LoggerStatus LoggerStatus::deepCopy() const {
    // The plain copy already copies every field; the model is then copied again through its own
    // `deepCopy`.
    LoggerStatus copy = *this;
    copy.model = model.deepCopy();
    return copy;
}

double LoggerStatus::upperAlarmFahrenheit() const {
    // An unset limit reads as 0 °C, which is 32 °F.
    return ApplicationStatus::celsiusToFahrenheit(upperAlarmCelsius.value_or(0.0));
}

void LoggerStatus::setUpperAlarmFahrenheit(double fahrenheit) {
    // Writing in °F sets the single °C field, so the Celsius limit and both alarm texts see the
    // change at once.
    upperAlarmCelsius = ApplicationStatus::fahrenheitToCelsius(fahrenheit);
}

double LoggerStatus::lowerAlarmFahrenheit() const {
    return ApplicationStatus::celsiusToFahrenheit(lowerAlarmCelsius.value_or(0.0));
}

void LoggerStatus::setLowerAlarmFahrenheit(double fahrenheit) {
    lowerAlarmCelsius = ApplicationStatus::fahrenheitToCelsius(fahrenheit);
}

QString LoggerStatus::versionText() const {
    return u'v' + NumberFormat::format(firmwareVersion.value_or(0.0), QStringLiteral("0.00"));
}

void LoggerStatus::setVersionText(const QString& text) {
    QString rest = text.trimmed();
    rest.remove(u'v');
    firmwareVersion = NumberFormat::parseNumber(rest).value_or(0.0);
}

std::int32_t LoggerStatus::recordedPoints() const {
    const std::int32_t max = model.maxPoints();
    const std::int32_t pointer = memoryPointer.value_or(0);
    // Once the memory has wrapped, every slot holds a point. For example, with 15000 slots,
    // pointer 200 and loop count 1 the result is 15000; with loop count 0 it is 200. A pointer
    // past the end is clamped to the memory size.
    if (loopCount.value_or(0) > 0 || pointer > max) return max;
    return pointer;
}

std::int32_t LoggerStatus::recHeadPointer() const {
    const std::int32_t pointer = memoryPointer.value_or(0);
    // Without a wrap the oldest point is in slot 1; after a wrap it is the slot after the last
    // written one, so pointer 200 gives 201. A pointer at or past the end also gives 1, since the
    // next slot wraps to 1.
    if (loopCount.value_or(0) < 1 || pointer >= model.maxPoints()) return 1;
    return pointer + 1;
}

double LoggerStatus::intervalSerial() const {
    // An unset interval counts as 0, and an unset unit as seconds; for example, 10 minutes gives
    // 10 × `ONE_MINUTE` days.
    const double value = interval.value_or(0);
    if (intervalUnit == IntervalUnit::Minutes) return value * DateTimeSerial::ONE_MINUTE;
    return value * DateTimeSerial::ONE_SECOND;
}

double LoggerStatus::recDateTime(std::int32_t pointer) const {
    // Slots behind the write pointer were written in the previous pass round the memory.
    int loops = loopCount.value_or(0);
    // Counts the intervals since the record start. With 15000 slots, loop count 1 and pointer 200,
    // slot 201 is in pass 0 and gets 201 − 1 = 200 intervals, while slot 200 gets 200 + 15000 − 1
    // = 15199.
    if (pointer > memoryPointer.value_or(0)) loops -= 1;
    const double slotsBefore =
        static_cast<double>(pointer) + static_cast<double>(model.maxPoints()) * loops - 1;
    return recordStart.value_or(0.0) + intervalSerial() * slotsBefore;
}

QString LoggerStatus::loggerNameText() const {
    return loggerName;
}

QString LoggerStatus::intervalText() const {
    return intervalWithUnit(interval, intervalUnit);
}

QString LoggerStatus::reservedIntervalText() const {
    return intervalWithUnit(reservedInterval, reservedIntervalUnit);
}

QString LoggerStatus::recordedPointsText() const {
    return QString::number(recordedPoints()) + catalogue().Lang_POINT();
}

QString LoggerStatus::capacityText() const {
    return u'(' + NumberFormat::format(model.maxPoints(), QStringLiteral("0,000")) +
           catalogue().LANG_0127() + u')';
}

QString LoggerStatus::firstPointTimeText() const {
    return DateTimeSerial::format(recDateTime(recHeadPointer()), catalogue().LANG_0025());
}

QString LoggerStatus::lastPointTimeText() const {
    return DateTimeSerial::format(recDateTime(memoryPointer.value_or(0)), catalogue().LANG_0025());
}

QString LoggerStatus::recordStartText() const {
    // Without a record start the catalogue's placeholder text is shown instead of a date.
    if (!recordStart) return catalogue().LANG_0085();
    return DateTimeSerial::format(*recordStart, catalogue().LANG_0025());
}

std::optional<double> LoggerStatus::reservedStartOccurrence() const {
    if (!reservedStart || !loggerClock || !DateTimeSerial::isDate(*loggerClock))
        return std::nullopt;
    const DateTimeSerial::Parts at = DateTimeSerial::split(*reservedStart);
    const DateTimeSerial::Parts clock = DateTimeSerial::split(*loggerClock);
    // The clock to the minute, as the logger compares it.
    const double now =
        DateTimeSerial::serial({clock.year, clock.month, clock.day, clock.hour, clock.minute, 0});
    // Tries the clock's own month and the next 24; if none of them has the day at or after the
    // clock, the result is unset.
    for (int month = 0; month <= 24; ++month) {
        // `m` counts months from January of the clock's year, starting at 0, so `m / 12` carries
        // into the year. A November clock two months on gives m = 12, which is January of the next
        // year.
        const int m = clock.month - 1 + month;
        const int year = clock.year + m / 12;
        const DateTimeSerial::Parts candidate{year, m % 12 + 1, at.day, at.hour, at.minute, 0};
        // A day the month does not have carries into the next one: passed over.
        if (DateTimeSerial::split(DateTimeSerial::dateSerial(year, m % 12 + 1, at.day)).day !=
            at.day)
            continue;
        const double start = DateTimeSerial::serial(candidate);
        // Compared with the clock cut to the minute, so a start in the clock's current minute
        // still counts.
        if (start >= now) return start;
    }
    return std::nullopt;
}

QString LoggerStatus::reservedStartText() const {
    if (!reservedStart) return catalogue().LANG_0109();
    return DateTimeSerial::format(*reservedStart, catalogue().LANG_0017());
}

QString LoggerStatus::operationText() const {
    // A registered reservation is shown in place of the operation state.
    if (reservation == ReservationState::Registered) return catalogue().Lang_RESERVING();
    return ApplicationStatus::statusCodeText(statusCode(operation));
}

QString LoggerStatus::batteryVoltageText() const {
    return NumberFormat::format(batteryVoltage.value_or(0.0), catalogue().LANG_0012()) + u'V';
}

QString LoggerStatus::nextRecordModeText() const {
    return ApplicationStatus::statusCodeText(statusCode(nextRecordMode));
}

QString LoggerStatus::upperAlarmText() {
    return alarmText(upperAlarm, upperAlarmCelsius);
}

QString LoggerStatus::lowerAlarmText() {
    return alarmText(lowerAlarm, lowerAlarmCelsius);
}

QString LoggerStatus::loopCountText() const {
    return numberText(loopCount) + catalogue().LANG_0076();
}

std::shared_ptr<DataSet> LoggerStatus::allData(const RawReadings& sensorData) const {
    std::shared_ptr<DataSet> allData = model.allData(sensorData);
    // No points: the null is passed on and no time series are made.
    if (!allData) return allData;

    auto recDate = std::make_shared<Series>();
    recDate->kind.setCode(1);
    auto dataType = std::make_shared<Series>();
    dataType->kind.setCode(2);

    // Time stamps need both points and a record start; otherwise the two series stay empty but are
    // still attached.
    const std::int32_t points = recordedPoints();
    if (points > 0 && recordStart) {
        // From the oldest slot round the memory to the newest.
        const std::int32_t max = model.maxPoints();
        const std::int32_t head = recHeadPointer();
        for (std::int32_t i = 1; i <= points; ++i) {
            // Wraps past the last slot: with head 201 and 15000 slots, the walk visits slots 201 …
            // 15000, then 1 … 200.
            std::int32_t slot = head - 1 + i;
            if (slot > max) slot -= max;
            recDate->addOneData(CellValue::fromDate(recDateTime(slot)));
            // Every point is marked 0 first; the first point's mark is changed after the loop.
            dataType->addOneData(0);
        }
        // The whole memory is one continuous recording.
        dataType->changeBaseValue(1, 1);
    }

    // The series are attached only after the model has finished all channels.
    allData->recDate = recDate;
    allData->dataType = dataType;
    return allData;
}

int LoggerStatus::alarmChannel(bool upper) const {
    return upper ? model.alarmUpperDataNumber() : model.alarmLowerDataNumber();
}

std::optional<double> LoggerStatus::alarmLimit(bool upper, bool fahrenheit) const {
    // Only an explicit On enables the check; an unset switch counts as off here, unlike in the
    // alarm texts.
    if (alarmChannel(upper) <= 0 || (upper ? upperAlarm : lowerAlarm) != AlarmSwitch::On)
        return std::nullopt;
    const double limit = (upper ? upperAlarmCelsius : lowerAlarmCelsius).value_or(0.0);
    return fahrenheit ? ApplicationStatus::celsiusToFahrenheit(limit) : limit;
}

void LoggerStatus::alarmCheck(DataSet& allData) const {
    // This reads the same setting the builders read when deciding on °F, so limits and stored
    // values share a unit only while that setting is unchanged since `allData`.
    const bool fahrenheit = ApplicationStatus::readTempMode() == 1;
    checkOneAlarm(allData, alarmChannel(true), alarmLimit(true, fahrenheit), true);
    checkOneAlarm(allData, alarmChannel(false), alarmLimit(false, fahrenheit), false);
}
