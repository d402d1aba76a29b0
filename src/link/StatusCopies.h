#pragma once

#include <QStringList>
#include <optional>

class LoggerStatus;
enum class IntervalUnit;

// The copies of the logger status record that live for the whole run. They are
// only ever handed out and taken in as deep copies, so no window or job holds
// the instance kept here.
namespace ApplicationStatus {

// The status the panel shows; a new empty record when none was set since the
// logger was connected.
LoggerStatus currentStatus();
// Stores a copy and redraws the panel (`updateTarvikInformation`).
void setCurrentStatus(const LoggerStatus& status);
// Whether a status was set since the logger was connected.
bool hasCurrentStatus();
// Forgets the current status (the logger went away).
void clearCurrentStatus();
// The settings the next setting job writes; a new empty record before any was set.
LoggerStatus pendingStatus();
void setPendingStatus(const LoggerStatus& status);
// The record that responses are decoded into while a job runs.
LoggerStatus& workingStatus();
void newWorkingStatus();
// Copy of the working record taken when the model response was decoded.
std::optional<LoggerStatus> modelStatus();
void setModelStatus(const LoggerStatus& status);

// Texts of the record interval list for `unit` 0 (seconds, from the current
// logger model's shortest interval to 59) or 1 (minutes, 1 to 240); any other
// unit gives none.
QStringList intervalListTexts(IntervalUnit unit);

// Forgets every copy (start-up and tests).
void resetStatusCopies();

}  // namespace ApplicationStatus
