#include "logger_ui/LoggerPanel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/Twips.h"
#include "data/LoggerStatus.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "logger_ui/RealTimeStartDialog.h"
#include "logger_ui/RecordStartDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "windows/WindowHelpers.h"

namespace {

// Heights of the panel's window with the settings row collapsed and expanded.
constexpr int kCollapsedHeight = 5310;
constexpr int kExpandedHeight = 6135;

constexpr int FormHeight(bool collapsed) {
    return collapsed ? kCollapsedHeight : kExpandedHeight;
}

// Layout in twips.
constexpr int kFormWidth = 7800;
constexpr int kRightColumn = 5040;
constexpr int kRightWidth = 2640;
// The status picture reaches as far down as the collapsed height leaves room
// for the settings button: the longest table (fifteen lines and six gaps at
// 10 points) needs nearly all of it.
constexpr int kPictureBottom = 4380;

// Status table.
constexpr double kTableFontSize = 10;
constexpr double kRowGap = 100;
constexpr double kLabelEndBeforeMiddle = 400;
constexpr double kValueStartBeforeMiddle = 200;
constexpr double kLowBatteryVolts = 2.5;

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips::ToPixelRect(left, top, width, height));
}

QPixmap ProductLogo(const QString& name, const QColor& colour, const QSize& size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(size.height() * 7 / 10);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(pm.rect(), Qt::AlignRight | Qt::AlignVCenter, name);
    return pm;
}

// One row after the other, label right-aligned before the middle and value
// after it, as the status table prints them.
class TablePrinter {
  public:
    explicit TablePrinter(PictureBox* picture)
        : picture_(picture), middle_(picture->ScaleWidth() / 2) {}

    void Row(const QString& label, const QString& value, const QColor& valueColour = kBlack) {
        const double labelEnd = middle_ - kLabelEndBeforeMiddle;
        picture_->Print(labelEnd - picture_->TextWidth(label), y_, label, kBlack);
        ValueOnly(value, valueColour);
    }
    void ValueOnly(const QString& value, const QColor& colour) {
        picture_->Print(middle_ - kValueStartBeforeMiddle, y_, value, colour);
        y_ += picture_->TextHeight();
    }
    void Gap() { y_ += kRowGap; }

  private:
    PictureBox* picture_;
    double middle_;
    double y_ = 0;
};

}  // namespace

