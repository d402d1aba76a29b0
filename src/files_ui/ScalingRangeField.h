#pragma once

#include <QWidget>

#include "scaling/ScalingRange.h"

class NumberField;
class QLabel;

// One side of a conversion range in the conversion dialog: the upper and the
// lower value, the upper always at least 1 above the lower, so that a measured
// range can never be empty.
class ScalingRangeField : public QWidget {
    Q_OBJECT
  public:
    explicit ScalingRangeField(QWidget* parent = nullptr);

    // Shows the side's upper and lower value.
    void setValue(const ScalingRange& side);
    // A new side with the two values shown (name and unit empty).
    ScalingRange value() const;

    QLabel* labelT;
    NumberField* topField;
    QLabel* labelB;
    NumberField* bottomField;

  private:
    void onTopChanged(double v);
    void onBottomChanged(double v);
};
