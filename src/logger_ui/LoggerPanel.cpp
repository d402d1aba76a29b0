/*
 * Builds the logger panel, a fixed-width widget laid out in twips. It paints the logger status as
 * a two-column table, offers record, real-time and setting buttons, and starts jobs or dialogs
 * from them. updateTarvikInformation reads a copy of the current status, draws the table and
 * switches the buttons into one of the state sets, some of which collapse the settings row. The
 * collapsed flag drives the height, which applyFormHeight applies either to the panel or, inside
 * an MDI child window, to that window with its measured frame added. Closing only hides the panel
 * until the application is quitting.
 */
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
#include "data/LoggerStatus.h"
#include "data/RecordRules.h"
#include "data/StatusTable.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "logger_ui/RealTimeStartDialog.h"
#include "logger_ui/RecordStartDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "screen/Twips.h"
#include "windows/WindowHelpers.h"

namespace {

// Heights of the panel's window with the settings row collapsed and expanded.
constexpr int kCollapsedHeight = 5310;
// The expanded height is 825 twips more, enough to hold the setting frame, which runs from 4890 to
// 5590 and so lies below the collapsed height.
constexpr int kExpandedHeight = 6135;

// Every height change goes through this, so collapsed and expanded heights come from one place.
constexpr int formHeight(bool collapsed) {
    return collapsed ? kCollapsedHeight : kExpandedHeight;
}

// Layout in twips.
constexpr int kFormWidth = 7800;
// The right column plus its width ends at 7680, leaving the same 120-twip margin on the right as
// on the left.
constexpr int kRightColumn = 5040;
constexpr int kRightWidth = 2640;
// The status picture reaches as far down as the collapsed height leaves room
// for the settings button: the longest table (fifteen lines and six gaps at
// 10 points) needs nearly all of it.
constexpr int kPictureBottom = 4380;

// Status table.
constexpr double kTableFontSize = 10;
constexpr double kRowGap = 100;
// Labels end 400 units left of the middle and values begin 200 units left of it. With a middle at
// 2300, a label ends at 1900 and its value starts at 2100, leaving a 200-unit gap.
constexpr double kLabelEndBeforeMiddle = 400;
constexpr double kValueStartBeforeMiddle = 200;

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// All layout numbers are twips; Twips turns the rectangle into pixels before it is applied.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips::toPixelRect(left, top, width, height));
}

// Draws the name in bold italic, right-aligned and vertically centred, on a transparent
// background. The text is 70 percent of the pixmap height, for example 28 pixels for a 40-pixel
// logo.
QPixmap productLogo(const QString& name, const QColor& colour, const QSize& size) {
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
    // The middle is fixed from the picture's width at construction and printing starts at the top,
    // so one printer serves one pass over the table.
    explicit TablePrinter(PictureBox* picture)
        : picture_(picture), middle_(picture->scaleWidth() / 2) {}

    // The label is right-aligned by subtracting its measured width from its end; the row advances
    // only once, inside valueOnly.
    void row(const QString& label, const QString& value, const QColor& valueColour = kBlack) {
        const double labelEnd = middle_ - kLabelEndBeforeMiddle;
        picture_->print(labelEnd - picture_->textWidth(label), y_, label, kBlack);
        valueOnly(value, valueColour);
    }
    // Advancing by one text height makes rows stack at the picture's current font size.
    void valueOnly(const QString& value, const QColor& colour) {
        picture_->print(middle_ - kValueStartBeforeMiddle, y_, value, colour);
        y_ += picture_->textHeight();
    }
    void gap() { y_ += kRowGap; }

  private:
    PictureBox* picture_;
    double middle_;
    double y_ = 0;
};

}  // namespace