LoggerPanel::LoggerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TarvikBaseForm"));

    TarvikStatusFrame = new QGroupBox(this);
    TarvikStatusFrame->setObjectName(QStringLiteral("TarvikStatusFrame"));
    TarvikStatusPicture = new PictureBox(TarvikStatusFrame);
    TarvikStatusPicture->setObjectName(QStringLiteral("TarvikStatusPicture"));
    TarvikInfoCommand = new QPushButton(this);
    TarvikInfoCommand->setObjectName(QStringLiteral("TarvikInfoCommand"));

    LogFrame = new QGroupBox(this);
    LogFrame->setObjectName(QStringLiteral("LogFrame"));
    for (int i = 0; i < 2; ++i) {
        LogCommand[i] = new QPushButton(LogFrame);
        LogCommand[i]->setObjectName(QStringLiteral("LogCommand%1").arg(i));
    }
    RealFrame = new QGroupBox(this);
    RealFrame->setObjectName(QStringLiteral("RealFrame"));
    RealCommand = new QPushButton(RealFrame);
    RealCommand->setObjectName(QStringLiteral("RealCommand"));

    SettingCommand = new QPushButton(this);
    SettingCommand->setObjectName(QStringLiteral("SettingCommand"));
    SettingFrame = new QGroupBox(this);
    SettingFrame->setObjectName(QStringLiteral("SettingFrame"));
    ClockSetCommand = new QPushButton(SettingFrame);
    ClockSetCommand->setObjectName(QStringLiteral("ClockSetCommand"));
    RecoNameSetCommand = new QPushButton(SettingFrame);
    RecoNameSetCommand->setObjectName(QStringLiteral("RecoNameSetCommand"));
    RecModeSetCommand = new QPushButton(SettingFrame);
    RecModeSetCommand->setObjectName(QStringLiteral("RecModeSetCommand"));

    TarvikImage = new QLabel(this);
    TarvikImage->setObjectName(QStringLiteral("TarvikImage"));
    DovraImage = new QLabel(this);
    DovraImage->setObjectName(QStringLiteral("DovraImage"));

    Place(TarvikStatusFrame, 120, 60, 4800, kPictureBottom);
    // Clear of the frame's border and caption.
    Place(TarvikStatusPicture, 100, 300, 4600, kPictureBottom - 360);
    Place(TarvikImage, kRightColumn, 120, kRightWidth, 600);
    Place(DovraImage, kRightColumn, 120, kRightWidth, 600);
    Place(LogFrame, kRightColumn, 840, kRightWidth, 1560);
    Place(LogCommand[0], 120, 300, 2400, 500);
    Place(LogCommand[1], 120, 900, 2400, 500);
    Place(RealFrame, kRightColumn, 2520, kRightWidth, 960);
    Place(RealCommand, 120, 300, 2400, 500);
    // Level with the lower edge of the status picture.
    Place(TarvikInfoCommand, kRightColumn + 120, kPictureBottom - 500, 2400, 500);
    Place(SettingCommand, 120, kPictureBottom + 120, kFormWidth - 240, 330);
    Place(SettingFrame, 120, kPictureBottom + 510, kFormWidth - 240, 700);

    const QSize logoSize(Twips::ToPixelsX(kRightWidth), Twips::ToPixelsY(600));
    TarvikImage->setPixmap(ProductLogo(QStringLiteral("Tarvik"), QColor(40, 90, 170), logoSize));
    DovraImage->setPixmap(ProductLogo(QStringLiteral("Dovra"), QColor(30, 130, 80), logoSize));

    setFixedWidth(Twips::ToPixelsX(kFormWidth));
    resize(Twips::ToPixelsX(kFormWidth), Twips::ToPixelsY(kExpandedHeight));

    connect(TarvikInfoCommand, &QPushButton::clicked, this, &LoggerPanel::TarvikInfoCommand_Click);
    connect(SettingCommand, &QPushButton::clicked, this, &LoggerPanel::SettingCommand_Click);
    connect(RealCommand, &QPushButton::clicked, this, &LoggerPanel::RealCommand_Click);
    for (int i = 0; i < 2; ++i)
        connect(LogCommand[i], &QPushButton::clicked, this, [this, i] { LogCommand_Click(i); });
    connect(ClockSetCommand, &QPushButton::clicked, this,
            [this] { OpenSingleSetting(RecordStartDialog::kClock); });
    connect(RecoNameSetCommand, &QPushButton::clicked, this,
            [this] { OpenSingleSetting(RecordStartDialog::kRecoName); });
    connect(RecModeSetCommand, &QPushButton::clicked, this,
            [this] { OpenSingleSetting(RecordStartDialog::kRecMode); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { applicationEnding_ = true; });

    initContents();
}

LoggerPanel::~LoggerPanel() = default;

void LoggerPanel::initContents() {
    WindowHelpers::ShowTarvikImage(this);
    // The three setting buttons stand in one row.
    Place(ClockSetCommand, 600, 160, 1900, 420);
    Place(RecoNameSetCommand, 2640, 160, 1900, 420);
    Place(RecModeSetCommand, 4680, 160, 1900, 420);

    const Catalogue& l = Langage();
    setWindowTitle(l.LANG_0020());
    TarvikStatusFrame->setTitle(l.LANG_0019());
    TarvikInfoCommand->setText(l.LANG_0086());
    TarvikInfoCommand->setToolTip(l.LANG_0154());
    LogFrame->setTitle(l.LANG_0067());
    LogCommand[0]->setText(l.LANG_0082());
    LogCommand[1]->setText(l.LANG_0042());
    RealFrame->setTitle(l.LANG_0062());
    RealCommand->setText(l.LANG_0103());
    SettingFrame->setTitle(QString());
    ClockSetCommand->setText(l.LANG_0091());
    RecoNameSetCommand->setText(l.LANG_0111());
    RecModeSetCommand->setText(l.LANG_0078());

    // The design state: expanded. The first refresh collapses it.
    SetSettingCollapsed(false);

    TarvikStatusPicture->setFontSize(kTableFontSize);
}

