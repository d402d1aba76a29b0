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

LoggerStatus GetCurrentStatus() {
    const auto& current = copies().current;
    return current ? current->GetDeepCopy() : LoggerStatus();
}

void SetCurrentStatus(const LoggerStatus& status) {
    copies().current = status.GetDeepCopy();
    emit Events().UpdateTarvikInfomation();
}

bool HasCurrentStatus() {
    return copies().current.has_value();
}

void ClearCurrentStatus() {
    copies().current.reset();
}

LoggerStatus GetPendingStatus() {
    const auto& pending = copies().pending;
    return pending ? pending->GetDeepCopy() : LoggerStatus();
}

void SetPendingStatus(const LoggerStatus& status) {
    copies().pending = status.GetDeepCopy();
}

LoggerStatus& WorkingStatus() {
    return copies().working;
}

void NewWorkingStatus() {
    copies().working = LoggerStatus();
}

std::optional<LoggerStatus> ModelStatus() {
    const auto& model = copies().model;
    if (!model) return std::nullopt;
    return model->GetDeepCopy();
}

void SetModelStatus(const LoggerStatus& status) {
    copies().model = status.GetDeepCopy();
}

QStringList IntervalListTexts(IntervalUnit unit) {
    QStringList texts;
    if (unit == IntervalUnit::Seconds) {
        const std::optional<int> shortest = GetCurrentStatus().model.minimumIntervalSeconds();
        if (!shortest) return texts;
        const QString second = Langage().Lang_SECOND();
        for (int i = *shortest; i <= 59; ++i) texts.append(QString::number(i) + second);
    } else if (unit == IntervalUnit::Minutes) {
        const QString minute = Langage().Lang_MINUTE();
        for (int i = 1; i <= 240; ++i) texts.append(QString::number(i) + minute);
    }
    return texts;
}

void ResetStatusCopies() {
    copies() = Copies();
}

}  // namespace ApplicationStatus