// Creates each child with its object name, places it, fixes the width, sets the expanded height
// and wires the buttons. initContents runs last to set the texts and the design state.
LoggerPanel::LoggerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TarvikBaseForm"));

    tarvikStatusFrame = new QGroupBox(this);
    tarvikStatusFrame->setObjectName(QStringLiteral("TarvikStatusFrame"));
    tarvikStatusPicture = new PictureBox(tarvikStatusFrame);
    tarvikStatusPicture->setObjectName(QStringLiteral("TarvikStatusPicture"));
    tarvikInfoCommand = new QPushButton(this);
    tarvikInfoCommand->setObjectName(QStringLiteral("TarvikInfoCommand"));

    logFrame = new QGroupBox(this);
    logFrame->setObjectName(QStringLiteral("LogFrame"));
    for (int i = 0; i < 2; ++i) {
        logCommand[i] = new QPushButton(logFrame);
        logCommand[i]->setObjectName(QStringLiteral("LogCommand%1").arg(i));
    }
    realFrame = new QGroupBox(this);
    realFrame->setObjectName(QStringLiteral("RealFrame"));
    realCommand = new QPushButton(realFrame);
    realCommand->setObjectName(QStringLiteral("RealCommand"));

    settingCommand = new QPushButton(this);
    settingCommand->setObjectName(QStringLiteral("SettingCommand"));
    settingFrame = new QGroupBox(this);
    settingFrame->setObjectName(QStringLiteral("SettingFrame"));
    clockSetCommand = new QPushButton(settingFrame);
    clockSetCommand->setObjectName(QStringLiteral("ClockSetCommand"));
    recoNameSetCommand = new QPushButton(settingFrame);
    recoNameSetCommand->setObjectName(QStringLiteral("RecoNameSetCommand"));
    recModeSetCommand = new QPushButton(settingFrame);
    recModeSetCommand->setObjectName(QStringLiteral("RecModeSetCommand"));

    tarvikImage = new QLabel(this);
    tarvikImage->setObjectName(QStringLiteral("TarvikImage"));
    dovraImage = new QLabel(this);
    dovraImage->setObjectName(QStringLiteral("DovraImage"));

    // The status frame is as tall as kPictureBottom, reaching from 60 down to 4440.
    place(tarvikStatusFrame, 120, 60, 4800, kPictureBottom);
    // Clear of the frame's border and caption.
    place(tarvikStatusPicture, 100, 300, 4600, kPictureBottom - 360);
    place(tarvikImage, kRightColumn, 120, kRightWidth, 600);
    place(dovraImage, kRightColumn, 120, kRightWidth, 600);
    place(logFrame, kRightColumn, 840, kRightWidth, 1560);
    // The log buttons' coordinates are relative to the log frame, not to the panel.
    place(logCommand[0], 120, 300, 2400, 500);
    place(logCommand[1], 120, 900, 2400, 500);
    place(realFrame, kRightColumn, 2520, kRightWidth, 960);
    place(realCommand, 120, 300, 2400, 500);
    // Level with the lower edge of the status picture.
    place(tarvikInfoCommand, kRightColumn + 120, kPictureBottom - 500, 2400, 500);
    // The toggle runs from 4500 to 4830, and the settings frame starts 60 twips below it.
    place(settingCommand, 120, kPictureBottom + 120, kFormWidth - 240, 330);
    place(settingFrame, 120, kPictureBottom + 510, kFormWidth - 240, 700);

    const QSize logoSize(Twips::toPixelsX(kRightWidth), Twips::toPixelsY(600));
    tarvikImage->setPixmap(productLogo(QStringLiteral("Tarvik"), QColor(40, 90, 170), logoSize));
    dovraImage->setPixmap(productLogo(QStringLiteral("Dovra"), QColor(30, 130, 80), logoSize));

    setFixedWidth(Twips::toPixelsX(kFormWidth));
    // The panel starts at the expanded height, which matches the state that initContents sets.
    resize(Twips::toPixelsX(kFormWidth), Twips::toPixelsY(kExpandedHeight));

    connect(tarvikInfoCommand, &QPushButton::clicked, this,
            &LoggerPanel::onTarvikInfoCommandClicked);
    connect(settingCommand, &QPushButton::clicked, this, &LoggerPanel::onSettingCommandClicked);
    connect(realCommand, &QPushButton::clicked, this, &LoggerPanel::onRealCommandClicked);
    for (int i = 0; i < 2; ++i)
        connect(logCommand[i], &QPushButton::clicked, this, [this, i] { onLogCommandClicked(i); });
    connect(clockSetCommand, &QPushButton::clicked, this,
            [this] { openSingleSetting(RecordStartDialog::kClock); });
    connect(recoNameSetCommand, &QPushButton::clicked, this,
            [this] { openSingleSetting(RecordStartDialog::kRecoName); });
    connect(recModeSetCommand, &QPushButton::clicked, this,
            [this] { openSingleSetting(RecordStartDialog::kRecMode); });
    // Once the application is quitting, closeEvent accepts the close instead of hiding the panel.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { applicationEnding_ = true; });

    initContents();
}

