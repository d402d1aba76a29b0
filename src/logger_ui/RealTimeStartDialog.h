#pragma once

#include <QDialog>

#include "data/LoggerStatus.h"

class RealTimeMeasurement;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The real-time start dialog: the user picks the interval, in seconds from
// the connected model's shortest to 59 or in minutes from 1 to 240, and the
// start button begins the measurement with the entry chosen. A change of unit
// offers 10 of the new unit again.
class RealTimeStartDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RealTimeStartDialog(RealTimeMeasurement& realTime, QWidget* parent = nullptr);
    ~RealTimeStartDialog() override;

    // 0 seconds, 1 minutes; and the value the list offers first.
    IntervalUnit unit() const { return unit_; }
    int Value() const { return value_; }

    QGroupBox* intervalFrame;
    QRadioButton* intervalUnitSecOption;
    QRadioButton* intervalUnitMinOption;
    QComboBox* intervalCombo;
    QLabel* messLabel;
    QPushButton* actionCommand[2];

  private:
    void initContents();
    void refreshInterval();
    void onIntervalUnitOptionClicked(IntervalUnit unit);
    void onActionCommandClicked(int index);

    RealTimeMeasurement& realTime_;
    IntervalUnit unit_ = IntervalUnit::Seconds;
    int value_ = 10;
};
