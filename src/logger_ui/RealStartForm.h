#pragma once

#include <QDialog>

class Class_RealTime;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The real-time start dialog: the user picks the interval, in seconds from
// the connected model's shortest to 59 or in minutes from 1 to 240, and the
// start button begins the measurement with the entry chosen. A change of unit
// offers 10 of the new unit again.
class RealStartForm : public QDialog {
    Q_OBJECT
  public:
    explicit RealStartForm(Class_RealTime& realTime, QWidget* parent = nullptr);
    ~RealStartForm() override;

    // 0 seconds, 1 minutes; and the value the list offers first.
    int Unit() const { return unit_; }
    int Value() const { return value_; }

    QGroupBox* IntervalFrame;
    QRadioButton* IntervalUnitSecOption;
    QRadioButton* IntervalUnitMinOption;
    QComboBox* IntervalCombo;
    QLabel* MessLabel;
    QPushButton* ActionCommand[2];

  private:
    void Form_Load();
    void RefreshInterval();
    void IntervalUnitOption_Click(int unit);
    void ActionCommand_Click(int index);

    Class_RealTime& realTime_;
    int unit_ = 0;
    int value_ = 10;
};
