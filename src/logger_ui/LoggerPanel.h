#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "logger_ui/PictureBox.h"

class LoggerStatus;
class RealTimeMeasurement;

// The logger panel: the state of the connected logger and every operation on
// it. A pure view of the connection flag, the current status and the
// real-time controller's state; it redraws itself from them in
// `updateTarvikInformation`. Closing it by the user only hides it.
class LoggerPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LoggerPanel(QWidget* parent = nullptr);
    ~LoggerPanel() override;

    // Redraws the status picture and sets every control for the state.
    void updateTarvikInformation();

    void formSetLogRecStopping();
    void formSetLogRecording();
    void formSetLogReserving();
    void formSetLogDisabled();
    void formSetRealEnabled(bool enabled);
    void formSetRealRecording();

    // The settings row, collapsed (panel 5310 twips high) or expanded (6135).
    bool settingCollapsed() const { return settingCollapsed_; }
    void setSettingCollapsed(bool collapsed);
    // Outer height of the panel's window in pixels.
    int formHeightPixels() const;

    // Shows the panel (and the child window holding it) and brings it forward.
    void showPanel();

    // The real-time controller that the real-time button starts and ends.
    void setRealTime(RealTimeMeasurement* realTime) { realTime_ = realTime; }

    QGroupBox* tarvikStatusFrame;
    PictureBox* tarvikStatusPicture;
    QPushButton* tarvikInfoCommand;
    QGroupBox* logFrame;
    QPushButton* logCommand[2];
    QGroupBox* realFrame;
    QPushButton* realCommand;
    QPushButton* settingCommand;
    QGroupBox* settingFrame;
    QPushButton* clockSetCommand;
    QPushButton* recoNameSetCommand;
    QPushButton* recModeSetCommand;
    QLabel* tarvikImage;
    QLabel* dovraImage;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void initContents();
    void drawStatusTable(LoggerStatus& status);
    void printCentred(const QString& text, const QColor& color);
    void applyFormHeight(int twips);
    QWidget* frameWindow() const;
    void frameWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

    void onTarvikInfoCommandClicked();
    void onLogCommandClicked(int index);
    void onSettingCommandClicked();
    void onRealCommandClicked();
    // The record start dialog in one of its single-setting forms.
    void openSingleSetting(int mode);

    RealTimeMeasurement* realTime_ = nullptr;
    bool settingCollapsed_ = false;
    bool applicationEnding_ = false;
    // Height of the child window's title bar and borders in pixels; -1 until
    // measured.
    int frameChrome_ = -1;
};
