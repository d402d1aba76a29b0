#pragma once

#include <QString>

// One side of a data conversion: a quantity's name and unit and the values at
// the two ends of its range.
class ScalingRange {
  public:
    QString name;
    QString unit;
    double top = 0;
    double bottom = 0;

    ScalingRange deepCopy() const { return *this; }

    // Keys "Name", "Unit", "Top", "Bottom" of `section` in the application's
    // settings. A key that is not stored leaves the member as it is.
    void readSettings(const QString& section);
    // False when a key could not be kept beyond this run.
    bool writeSettings(const QString& section) const;
};
