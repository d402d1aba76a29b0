/*
 * Maps a value linearly from the measured range onto the scaling range, clamped to ±LIMIT, and
 * loads or saves both ranges and the on/off switch in the settings store under one base name.
 * Slope and offset are cached, so Recompute() runs after every change to the ranges made through
 * SetData or Open_.
 */
#include "files/ClassScalingValue.h"

#include <cmath>

#include "app/ApplicationStatus.h"
#include "app/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace {

const QString kEnabled = QStringLiteral("Enabled");

// "True"/"False" in any letter case; a number is true unless it is 0; any
// other text is false.
bool ReadBoolean(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    const std::optional<double> number = NumberFormat::ParseNumber(t);
    return number.has_value() && *number != 0;
}

}  // namespace

void ClassScalingValue::SetData(const Class_ScalingValueOne& measurements,
                                const Class_ScalingValueOne& scaling, bool enabled) {
    Measurements = measurements;
    SCALING = scaling;
    Enabled = enabled;
    Recompute();
}

ClassScalingValue ClassScalingValue::GetDeepCopy() const {
    ClassScalingValue copy;
    copy.SetData(Measurements.GetDeepCopy(), SCALING.GetDeepCopy(), Enabled);
    return copy;
}

void ClassScalingValue::Recompute() {
    // Example: measured 4…20 onto scaled 0…100 gives slope 100 / 16 = 6.25 and offset 100 − 6.25 ×
    // 20 = −25, so 4 maps to 0 and 20 to 100.
    const double span = Measurements.Top - Measurements.Bottom;
    if (span == 0) {
        // An empty measured range maps nothing; IsActive() reports it off.
        slope_ = 0;
        offset_ = 0;
        return;
    }
    slope_ = (SCALING.Top - SCALING.Bottom) / span;
    offset_ = SCALING.Top - slope_ * Measurements.Top;
}

bool ClassScalingValue::IsActive() const {
    if (!Enabled) return false;
    if (Measurements.Top == Measurements.Bottom) return false;
    // A mapping with slope 1 and offset 0 changes nothing, so it counts as inactive and values
    // pass through untouched.
    return slope_ != 1 || offset_ != 0;
}

double ClassScalingValue::ConvertOneValue(double v) const {
    if (!IsActive()) return v;
    double r = v * slope_ + offset_;
    // An overflowing or NaN result becomes +LIMIT, never −LIMIT.
    if (!std::isfinite(r)) return LIMIT;
    if (r > LIMIT) r = LIMIT;
    if (r < -LIMIT) r = -LIMIT;
    return r;
}

CellValue ClassScalingValue::ConvertOneValue(const CellValue& v) const {
    if (!IsActive()) return v;
    if (v.isText()) {
        const std::optional<double> number = NumberFormat::ParseNumber(v.toText());
        // Text that does not parse as a number converts to LIMIT.
        return number ? ConvertOneValue(*number) : LIMIT;
    }
    return ConvertOneValue(v.toDouble());
}

void ClassScalingValue::Open_(const QString& base) {
    const SettingsStore& store = Platform::settings();
    const QString app = ApplicationStatus::AppName();
    // Without a stored key, Enabled keeps its current value.
    if (store.contains(app, base, kEnabled))
        Enabled = ReadBoolean(store.value(app, base, kEnabled));
    Measurements.Open_(base + QStringLiteral("_M"));
    SCALING.Open_(base + QStringLiteral("_S"));
    Recompute();
}

bool ClassScalingValue::Save_(const QString& base) const {
    bool kept =
        Platform::settings().setValue(ApplicationStatus::AppName(), base, kEnabled,
                                      Enabled ? QStringLiteral("True") : QStringLiteral("False"));
    // `&=` still saves every part after one fails; the result is false if any write failed.
    kept &= Measurements.Save_(base + QStringLiteral("_M"));
    kept &= SCALING.Save_(base + QStringLiteral("_S"));
    return kept;
}
