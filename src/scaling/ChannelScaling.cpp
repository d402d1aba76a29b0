/*
 * Converts a channel's values linearly from the measured range onto the result range, and keeps
 * both ranges with the on switch in the application settings. setData and readSettings each end in
 * recompute, which derives slope and offset from the two ranges. The conversions read only those
 * two numbers and the switch, so a range edited directly has no effect until one of those calls
 * runs again.
 */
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
bool readBoolean(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    const std::optional<double> number = NumberFormat::parseNumber(t);
    return number.has_value() && *number != 0;
}

}  // namespace

void ChannelScaling::setData(const ScalingRange& measured, const ScalingRange& scaling, bool on) {
    measurements = measured;
    scaled = scaling;
    enabled = on;
    recompute();
}

ChannelScaling ChannelScaling::deepCopy() const {
    ChannelScaling copy;
    copy.setData(measurements.deepCopy(), scaled.deepCopy(), enabled);
    return copy;
}

void ChannelScaling::recompute() {
    const double span = measurements.top - measurements.bottom;
    if (span == 0) {
        // An empty measured range maps nothing; isActive() reports it off.
        slope_ = 0;
        offset_ = 0;
        return;
    }
    // Measured 0 … 10 onto 100 … 200 gives slope 100 / 10 = 10 and offset 200 − 10 × 10 = 100, so
    // 5 converts to 150.
    slope_ = (scaled.top - scaled.bottom) / span;
    offset_ = scaled.top - slope_ * measurements.top;
}

bool ChannelScaling::isActive() const {
    if (!enabled) return false;
    if (measurements.top == measurements.bottom) return false;
    // Slope 1 with offset 0 would change nothing, so the channel counts as off.
    return slope_ != 1 || offset_ != 0;
}

double ChannelScaling::convertOneValue(double v) const {
    if (!isActive()) return v;
    // No measurement: it stays missing, or the infinity it is, turned round
    // by a decreasing conversion.
    if (!std::isfinite(v)) return slope_ < 0 ? -v : v;
    double r = v * slope_ + offset_;
    // A result that overflows to an infinity gives +LIMIT whatever its sign.
    if (!std::isfinite(r)) return LIMIT;
    if (r > LIMIT) r = LIMIT;
    if (r < -LIMIT) r = -LIMIT;
    return r;
}

CellValue ChannelScaling::convertOneValue(const CellValue& v) const {
    if (!isActive()) return v;
    if (v.isText()) {
        const std::optional<double> number = NumberFormat::parseNumber(v.toText());
        // Text that reads as no number gives the failure value LIMIT.
        return number ? convertOneValue(*number) : LIMIT;
    }
    return convertOneValue(v.toDouble());
}

void ChannelScaling::readSettings(const QString& base) {
    const SettingsStore& store = Platform::settings();
    const QString app = ApplicationStatus::appName();
    // Without a stored key the switch keeps its current value.
    if (store.contains(app, base, kEnabled))
        enabled = readBoolean(store.value(app, base, kEnabled));
    measurements.readSettings(base + QStringLiteral("_M"));
    scaled.readSettings(base + QStringLiteral("_S"));
    recompute();
}

bool ChannelScaling::writeSettings(const QString& base) const {
    // The &= lets the remaining keys still be written after a failure, and the result is false if
    // any one failed.
    bool kept =
        Platform::settings().setValue(ApplicationStatus::appName(), base, kEnabled,
                                      enabled ? QStringLiteral("True") : QStringLiteral("False"));
    kept &= measurements.writeSettings(base + QStringLiteral("_M"));
    kept &= scaled.writeSettings(base + QStringLiteral("_S"));
    return kept;
}
