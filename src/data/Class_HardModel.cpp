#include "data/Class_HardModel.h"

#include "app/ApplicationStatus.h"

QString Class_HardModel::HARDSTAT_NAME() const {
    if (!OtherModelName_.isEmpty()) return OtherModelName_;
    switch (Model_) {
        case 0: return QStringLiteral("QM610-V(30)");
        case 1: return QStringLiteral("QM610-V");
        case 2: return QStringLiteral("QM610-A");
        case 3: return QStringLiteral("QM630-TH");
        case 4: return QStringLiteral("DN-630TH");
        case 5: return QStringLiteral("QM650-TK");
        case 6: return QStringLiteral("DN-650K");
        default: return QStringLiteral("--");
    }
}

int Class_HardModel::ModelType() const {
    switch (Model_) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 2;
        case 5:
        case 6: return 4;
        default: return 3;
    }
}

int Class_HardModel::REC_MAX_POINT() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2: return 30000;
        case 3:
        case 4: return 15000;
        default: return 0;
    }
}

std::optional<int> Class_HardModel::HARDSTAT_INTERVAL_MINIMAM_SEC() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2: return 1;
        case 3: return 2;
        case 4: return 5;
        default: return std::nullopt;
    }
}

bool Class_HardModel::AppSettingEnabled() const {
    const int type = ModelType();
    return type == 3 || type == 4;
}

int Class_HardModel::AlarmUpperDataNumber() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2:
        case 4: return -1;
        case 3: return 1;
        default: return 0;
    }
}

int Class_HardModel::AlarmLowerDataNumber() const { return AlarmUpperDataNumber(); }

bool Class_HardModel::AlarmLowerEnabled() const { return ModelType() == 3; }

double Class_HardModel::MainValueUpperLimit() const {
    const bool fahrenheit = ApplicationStatus::ReadTempMode() == 1;
    switch (ModelType()) {
        case 0: return 30;
        case 1: return 10;
        case 2: return 100;
        case 3: return fahrenheit ? 158 : 70;
        case 4: return fahrenheit ? 1831.82 : 999.9;
        default: return 0;
    }
}

double Class_HardModel::MainValueLowerLimit() const {
    const bool fahrenheit = ApplicationStatus::ReadTempMode() == 1;
    switch (ModelType()) {
        case 0: return -30;
        case 1: return -10;
        case 2: return -100;
        case 3: return fahrenheit ? -4 : -20;
        case 4: return fahrenheit ? -328 : -200;
        default: return 0;
    }
}

int Class_HardModel::OneDataSize() const {
    switch (ModelType()) {
        case 0:
        case 1:
        case 2: return 2;
        case 3:
        case 4: return 4;
        default: return 0;
    }
}

bool Class_HardModel::RecStartDateTimeMinusOneSecond() const { return ModelType() == 4; }

int Class_HardModel::MinimumDigit() const {
    switch (ModelType()) {
        case 0:
        case 1: return -3;
        case 2:
        case 3:
        case 4: return -2;
        default: return 0;
    }
}