QWidget* LoggerPanel::FrameWindow() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return const_cast<LoggerPanel*>(this);
}

int LoggerPanel::FormHeightPixels() const {
    return FrameWindow()->height();
}

void LoggerPanel::ApplyFormHeight(int twips) {
    QWidget* frame = FrameWindow();
    const int height = Twips::ToPixelsY(twips);
    if (frame == this) {
        setFixedHeight(height);
        return;
    }
    // The child window's frame is part of the panel's height; the panel fills
    // the rest. The frame is measured once, in the normal state. A minimised
    // child window gets its normal size back when it is restored, and the
    // height is applied again then; the panel follows at once.
    const bool normal = !frame->isMinimized() && !frame->isMaximized();
    if (normal && frameChrome_ < 0) frameChrome_ = std::max(0, frame->height() - this->height());
    if (normal)
        frame->setFixedSize(frame->width(), height);
    else if (frame->isMaximized())
        frame->setFixedHeight(height);
    setFixedHeight(std::max(0, height - std::max(0, frameChrome_)));
}

void LoggerPanel::SetSettingCollapsed(bool collapsed) {
    settingCollapsed_ = collapsed;
    ApplyFormHeight(FormHeight(collapsed));
    SettingFrame->setVisible(!collapsed);
    SettingCommand->setText(collapsed ? Langage().LANG_0008() : Langage().LANG_0006());
    SettingCommand->setToolTip(collapsed ? Langage().LANG_0155() : Langage().LANG_0156());
}

void LoggerPanel::ShowPanel() {
    QWidget* frame = FrameWindow();
    show();
    frame->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                &LoggerPanel::FrameWindowStateChanged, Qt::UniqueConnection);
        // Sized now that the child window has its frame.
        ApplyFormHeight(FormHeight(settingCollapsed_));
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    }
    frame->raise();
}

