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
// `UpdateTarvikInfomation`. Closing it by the user only hides it.
class LoggerPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LoggerPanel(QWidget* parent = nullptr);
    ~LoggerPanel() override;

    // Redraws the status picture and sets every control for the state.
    void UpdateTarvikInfomation();

    void FormSet_Log_RecStopping();
    void FormSet_Log_Recording();
    void FormSet_Log_Reserving();
    void FormSet_Log_Disabled();
    void FormSet_Real_Enabled(bool enabled);
    void FormSet_Real_Recoding();

    // The settings row, collapsed (panel 5310 twips high) or expanded (6135).
    bool SettingCollapsed() const { return settingCollapsed_; }
    void SetSettingCollapsed(bool collapsed);
    // Outer height of the panel's window in pixels.
    int FormHeightPixels() const;

    // Shows the panel (and the child window holding it) and brings it forward.
    void ShowPanel();

    // The real-time controller that the real-time button starts and ends.
    void setRealTime(RealTimeMeasurement* realTime) { realTime_ = realTime; }

    QGroupBox* TarvikStatusFrame;
    PictureBox* TarvikStatusPicture;
    QPushButton* TarvikInfoCommand;
    QGroupBox* LogFrame;
    QPushButton* LogCommand[2];
    QGroupBox* RealFrame;
    QPushButton* RealCommand;
    QPushButton* SettingCommand;
    QGroupBox* SettingFrame;
    QPushButton* ClockSetCommand;
    QPushButton* RecoNameSetCommand;
    QPushButton* RecModeSetCommand;
    QLabel* TarvikImage;
    QLabel* DovraImage;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void initContents();
    void DrawStatusTable(LoggerStatus& status);
    void PrintCentred(const QString& text, const QColor& color);
    void ApplyFormHeight(int twips);
    QWidget* FrameWindow() const;
    void FrameWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

    void TarvikInfoCommand_Click();
    void LogCommand_Click(int index);
    void SettingCommand_Click();
    void RealCommand_Click();
    // The record start dialog in one of its single-setting forms.
    void OpenSingleSetting(int mode);

    RealTimeMeasurement* realTime_ = nullptr;
    bool settingCollapsed_ = false;
    bool applicationEnding_ = false;
    // Height of the child window's title bar and borders in pixels; -1 until
    // measured.
    int frameChrome_ = -1;
};
