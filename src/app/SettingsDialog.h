#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The settings dialog: Celsius or Fahrenheit for every window that shows
// temperatures, and the language of the interface (the desktop's, Japanese or
// English; it changes at the next start). OK stores the choices; Cancel
// leaves the settings alone.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // The chosen unit: 0 Celsius, 1 Fahrenheit.
    int chosenTempMode() const { return chosen_; }
    // 0 the desktop's language, 1 Japanese, 2 English.
    int chosenLanguage() const { return language_; }

    QGroupBox* tempSettingFrame;
    QRadioButton* tempModeOption[2];
    QLabel* tempModeLabel[2];
    QLabel* tempModeUnitPicture[2];
    QGroupBox* languageFrame;
    QRadioButton* languageOption[3];
    QPushButton* okCommand;
    QPushButton* cancelCommand;

  private:
    void load();
    void onTempModeOptionClicked(int index);
    void onOKCommandClicked();

    int chosen_ = 0;
    int language_ = 0;
};
