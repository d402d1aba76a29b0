#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The temperature unit dialog: Celsius or Fahrenheit for every window that
// shows temperatures. OK stores the choice; Cancel leaves the setting alone.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // The chosen unit: 0 Celsius, 1 Fahrenheit.
    int chosenTempMode() const { return chosen_; }

    QGroupBox* tempSettingFrame;
    QRadioButton* tempModeOption[2];
    QLabel* tempModeLabel[2];
    QLabel* tempModeUnitPicture[2];
    QPushButton* okCommand;
    QPushButton* cancelCommand;

  private:
    void load();
    void onTempModeOptionClicked(int index);
    void onOKCommandClicked();

    int chosen_ = 0;
};
