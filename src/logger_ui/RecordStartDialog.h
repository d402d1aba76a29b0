#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "data/LoggerStatus.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// The drawn reservation time: the text with its date, hour and minute parts,
// the selected part shown inverted. A click selects the part under it; it
// takes the focus by Tab too, and then Left and Right choose the part and Up
// and Down step it.
class ReserveTimePicture : public QWidget {
    Q_OBJECT
  public:
    explicit ReserveTimePicture(QWidget* parent = nullptr);

    // Draws `time` with `selected` (0 none, 1 minute, 2 hour, 3 date) inverted;
    // an empty picture in the frame's colour when not `active`.
    void draw(double time, int selected, bool active);
    // Left and right edges in pixels of the minute (1), hour (2) and date (3) parts.
    std::pair<int, int> partEdges(int part) const;
    // The part whose edges enclose `x` strictly; 0 when none does.
    int partAt(int x) const;
    QString text() const { return text_; }

  signals:
    void pressed(int x);
    // Left (+1) or Right (-1): the part beside the selected one.
    void partMoved(int direction);
    // Up (+1) or Down (-1): the selected part one step on.
    void stepped(int step);
    void tabbedIn();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    QString text_;
    int selected_ = 0;
    bool active_ = false;
    // Begin and end of the date, hour and minute parts.
    std::array<int, 6> edges_{};
};

// The record start and reservation dialog. The full form edits the clock,
// recognition name, record mode, interval, alarms and an optional reserved
// start, and its OK starts the recording or registers the reservation; the
// single-setting forms send one setting. It edits a copy of the current
// status taken when it opens and hands it on only at OK.
class RecordStartDialog : public QDialog {
    Q_OBJECT
  public:
    // 0 record start, 1 reservation, 2 clock, 3 recognition name, 4 record mode.
    enum ActionModes { kRecStart = 0, kReserve = 1, kClock = 2, kRecoName = 3, kRecMode = 4 };

    explicit RecordStartDialog(QWidget* parent = nullptr);
    ~RecordStartDialog() override;

    // The single-setting forms, shown modally.
    int execClockSetting();
    int execNameSetting();
    int execModeSetting();
    // Shrinks the dialog to the frame of `mode` (2, 3 or 4) without showing it.
    void prepareSingleSetting(int mode);

    // (Re)loads the working copy and every control from the current status.
    void dispHardStatus();
    // Puts the working copy's name into the text box.
    void recognitionNameInit();
    // One tick of the clock display and the end estimate.
    void onClocksetTimerTimeout();

    int actionMode() const { return actionMode_; }
    const LoggerStatus& workingCopy() const { return working_; }
    double reservationTime() const { return reservationTime_; }
    double keptLatestReservation() const { return latestReservation_; }
    int selectedPart() const { return selectedPart_; }
    // Selects a part of the reservation time as a click on it would.
    void selectPart(int part);

    QGroupBox* clockSetFrame;
    QLabel* clockSetLabel;
    QGroupBox* recoNameFrame;
    QLineEdit* recoNameText;
    QGroupBox* recModeFrame;
    QRadioButton* recModeOneTimeOption;
    QRadioButton* recModelLoopOption;
    QGroupBox* intervalFrame;
    QRadioButton* intervalUnitSecOption;
    QRadioButton* intervalUnitMinOption;
    QComboBox* intervalCombo;
    QGroupBox* recEndDateFrame;
    QLabel* recEndDateLabel;
    QGroupBox* alarmFrame;
    QGroupBox* alarmUpperFrame;
    QRadioButton* alarmUpperOffOption;
    QRadioButton* alarmUpperOnOption;
    QLabel* alarmUpperLabel;
    QScrollBar* alarmUpperVScroll;
    QGroupBox* alarmLowerFrame;
    QRadioButton* alarmLowerOffOption;
    QRadioButton* alarmLowerOnOption;
    QLabel* alarmLowerLabel;
    QScrollBar* alarmLowerVScroll;
    QGroupBox* reserveFrame;
    QCheckBox* reserveCheck;
    ReserveTimePicture* reserveCheckPicture;
    QScrollBar* reserveDateVScroll;
    QWidget* buttonArea;
    QPushButton* actionCommand[2];
    QTimer clocksetTimer;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void initContents();
    void placeFullForm();
    void refreshInterval();
    void refreshAlarms();
    void applyReserveCheck();
    void drawReserveTime();
    double endEstimate(double now) const;

    double upperValue() const;
    double lowerValue() const;
    void setUpperValue(double value);
    void setLowerValue(double value);
    double leastDistance() const;

    void onRecoNameTextChanged();
    void onIntervalUnitOptionClicked(IntervalUnit unit);
    void onIntervalComboClicked(int index);
    void onAlarmUpperVScrollChanged(int step);
    void onAlarmLowerVScrollChanged(int step);
    void onReserveDateVScrollChanged(int step);
    void onReserveCheckPictureMousePressed(int x);
    void onActionCommandClicked(int index);

    LoggerStatus working_;
    int actionMode_ = kRecStart;
    double reservationTime_ = 0;
    double latestReservation_ = 0;
    int selectedPart_ = 0;
    // Set while controls are filled from the working copy, so their change
    // handlers do not write back.
    bool loading_ = false;
};
