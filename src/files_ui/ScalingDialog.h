#pragma once

#include <QDialog>

#include "scaling/ChannelScaling.h"

class DataKind;
class ScalingRangeField;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The data conversion dialog of a voltage or current channel: whether the
// conversion is on, the measured range and the result range with the result's
// name and unit.
class ScalingDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ScalingDialog(QWidget* parent = nullptr);

    // Edits the conversion of `kind` (which has one) in this dialog, shown
    // modally. True when the user confirmed a change: the kind then holds the
    // new conversion and it is stored in the settings. Otherwise nothing
    // changes.
    bool setData(DataKind& kind);

    // Whether the switch, a name, a unit or a range end differs.
    static bool isChanged(const ChannelScaling& old, const ChannelScaling& now);

    // 1 when closed with OK, else 0.
    int pressedButton() const { return pressed_; }
    // The conversion built when the dialog closed.
    const ChannelScaling& Result() const { return result_; }

    QCheckBox* checkEnabled;
    QGroupBox* frameMeasurements;
    QLabel* labelTMN;
    QLabel* labelMName;
    QLabel* labelTMU;
    QLabel* labelMUnit;
    ScalingRangeField* measuredRange;
    QGroupBox* scalingFrame;
    QLabel* labelTSN;
    QLineEdit* textSName;
    QLabel* labelTSU;
    QLineEdit* textSUnit;
    ScalingRangeField* scaledRange;
    QLabel* imageArrow;
    QPushButton* commandOk;
    QPushButton* commandCancel;

  public slots:
    // Every way of closing builds the conversion from the controls first.
    void done(int r) override;

  private:
    void fill(const ChannelScaling& scaling);
    void onCheckEnabledClicked();
    // A name or unit goes into the data files: characters that they cannot
    // hold are refused as they are typed, named to the user, and the box
    // goes back to its text before.
    void onTextChanged(QLineEdit* box, QString& accepted);

    int pressed_ = 0;
    ChannelScaling result_;
    bool loading_ = false;
    QString acceptedName_;
    QString acceptedUnit_;
};
