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
QString hex(long long value, int digits);

// "46": each of four characters as the low byte of its code in the system
// code page. `name` is padded with blanks and cut to four characters.
QString nameParameter(QString& name);
// "43": "01" for loop (14), else "00".
QString modeParameter(std::optional<RecordMode> mode);
// "01": YY MM DD hh mm ss of a local time given as a day count; the seconds
// are those the clock shows, not rounded up.
QString clockParameter(double localNow);
// "18" / "19": the raw limit with bit 15 set when the alarm is on (2).
QString alarmParameter(std::optional<AlarmSwitch> status, std::optional<double> celsius);
// "11" / "16": unit ("00" seconds, "01" minutes), then the interval.
QString intervalParameter(std::optional<IntervalUnit> unit, std::optional<int> value);
// "14": day of month, hour, minute of the reserved start.
QString reserveParameter(double reservedStart);

// Builders.
void addRecStartCommands();        // 3
void addStopCommands();            // 4, 8 and Job::Stop
void addReserveCommands();         // 7
void addClockSetCommands();        // 9
void addRecoNameSetCommands();     // 10
void addRecModeSetCommands();      // 11
void addDownloadedFlagCommands();  // 15

// Completions (jobs 7 and 8 end with the status read's own `decodeAll`).
// Job 3: the pending settings with a fresh memory, and the state and start
// the logger reports.
void recStarted();
// Job 4: the status; with points recorded the download follows, else the
// user is told there is nothing to download.
void stoppedThenDownload();
// Jobs 9, 10, 11: "the setting was made", then the status.
void settingDone();
// Job 15: the logger took the flag: its data reads downloaded.
void markedDownloaded();

}  // namespace SettingJobs
