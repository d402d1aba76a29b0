#pragma once

#include <QString>

#include "core/CellValue.h"
#include "scaling/ScalingRange.h"

// Linear data conversion of a channel: the measured range maps onto a result
// range with its own name and unit.
class ChannelScaling {
  public:
    // Results are held within ± this value; a failed conversion gives it.
    static constexpr double LIMIT = 100000;

    bool enabled = false;
    ScalingRange measurements;  // measured side
    ScalingRange scaled;        // result side

    // Takes both sides and the switch and derives slope and offset. Editing
    // a side later leaves slope and offset as they are.
    void setData(const ScalingRange& measured, const ScalingRange& scaling, bool on);
    ChannelScaling deepCopy() const;

    // Switched on, not the identity and over a measured range that is not empty.
    bool isActive() const;
    // A point that is no finite number (a missing one, not-a-number, an
    // infinity) is no measurement to convert: it stays not-a-number or an
    // infinity. A finite value whose result overflows gives the failure
    // value.
    double convertOneValue(double v) const;
    // Inactive: the value unchanged. Active: numbers and dates are converted;
    // a value that is no number gives the failure value.
    CellValue convertOneValue(const CellValue& v) const;

    double valueMax() const { return scaled.top; }
    double valueMin() const { return scaled.bottom; }
    double slope() const { return slope_; }
    double offset() const { return offset_; }

    // "Enabled" under `base`, the measured side under base + "_M", the result
    // side under base + "_S". Keys that are not stored keep the current values.
    void readSettings(const QString& base);
    // False when a key could not be kept beyond this run.
    bool writeSettings(const QString& base) const;

  private:
    void recompute();

    double slope_ = 0;
    double offset_ = 0;
};
