#pragma once

#include <QWidget>

#include "files/Class_ScalingValueOne.h"

class Control_ValueText;
class QLabel;

// One side of a conversion range in the conversion dialog: the upper and the
// lower value, the upper always at least 1 above the lower, so that a measured
// range can never be empty.
class Control_ScalingValue : public QWidget {
    Q_OBJECT
  public:
    explicit Control_ScalingValue(QWidget* parent = nullptr);

    // Shows the side's upper and lower value.
    void SetValue(const Class_ScalingValueOne& side);
    // A new side with the two values shown (name and unit empty).
    Class_ScalingValueOne GetValue() const;

    QLabel* Label_T;
    Control_ValueText* Control_Top;
    QLabel* Label_B;
    Control_ValueText* Control_Bottom;

  private:
    void Control_Top_ChangeValue(double v);
    void Control_Bottom_ChangeValue(double v);
};