void LoggerPanel::FrameWindowStateChanged(Qt::WindowStates, Qt::WindowStates newState) {
    if (newState & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    // After the child window has taken back its normal geometry.
    QTimer::singleShot(0, this, [this] { ApplyFormHeight(FormHeight(settingCollapsed_)); });
}

void LoggerPanel::closeEvent(QCloseEvent* event) {
    if (applicationEnding_) {
        event->accept();
        return;
    }
    // The one panel of the run is hidden, never closed, so its state survives.
    event->ignore();
    FrameWindow()->hide();
}

// ---- state sets ------------------------------------------------------------

void LoggerPanel::FormSet_Log_RecStopping() {
    LogCommand[0]->setEnabled(true);
    LogCommand[1]->setText(Langage().LANG_0042());
    LogCommand[1]->setEnabled(true);
    TarvikInfoCommand->setEnabled(true);
    LogFrame->setEnabled(true);
    SettingCommand->setEnabled(true);
}

void LoggerPanel::FormSet_Log_Recording() {
    LogCommand[0]->setEnabled(false);
    LogCommand[1]->setText(Langage().LANG_0080());
    LogCommand[1]->setEnabled(true);
    TarvikInfoCommand->setEnabled(true);
    LogFrame->setEnabled(true);
    SetSettingCollapsed(true);
    SettingCommand->setEnabled(false);
}

void LoggerPanel::FormSet_Log_Reserving() {
    LogCommand[0]->setEnabled(false);
    LogCommand[1]->setText(Langage().LANG_0118());
    LogCommand[1]->setEnabled(true);
    TarvikInfoCommand->setEnabled(true);
    LogFrame->setEnabled(true);
    SetSettingCollapsed(true);
    SettingCommand->setEnabled(false);
}

void LoggerPanel::FormSet_Log_Disabled() {
    LogCommand[0]->setEnabled(false);
    LogCommand[1]->setText(Langage().LANG_0042());
    LogCommand[1]->setEnabled(false);
    TarvikInfoCommand->setEnabled(false);
    LogFrame->setEnabled(false);
    SetSettingCollapsed(true);
    SettingCommand->setEnabled(false);
}

void LoggerPanel::FormSet_Real_Enabled(bool enabled) {
    RealFrame->setTitle(Langage().LANG_0062());
    RealCommand->setText(Langage().LANG_0103());
    RealFrame->setEnabled(enabled);
    RealCommand->setEnabled(enabled);
}

void LoggerPanel::FormSet_Real_Recoding() {
    RealFrame->setTitle(Langage().LANG_0062());
    RealCommand->setText(Langage().LANG_0105());
    RealFrame->setEnabled(true);
    RealCommand->setEnabled(true);
}

// ---- refresh -----------------------------------------------------------------

void LoggerPanel::PrintCentred(const QString& text, const QColor& color) {
    PictureBox* pic = TarvikStatusPicture;
    pic->setFontSize(kTableFontSize);
    pic->Print((pic->ScaleWidth() - pic->TextWidth(text)) / 2,
               (pic->ScaleHeight() - pic->TextHeight()) / 2, text, color);
}

void LoggerPanel::UpdateTarvikInfomation() {
    TarvikStatusPicture->Cls();

    if (ApplicationStatus::LoggerConnected == 0) {
        FormSet_Log_Disabled();
        FormSet_Real_Enabled(false);
        PrintCentred(Langage().LANG_0116(), kBlack);
        return;
    }
    if (ApplicationStatus::RealTimeStatus() == 1) {
        FormSet_Real_Recoding();
        FormSet_Log_Disabled();
        PrintCentred(Langage().LANG_0065(), kRed);
        return;
    }

    LoggerStatus shown = ApplicationStatus::GetCurrentStatus();
    DrawStatusTable(shown);

    const LoggerStatus status = ApplicationStatus::GetCurrentStatus();
    if (status.reservation == ReservationState::Registered) {
        FormSet_Real_Enabled(false);
        FormSet_Log_Reserving();
    } else if (status.operation == OperationState::Stopped) {
        FormSet_Real_Enabled(true);
        FormSet_Log_RecStopping();
    } else if (status.operation == OperationState::Recording ||
               status.operation == OperationState::Paused) {
        FormSet_Real_Enabled(false);
        FormSet_Log_Recording();
    } else {
        // A state no read has told yet (the read failed): the other buttons
        // keep theirs, but reading again must stay possible.
        TarvikInfoCommand->setEnabled(true);
    }
}

void LoggerPanel::DrawStatusTable(LoggerStatus& s) {
    const Catalogue& l = Langage();
    TarvikStatusPicture->setFontSize(kTableFontSize);
    TablePrinter table(TarvikStatusPicture);

    table.Row(l.INFOMATION_NAME(), s.model.name());
    table.Row(l.INFOMATION_VERSION(), s.INFOMATION_VERSION());
    table.Gap();

    if (s.battery == BatteryState::Low || s.batteryVoltage.value_or(0) <= kLowBatteryVolts)
        table.Row(l.INFOMATION_VOLTAGE_OF_BATTERY(), l.LANG_0108(), kRed);
    else
        table.Row(l.INFOMATION_VOLTAGE_OF_BATTERY(), s.INFOMATION_VOLTAGE_OF_BATTERY());
    table.Gap();

    QColor stateColour = kBlack;
    if (s.reservation == ReservationState::Registered)
        stateColour = kGreen;
    else if (s.operation == OperationState::Recording || s.operation == OperationState::Paused)
        stateColour = kRed;
    table.Row(l.INFOMATION_STATE_OF_OPERATION(), s.INFOMATION_STATE_OF_OPERATION(), stateColour);
    table.Gap();

    table.Row(l.INFOMATION_RECOGNITION_NAME(), s.INFOMATION_RECOGNITION_NAME());
    table.Gap();

    if (s.model.AlarmUpperDataNumber() > 0)
        table.Row(l.INFOMATION_ALARM_UPPER_BOUND(), s.INFOMATION_ALARM_UPPER_BOUND());
    if (s.model.AlarmLowerDataNumber() > 0)
        table.Row(l.INFOMATION_ALARM_LOWER_BOUND(), s.INFOMATION_ALARM_LOWER_BOUND());
    table.Row(l.INFOMATION_REC_MODE_NOW_SETTING(), s.INFOMATION_REC_MODE_NOW_SETTING());
    table.Gap();

    if (s.reservation == ReservationState::Registered) {
        table.Row(l.INFOMATION_RESERVATION_INTERVAL(), s.INFOMATION_RESERVATION_INTERVAL());
        table.Row(l.INFOMATION_RESERVATION_START_DATE(), s.INFOMATION_RESERVATION_START_DATE());
        return;
    }

    const bool hasRecord = s.recordStart.has_value();
    if (hasRecord) {
        table.Row(l.INFOMATION_REC_INTERVAL(), s.INFOMATION_REC_INTERVAL());
        table.Row(l.INFOMATION_REC_POINT(), s.INFOMATION_REC_POINT());
    }
    table.Row(l.INFOMATION_REC_START_DATE(), s.INFOMATION_REC_START_DATE());
    if (!hasRecord) return;
    table.Gap();
    if (s.recordedPoints() <= 0) return;
    if (s.loopCount.value_or(0) > 0) {
        table.Row(l.INFOMATION_LOOP(), s.INFOMATION_LOOP());
        table.Row(l.INFOMATION_REC_HEAD_DATE(), s.INFOMATION_REC_DATA_HEAD_DATE());
    }
    table.Row(l.INFOMATION_REC_END_DATE(), s.INFOMATION_REC_DATA_END_DATE());
    if (s.recordingEnd == RecordingEnd::BatteryFailure)
        table.ValueOnly(l.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE(), kRed);
}

// ---- buttons -------------------------------------------------------------------

void LoggerPanel::TarvikInfoCommand_Click() {
    // A logger that stopped answering may be asleep after being pulled out
    // and put back between two looks at the bus: the connection's wake-up
    // and port search come first (job 0 ends in the status read), or the
    // update would ask it in vain for ever.
    JobRunner::RunJob(JobRunner::UnansweredSinceLastJob() ? Job::Connect : Job::StatusRead);
}

void LoggerPanel::LogCommand_Click(int index) {
    const LoggerStatus status = ApplicationStatus::GetCurrentStatus();
    if (index == 1) {
        // Stopping cancels a registered reservation; otherwise the recording
        // stops and its memory is downloaded.
        JobRunner::RunJob(status.reservation == ReservationState::Registered
                              ? Job::CancelReservation
                              : Job::StopAndDownload);
        return;
    }
    const Catalogue& l = Langage();
    if (status.recordedPoints() > 0 && status.download == DownloadState::NotDownloaded) {
        const QString question = l.LANG_0069() + QStringLiteral("\r\n") + l.LANG_0079() +
                                 QStringLiteral("\r\n") + l.LANG_0043();
        if (Platform::messages().show(question, MessageButtons::YesNo, this) ==
            MessageAnswer::Yes) {
            LogCommand_Click(1);
            return;
        }
    }
    if (status.battery == BatteryState::Low ||
        status.batteryVoltage.value_or(0) <= kLowBatteryVolts) {
        Platform::messages().show(l.LANG_0108(), MessageButtons::Ok, this);
        return;
    }
    RecordStartDialog form(window());
    form.exec();
}

void LoggerPanel::OpenSingleSetting(int mode) {
    RecordStartDialog form(window());
    form.PrepareSingleSetting(mode);
    form.exec();
}

void LoggerPanel::RealCommand_Click() {
    if (!realTime_) return;
    if (realTime_->Status_() == 1) {
        realTime_->RealEnd();
        return;
    }
    RealTimeStartDialog form(*realTime_, window());
    form.exec();
}

void LoggerPanel::SettingCommand_Click() {
    if (settingCollapsed_) {
        SetSettingCollapsed(false);
        ClockSetCommand->setFocus();
    } else {
        SetSettingCollapsed(true);
        TarvikInfoCommand->setFocus();
    }
}
