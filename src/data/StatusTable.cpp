/*
 * Builds the logger panel's rows from a logger status in a fixed order: name and version, battery,
 * operating state, recognition name, alarm bounds and next record mode, then either the
 * reservation or the current recording. The row helper appends one row with its tone. gap marks
 * the last appended row to be followed by space, so a gap called before any row does nothing.
 */
#include "data/StatusTable.h"

#include "catalogue/Catalogue.h"
#include "data/LoggerStatus.h"
#include "data/RecordRules.h"

namespace StatusTable {

QList<Row> rows(LoggerStatus& s) {
    const Catalogue& l = catalogue();
    QList<Row> table;
    const auto row = [&table](const QString& label, const QString& value, Tone tone = Tone::Plain) {
        table.append({label, value, tone, false});
    };
    const auto gap = [&table] {
        if (!table.isEmpty()) table.last().gapAfter = true;
    };

    row(l.INFOMATION_NAME(), s.model.name());
    row(l.INFOMATION_VERSION(), s.versionText());
    gap();

    if (RecordRules::batteryTooLow(s))
        row(l.INFOMATION_VOLTAGE_OF_BATTERY(), l.LANG_0108(), Tone::Warning);
    else
        row(l.INFOMATION_VOLTAGE_OF_BATTERY(), s.batteryVoltageText());
    gap();

    Tone stateTone = Tone::Plain;
    // A registered reservation decides the state row's tone ahead of recording or pause.
    if (s.reservation == ReservationState::Registered)
        stateTone = Tone::Reserved;
    else if (s.operation == OperationState::Recording || s.operation == OperationState::Paused)
        stateTone = Tone::Warning;
    row(l.INFOMATION_STATE_OF_OPERATION(), s.operationText(), stateTone);
    gap();

    row(l.INFOMATION_RECOGNITION_NAME(), s.loggerNameText());
    gap();

    if (s.model.alarmUpperDataNumber() > 0)
        row(l.INFOMATION_ALARM_UPPER_BOUND(), s.upperAlarmText());
    if (s.model.alarmLowerDataNumber() > 0)
        row(l.INFOMATION_ALARM_LOWER_BOUND(), s.lowerAlarmText());
    row(l.INFOMATION_REC_MODE_NOW_SETTING(), s.nextRecordModeText());
    gap();

    if (s.reservation == ReservationState::Registered) {
        row(l.INFOMATION_RESERVATION_INTERVAL(), s.reservedIntervalText());
        row(l.INFOMATION_RESERVATION_START_DATE(), s.reservedStartText());
        // A reserved logger shows only its reservation and none of the recorded points.
        return table;
    }

    const bool hasRecord = s.recordStart.has_value();
    if (hasRecord) {
        row(l.INFOMATION_REC_INTERVAL(), s.intervalText());
        row(l.INFOMATION_REC_POINT(), s.recordedPointsText());
    }
    row(l.INFOMATION_REC_START_DATE(), s.recordStartText());
    // Without a recording start, only the start row is shown, holding whatever recordStartText
    // gives.
    if (!hasRecord) return table;
    gap();
    if (s.recordedPoints() <= 0) return table;
    // The loop count and first point time appear only when the loop count is above zero; a missing
    // count reads as zero.
    if (s.loopCount.value_or(0) > 0) {
        row(l.INFOMATION_LOOP(), s.loopCountText());
        row(l.INFOMATION_REC_HEAD_DATE(), s.firstPointTimeText());
    }
    row(l.INFOMATION_REC_END_DATE(), s.lastPointTimeText());
    if (s.recordingEnd == RecordingEnd::BatteryFailure)
        row(QString(), l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE(), Tone::Warning);
    return table;
}

}  // namespace StatusTable