LoggerPanel::~LoggerPanel() = default;

// Sets everything that depends on the catalogue's texts and on the setting row's layout; the
// setting button positions are relative to the settings frame.
void LoggerPanel::initContents() {
    WindowHelpers::showTarvikImage(this);
    // The three setting buttons stand in one row.
    place(clockSetCommand, 600, 160, 1900, 420);
    place(recoNameSetCommand, 2640, 160, 1900, 420);
    place(recModeSetCommand, 4680, 160, 1900, 420);

    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_0020());
    tarvikStatusFrame->setTitle(l.LANG_0019());
    tarvikInfoCommand->setText(l.LANG_0086());
    tarvikInfoCommand->setToolTip(l.LANG_0154());
    logFrame->setTitle(l.LANG_0067());
    logCommand[0]->setText(l.LANG_0082());
    logCommand[1]->setText(l.LANG_0042());
    realFrame->setTitle(l.LANG_0062());
    realCommand->setText(l.LANG_0103());
    settingFrame->setTitle(QString());
    clockSetCommand->setText(l.LANG_0091());
    recoNameSetCommand->setText(l.LANG_0111());
    recModeSetCommand->setText(l.LANG_0078());

    // The design state: expanded. The first refresh collapses it.
    setSettingCollapsed(false);

    // The table font size is set here and again before each drawing.
    tarvikStatusPicture->setFontSize(kTableFontSize);
}

// Inside an MDI area, the child window is the frame whose height and visibility count; otherwise
// the panel stands for itself.
QWidget* LoggerPanel::frameWindow() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return const_cast<LoggerPanel*>(this);
}

int LoggerPanel::formHeightPixels() const {
    return frameWindow()->height();
}

void LoggerPanel::applyFormHeight(int twips) {
    QWidget* frame = frameWindow();
    const int height = Twips::toPixelsY(twips);
    if (frame == this) {
        setFixedHeight(height);
        return;
    }
    // The child window's frame is part of the panel's height; the panel fills
    // the rest. The frame is measured once, in the normal state. A minimised
    // child window gets its normal size back when it is restored, and the
    // height is applied again then; the panel follows at once.
    const bool normal = !frame->isMinimized() && !frame->isMaximized();
    // A negative frameChrome_ means not yet measured. It becomes the frame height minus the panel
    // height, clamped at zero; for example, a 430-pixel window around a 400-pixel panel gives 30.
    if (normal && frameChrome_ < 0) frameChrome_ = std::max(0, frame->height() - this->height());
    // A normal window gets the full height and keeps its width, a maximised one gets only the
    // height, and a minimised one is left alone.
    if (normal)
        frame->setFixedSize(frame->width(), height);
    else if (frame->isMaximized())
        frame->setFixedHeight(height);
    // The panel gets the height minus the frame, so 354 pixels minus a 30-pixel frame leaves 324.
    // While frameChrome_ is still unmeasured, the whole height goes to the panel.
    setFixedHeight(std::max(0, height - std::max(0, frameChrome_)));
}

void LoggerPanel::setSettingCollapsed(bool collapsed) {
    // The flag is kept so that showPanel and window-state changes can apply the same height again.
    settingCollapsed_ = collapsed;
    applyFormHeight(formHeight(collapsed));
    settingFrame->setVisible(!collapsed);
    settingCommand->setText(collapsed ? catalogue().LANG_0008() : catalogue().LANG_0006());
    settingCommand->setToolTip(collapsed ? catalogue().LANG_0155() : catalogue().LANG_0156());
}

void LoggerPanel::showPanel() {
    // Both the panel and its frame are shown, because a hidden child window would keep the panel
    // out of sight.
    QWidget* frame = frameWindow();
    show();
    frame->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // UniqueConnection stops repeated showPanel calls from connecting the handler more than
        // once.
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                &LoggerPanel::frameWindowStateChanged, Qt::UniqueConnection);
        // Sized now that the child window has its frame.
        applyFormHeight(formHeight(settingCollapsed_));
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    }
    frame->raise();
}

