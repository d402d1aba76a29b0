#pragma once

#include <QString>
#include <optional>

#include "data/LoggerStatus.h"

// The jobs that change the logger: start a recording now (3), stop it before a
// download (4), register a reserved start (7), cancel a reservation (8), set
// the clock (9), the recognition name (10) or the record mode (11), and mark
// the memory downloaded (15). Their settings come from a copy of
// `PendingStatus` taken when the job is built; the clock from the computer's
// local time at that moment.
namespace SettingJobs {

// Uppercase hexadecimal, zero-padded on the left to `digits` and cut to the
// last `digits` when longer.
QString Hex(long long value, int digits);

// "46": each of four characters as the low byte of its code in the system
// code page. `name` is padded with blanks and cut to four characters.
QString NameParameter(QString& name);
// "43": "01" for loop (14), else "00".
QString ModeParameter(std::optional<RecordMode> mode);
// "01": YY MM DD hh mm ss of a local time given as a day count; the seconds
// are those the clock shows, not rounded up.
QString ClockParameter(double localNow);
// "18" / "19": the raw limit with bit 15 set when the alarm is on (2).
QString AlarmParameter(std::optional<AlarmSwitch> status, std::optional<double> celsius);
// "11" / "16": unit ("00" seconds, "01" minutes), then the interval.
QString IntervalParameter(std::optional<IntervalUnit> unit, std::optional<int> value);
// "14": day of month, hour, minute of the reserved start.
QString ReserveParameter(double reservedStart);

// Builders.
void AddRecStartCommands();        // 3
void AddStopCommands();            // 4 and 8
void AddReserveCommands();         // 7
void AddClockSetCommands();        // 9
void AddRecoNameSetCommands();     // 10
void AddRecModeSetCommands();      // 11
void AddDownloadedFlagCommands();  // 15

// Completions (jobs 7 and 8 end with the status read's own `DecodeAll`).
// Job 3: the pending settings with a fresh memory, and the state and start
// the logger reports.
void RecStarted();
// Job 4: the status; with points recorded the download follows, else the
// user is told there is nothing to download.
void StoppedThenDownload();
// Jobs 9, 10, 11: "the setting was made", then the status.
void SettingDone();
// Job 15: the logger took the flag: its data reads downloaded.
void Downloaded();

}  // namespace SettingJobs
