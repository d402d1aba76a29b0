#pragma once

#include <QString>

// One side of a data conversion: a quantity's name and unit and the values at
// the two ends of its range.
class ScalingRange {
  public:
    QString Name;
    QString Unit;
    double Top = 0;
    double Bottom = 0;

    ScalingRange GetDeepCopy() const { return *this; }

    // Keys "Name", "Unit", "Top", "Bottom" of `section` in the application's
    // settings. A key that is not stored leaves the member as it is.
    void Open_(const QString& section);
    // False when a key could not be kept beyond this run.
    bool Save_(const QString& section) const;
};
