/*
 * Holds the process-wide status copies: the last status read, the settings waiting to be sent, the
 * working status that completions edit in place, and the model descriptor. The optional copies
 * pass through deepCopy on the way in and on the way out, while workingStatus hands out a
 * reference. An unset current or pending copy reads as a default LoggerStatus.
 */
#include "link/StatusCopies.h"

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/LoggerStatus.h"

namespace ApplicationStatus {

namespace {

struct Copies {
    std::optional<LoggerStatus> current;
    std::optional<LoggerStatus> pending;
    LoggerStatus working;
    std::optional<LoggerStatus> model;
};

Copies& copies() {
    static Copies c;
    return c;
}

}  // namespace

LoggerStatus currentStatus() {
    const auto& current = copies().current;
    return current ? current->deepCopy() : LoggerStatus();
}

void setCurrentStatus(const LoggerStatus& status) {
    copies().current = status.deepCopy();
    // Only the current copy announces its change.
    emit events().updateTarvikInformation();
}

bool hasCurrentStatus() {
    return copies().current.has_value();
}

void clearCurrentStatus() {
    copies().current.reset();
}

LoggerStatus pendingStatus() {
    const auto& pending = copies().pending;
    return pending ? pending->deepCopy() : LoggerStatus();
}

void setPendingStatus(const LoggerStatus& status) {
    copies().pending = status.deepCopy();
}

LoggerStatus& workingStatus() {
    return copies().working;
}

void newWorkingStatus() {
    copies().working = LoggerStatus();
}

std::optional<LoggerStatus> modelStatus() {
    const auto& model = copies().model;
    if (!model) return std::nullopt;
    return model->deepCopy();
}

void setModelStatus(const LoggerStatus& status) {
    copies().model = status.deepCopy();
}

QStringList intervalListTexts(IntervalUnit unit) {
    QStringList texts;
    if (unit == IntervalUnit::Seconds) {
        const std::optional<int> shortest = currentStatus().model.minimumIntervalSeconds();
        // With no shortest interval for the model, the seconds list stays empty; a shortest of 2
        // gives 58 entries, from 2 to 59.
        if (!shortest) return texts;
        const QString second = catalogue().Lang_SECOND();
        for (int i = *shortest; i <= 59; ++i) texts.append(QString::number(i) + second);
    } else if (unit == IntervalUnit::Minutes) {
        const QString minute = catalogue().Lang_MINUTE();
        for (int i = 1; i <= 240; ++i) texts.append(QString::number(i) + minute);
    }
    return texts;
}

void resetStatusCopies() {
    // Empties every copy, including the working one and the model.
    copies() = Copies();
}

}  // namespace ApplicationStatus