// Only a return to the normal state reapplies the height; transitions into minimised or maximised
// are skipped.
void LoggerPanel::frameWindowStateChanged(Qt::WindowStates, Qt::WindowStates newState) {
    if (newState & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    // After the child window has taken back its normal geometry.
    QTimer::singleShot(0, this, [this] { applyFormHeight(formHeight(settingCollapsed_)); });
}

void LoggerPanel::closeEvent(QCloseEvent* event) {
    // While the application is ending, the close goes through.
    if (applicationEnding_) {
        event->accept();
        return;
    }
    // The one panel of the run is hidden, never closed, so its state survives.
    event->ignore();
    frameWindow()->hide();
}

// ---- state sets ------------------------------------------------------------

void LoggerPanel::formSetLogRecStopping() {
    // Stopped: the start button and the settings toggle are enabled and the second button has its
    // default text. The settings row keeps its current collapsed or expanded state.
    logCommand[0]->setEnabled(true);
    logCommand[1]->setText(catalogue().LANG_0042());
    logCommand[1]->setEnabled(true);
    tarvikInfoCommand->setEnabled(true);
    logFrame->setEnabled(true);
    settingCommand->setEnabled(true);
}

// Recording or paused: start is off, the second button gets the recording text, and the settings
// row is collapsed with its toggle disabled.
void LoggerPanel::formSetLogRecording() {
    logCommand[0]->setEnabled(false);
    logCommand[1]->setText(catalogue().LANG_0080());
    logCommand[1]->setEnabled(true);
    tarvikInfoCommand->setEnabled(true);
    logFrame->setEnabled(true);
    setSettingCollapsed(true);
    settingCommand->setEnabled(false);
}

// Reserved: as for recording, but the second button shows the reservation text, and
// onLogCommandClicked treats a click on it as cancelling the reservation.
void LoggerPanel::formSetLogReserving() {
    logCommand[0]->setEnabled(false);
    logCommand[1]->setText(catalogue().LANG_0118());
    logCommand[1]->setEnabled(true);
    tarvikInfoCommand->setEnabled(true);
    logFrame->setEnabled(true);
    setSettingCollapsed(true);
    settingCommand->setEnabled(false);
}

// No logger, or a real-time measurement running: every log button, the info button and the toggle
// are off, and the settings row is collapsed.
void LoggerPanel::formSetLogDisabled() {
    logCommand[0]->setEnabled(false);
    logCommand[1]->setText(catalogue().LANG_0042());
    logCommand[1]->setEnabled(false);
    tarvikInfoCommand->setEnabled(false);
    logFrame->setEnabled(false);
    setSettingCollapsed(true);
    settingCommand->setEnabled(false);
}

// The title and text are reset to the idle ones because formSetRealRecording changes the button's
// text.
void LoggerPanel::formSetRealEnabled(bool enabled) {
    realFrame->setTitle(catalogue().LANG_0062());
    realCommand->setText(catalogue().LANG_0103());
    realFrame->setEnabled(enabled);
    realCommand->setEnabled(enabled);
}

void LoggerPanel::formSetRealRecording() {
    realFrame->setTitle(catalogue().LANG_0062());
    realCommand->setText(catalogue().LANG_0105());
    realFrame->setEnabled(true);
    realCommand->setEnabled(true);
}

// ---- refresh -----------------------------------------------------------------

void LoggerPanel::printCentred(const QString& text, const QColor& color) {
    // Centres the text in both directions: with a scale width of 4600 and a text width of 1000, it
    // starts at 1800.
    PictureBox* pic = tarvikStatusPicture;
    pic->setFontSize(kTableFontSize);
    pic->print((pic->scaleWidth() - pic->textWidth(text)) / 2,
               (pic->scaleHeight() - pic->textHeight()) / 2, text, color);
}

void LoggerPanel::updateTarvikInformation() {
    tarvikStatusPicture->cls();

    // A disconnected logger takes precedence over every other state, and nothing else is drawn.
    if (ApplicationStatus::loggerConnected == 0) {
        formSetLogDisabled();
        formSetRealEnabled(false);
        printCentred(catalogue().LANG_0116(), kBlack);
        return;
    }
    // A running real-time measurement disables logging and shows only a red notice instead of the
    // table.
    if (ApplicationStatus::realTimeStatus() == 1) {
        formSetRealRecording();
        formSetLogDisabled();
        printCentred(catalogue().LANG_0065(), kRed);
        return;
    }

    // The table drawer takes a non-const reference, so it gets a copy of its own.
    LoggerStatus shown = ApplicationStatus::currentStatus();
    drawStatusTable(shown);

    const LoggerStatus status = ApplicationStatus::currentStatus();
    // A registered reservation wins over the operation state; recording and paused share one
    // button set.
    if (status.reservation == ReservationState::Registered) {
        formSetRealEnabled(false);
        formSetLogReserving();
    } else if (status.operation == OperationState::Stopped) {
        formSetRealEnabled(true);
        formSetLogRecStopping();
    } else if (status.operation == OperationState::Recording ||
               status.operation == OperationState::Paused) {
        formSetRealEnabled(false);
        formSetLogRecording();
    } else {
        // A state no read has told yet (the read failed): the other buttons
        // keep theirs, but reading again must stay possible.
        tarvikInfoCommand->setEnabled(true);
    }
}

// Warning rows are red, reserved rows green and all others black. A row without a label prints
// only its value, in the value column.
void LoggerPanel::drawStatusTable(LoggerStatus& s) {
    tarvikStatusPicture->setFontSize(kTableFontSize);
    TablePrinter table(tarvikStatusPicture);
    for (const StatusTable::Row& row : StatusTable::rows(s)) {
        const QColor colour = row.tone == StatusTable::Tone::Warning    ? kRed
                              : row.tone == StatusTable::Tone::Reserved ? kGreen
                                                                        : kBlack;
        if (row.label.isEmpty())
            table.valueOnly(row.value, colour);
        else
            table.row(row.label, row.value, colour);
        if (row.gapAfter) table.gap();
    }
}

// ---- buttons -------------------------------------------------------------------

void LoggerPanel::onTarvikInfoCommandClicked() {
    // A logger that stopped answering may be asleep after being pulled out
    // and put back between two looks at the bus: the connection's wake-up
    // and port search come first (`Job::Connect` ends in the status read), or the
    // update would ask it in vain for ever.
    JobRunner::runJob(JobRunner::unansweredSinceLastJob() ? Job::Connect : Job::StatusRead);
}

// Index 1 stops; index 0 starts a recording after two checks. If the memory was never downloaded
// and the user answers Yes, the stop path runs instead and no start dialog opens. Answering No
// goes on to the battery check, which can block the start with a message.
void LoggerPanel::onLogCommandClicked(int index) {
    const LoggerStatus status = ApplicationStatus::currentStatus();
    if (index == 1) {
        // Stopping cancels a registered reservation; otherwise the recording
        // stops and its memory is downloaded.
        JobRunner::runJob(status.reservation == ReservationState::Registered
                              ? Job::CancelReservation
                              : Job::StopAndDownload);
        return;
    }
    if (RecordRules::memoryNeverDownloaded(status)) {
        if (Platform::messages().show(RecordRules::downloadFirstQuestion(), MessageButtons::YesNo,
                                      this) == MessageAnswer::Yes) {
            onLogCommandClicked(1);
            return;
        }
    }
    if (RecordRules::batteryTooLow(status)) {
        Platform::messages().show(catalogue().LANG_0108(), MessageButtons::Ok, this);
        return;
    }
    RecordStartDialog form(window());
    form.exec();
}

// Opens the record start dialog limited to the one setting chosen by the button: the clock, the
// name or the record mode.
void LoggerPanel::openSingleSetting(int mode) {
    RecordStartDialog form(window());
    form.prepareSingleSetting(mode);
    form.exec();
}

void LoggerPanel::onRealCommandClicked() {
    // Without a real-time measurement object, the button does nothing.
    if (!realTime_) return;
    // State 1 ends the running measurement; any other state opens the start dialog modally.
    if (realTime_->measurementState() == 1) {
        realTime_->realEnd();
        return;
    }
    RealTimeStartDialog form(*realTime_, window());
    form.exec();
}

void LoggerPanel::onSettingCommandClicked() {
    // On expanding, focus moves to the first setting button; on collapsing, it goes back to the
    // info button.
    if (settingCollapsed_) {
        setSettingCollapsed(false);
        clockSetCommand->setFocus();
    } else {
        setSettingCollapsed(true);
        tarvikInfoCommand->setFocus();
    }
}
