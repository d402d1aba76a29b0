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
QString NumberText(double v) {
    const double a = std::fabs(v);
    const char format = (a >= 1e15 || (a < 1e-4 && a != 0)) ? 'g' : 'f';
    return QString::number(v, format, QLocale::FloatingPointShortest);
}

}  // namespace

void ScalingRange::Open_(const QString& section) {
    const SettingsStore& store = Platform::settings();
    const QString app = ApplicationStatus::AppName();
    Name = store.value(app, section, QStringLiteral("Name"), Name);
    Unit = store.value(app, section, QStringLiteral("Unit"), Unit);
    if (store.contains(app, section, QStringLiteral("Top")))
        Top = NumberFormat::LeadingNumber(store.value(app, section, QStringLiteral("Top")));
    if (store.contains(app, section, QStringLiteral("Bottom")))
        Bottom = NumberFormat::LeadingNumber(store.value(app, section, QStringLiteral("Bottom")));
}

bool ScalingRange::Save_(const QString& section) const {
    SettingsStore& store = Platform::settings();
    const QString app = ApplicationStatus::AppName();
    bool kept = store.setValue(app, section, QStringLiteral("Name"), Name);
    kept &= store.setValue(app, section, QStringLiteral("Unit"), Unit);
    kept &= store.setValue(app, section, QStringLiteral("Top"), NumberText(Top));
    kept &= store.setValue(app, section, QStringLiteral("Bottom"), NumberText(Bottom));
    return kept;
}
