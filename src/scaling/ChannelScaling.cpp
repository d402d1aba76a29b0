#include "scaling/ChannelScaling.h"

#include <cmath>

#include "core/ApplicationStatus.h"
#include "core/NumberFormat.h"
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

void ChannelScaling::SetData(const ScalingRange& measurements, const ScalingRange& scaling,
                             bool enabled) {
    Measurements = measurements;
    SCALING = scaling;
    Enabled = enabled;
    Recompute();
}

ChannelScaling ChannelScaling::GetDeepCopy() const {
    ChannelScaling copy;
    copy.SetData(Measurements.GetDeepCopy(), SCALING.GetDeepCopy(), Enabled);
    return copy;
}

void ChannelScaling::Recompute() {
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

bool ChannelScaling::IsActive() const {
    if (!Enabled) return false;
    if (Measurements.Top == Measurements.Bottom) return false;
    return slope_ != 1 || offset_ != 0;
}

double ChannelScaling::ConvertOneValue(double v) const {
    if (!IsActive()) return v;
    double r = v * slope_ + offset_;
    if (!std::isfinite(r)) return LIMIT;
    if (r > LIMIT) r = LIMIT;
    if (r < -LIMIT) r = -LIMIT;
    return r;
}

CellValue ChannelScaling::ConvertOneValue(const CellValue& v) const {
    if (!IsActive()) return v;
    if (v.isText()) {
        const std::optional<double> number = NumberFormat::ParseNumber(v.toText());
        return number ? ConvertOneValue(*number) : LIMIT;
    }
    return ConvertOneValue(v.toDouble());
}

void ChannelScaling::Open_(const QString& base) {
    const SettingsStore& store = Platform::settings();
    const QString app = ApplicationStatus::AppName();
    if (store.contains(app, base, kEnabled))
        Enabled = ReadBoolean(store.value(app, base, kEnabled));
    Measurements.Open_(base + QStringLiteral("_M"));
    SCALING.Open_(base + QStringLiteral("_S"));
    Recompute();
}

bool ChannelScaling::Save_(const QString& base) const {
    bool kept =
        Platform::settings().setValue(ApplicationStatus::AppName(), base, kEnabled,
                                      Enabled ? QStringLiteral("True") : QStringLiteral("False"));
    kept &= Measurements.Save_(base + QStringLiteral("_M"));
    kept &= SCALING.Save_(base + QStringLiteral("_S"));
    return kept;
}
