/*
 * Loads and stores one side of a conversion under a settings section that the caller names, within
 * the application's settings. Name and unit read back with their current values as the default,
 * while top and bottom change only when their keys are stored. Writing sets all four keys and
 * reports false if any of them failed.
 */
#include "scaling/ScalingRange.h"

#include <QLocale>
#include <cmath>

#include "core/ApplicationStatus.h"
#include "core/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace {

// Shortest text that reads back as the same number, "." as decimal point;
// plain digits unless the number is very large or very small.
QString numberText(double v) {
    const double a = std::fabs(v);
    // Values of 1e15 or more, or nonzero values below 1e-4, use exponent notation to keep the text
    // short; a value such as 12.5 is written in plain digits as 12.5.
    const char format = (a >= 1e15 || (a < 1e-4 && a != 0)) ? 'g' : 'f';
    return QString::number(v, format, QLocale::FloatingPointShortest);
}

}  // namespace

void ScalingRange::readSettings(const QString& section) {
    const SettingsStore& store = Platform::settings();
    const QString app = ApplicationStatus::appName();
    name = store.value(app, section, QStringLiteral("Name"), name);
    unit = store.value(app, section, QStringLiteral("Unit"), unit);
    if (store.contains(app, section, QStringLiteral("Top")))
        top = NumberFormat::leadingNumber(store.value(app, section, QStringLiteral("Top")));
    if (store.contains(app, section, QStringLiteral("Bottom")))
        bottom = NumberFormat::leadingNumber(store.value(app, section, QStringLiteral("Bottom")));
}

bool ScalingRange::writeSettings(const QString& section) const {
    SettingsStore& store = Platform::settings();
    const QString app = ApplicationStatus::appName();
    bool kept = store.setValue(app, section, QStringLiteral("Name"), name);
    kept &= store.setValue(app, section, QStringLiteral("Unit"), unit);
    kept &= store.setValue(app, section, QStringLiteral("Top"), numberText(top));
    kept &= store.setValue(app, section, QStringLiteral("Bottom"), numberText(bottom));
    return kept;
}
