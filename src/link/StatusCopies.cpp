#include "link/StatusCopies.h"

#include "app/ApplicationEvents.h"
#include "app/ApplicationStatus.h"
#include "catalogue/Class_LangageJapanese.h"
#include "data/Class_HardStatus.h"

namespace ApplicationStatus {

namespace {

struct Copies {
    std::optional<Class_HardStatus> current;
    std::optional<Class_HardStatus> pending;
    Class_HardStatus working;
    std::optional<Class_HardStatus> model;
};

Copies& copies() {
    static Copies c;
    return c;
}

}  // namespace

Class_HardStatus GetCurrentStatus() {
    const auto& current = copies().current;
    return current ? current->GetDeepCopy() : Class_HardStatus();
}

void SetCurrentStatus(const Class_HardStatus& status) {
    copies().current = status.GetDeepCopy();
    emit Events().UpdateTarvikInfomation();
}

bool HasCurrentStatus() {
    return copies().current.has_value();
}

void ClearCurrentStatus() {
    copies().current.reset();
}

Class_HardStatus GetPendingStatus() {
    const auto& pending = copies().pending;
    return pending ? pending->GetDeepCopy() : Class_HardStatus();
}

void SetPendingStatus(const Class_HardStatus& status) {
    copies().pending = status.GetDeepCopy();
}

Class_HardStatus& WorkingStatus() {
    return copies().working;
}

void NewWorkingStatus() {
    copies().working = Class_HardStatus();
}

std::optional<Class_HardStatus> ModelStatus() {
    const auto& model = copies().model;
    if (!model) return std::nullopt;
    return model->GetDeepCopy();
}

void SetModelStatus(const Class_HardStatus& status) {
    copies().model = status.GetDeepCopy();
}

QStringList IntervalListTexts(int unit) {
    QStringList texts;
    if (unit == 0) {
        const std::optional<int> shortest =
            GetCurrentStatus().HARDSTAT_MODEL.HARDSTAT_INTERVAL_MINIMAM_SEC();
        if (!shortest) return texts;
        const QString second = Langage().Lang_SECOND();
        for (int i = *shortest; i <= 59; ++i) texts.append(QString::number(i) + second);
    } else if (unit == 1) {
        const QString minute = Langage().Lang_MINUTE();
        for (int i = 1; i <= 240; ++i) texts.append(QString::number(i) + minute);
    }
    return texts;
}

void ResetStatusCopies() {
    copies() = Copies();
}

}  // namespace ApplicationStatus
