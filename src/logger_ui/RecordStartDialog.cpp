/*
 * Builds the record start dialog and the widget that draws the reservation time. The dialog edits
 * `working_`, a copy of the application's current logger status: the clock display, recognition
 * name, record mode, interval with its end estimate, upper and lower alarms and an optional
 * reserved start. In the full form, OK stores the copy as the pending status and runs the record
 * start or reserve job. `prepareSingleSetting` cuts the form down to the clock, name or mode
 * frame, and OK then runs that setting's job. While `loading_` is set, handlers leave the copy
 * alone as controls are filled; a 10 ms timer keeps the clock and end estimate current from
 * `initContents` until OK or destruction.
 */
#include "logger_ui/RecordStartDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/RecordRules.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "screen/Twips.h"
#include "windows/WindowHelpers.h"

namespace {

using DateTimeSerial::Parts;

// Layout in twips. Two columns of frames, the buttons below the right one.
constexpr int kColumnWidth = 3540;
// The right column starts at 120 + 3540 + 120 = 3780 twips.
constexpr int kLeftColumn = 120;
constexpr int kRightColumn = kLeftColumn + kColumnWidth + 120;
constexpr int kSmallFrameHeight = 720;
constexpr int kButtonAreaHeight = 600;
// The full width is 3780 + 3540 + 120 = 7440 twips. The 4200 is the height of both columns: the
// reserve frame ends at 2640 + 1680 = 4320 and the alarm frame at 2280 + 2040 = 4320.
constexpr int kFullWidth = kRightColumn + kColumnWidth + 120;
constexpr int kFullHeight = 120 + 4200 + 120 + kButtonAreaHeight + 120;
// The single-setting form.
constexpr int kSingleWidth = 3780;
constexpr int kSingleTop = 120;
constexpr int kSingleExtraHeight = 500;

// The clock label is refreshed every 10 ms, so the shown second changes close to the real one.
constexpr int kClockTimerMs = 10;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips::toPixelRect(left, top, width, height));
}

Parts split(double serial) {
    return DateTimeSerial::split(serial);
}

double serialOf(const Parts& p) {
    return DateTimeSerial::serial(p);
}

// The date alone: the time of day is dropped, so two times on one day give the same value.
double dayOf(double serial) {
    const Parts p = split(serial);
    return DateTimeSerial::dateSerial(p.year, p.month, p.day);
}

// A spinner: a vertical scroll bar whose upper arrow steps +1 and lower arrow
// -1; it goes back to rest after each step, so every click is one step.
QScrollBar* newSpinner(QWidget* parent, std::function<void(int)> onStep) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    // The bar rests at 0 between −1 and 1; one arrow click moves it to −1 or +1, and a page step
    // of 1 makes a click in the trough a single step too.
    bar->setRange(-1, 1);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar, onStep](int value) {
        if (value == 0) return;
        // Resetting to 0 emits `valueChanged` again with 0, which the early return ignores.
        bar->setValue(0);
        // The upper arrow lowers a vertical bar's value.
        onStep(-value);
    });
    return bar;
}

}  // namespace

// ---- the drawn reservation time ----------------------------------------------

ReserveTimePicture::ReserveTimePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReserveCheckPicture"));
    // Strong focus lets both Tab and a click give the picture the keyboard, so the arrow keys
    // reach `keyPressEvent`.
    setFocusPolicy(Qt::StrongFocus);
}

void ReserveTimePicture::draw(double time, int selected, bool active) {
    const Catalogue& l = catalogue();
    const QString lead = QStringLiteral("  ");
    // The two leading spaces are part of both the drawn text and every measured edge, so the edges
    // match the drawn positions.
    text_ = lead + DateTimeSerial::format(time, l.LANG_0031());
    selected_ = selected;
    active_ = active;
    const QFontMetrics fm(font());
    const auto width = [&](const QString& pattern) {
        return fm.horizontalAdvance(lead + DateTimeSerial::format(time, pattern));
    };
    // Each edge is the pixel width of the lead plus the time in one catalogue pattern, used as an
    // x position in the drawn text; `partEdges` pairs them up per part.
    edges_ = {fm.horizontalAdvance(lead), width(l.LANG_0032()), width(l.LANG_0121()),
              width(l.LANG_0026()),       width(l.LANG_0027()), width(l.LANG_0028())};
    update();
}

// Part 3 spans edges 0–1, part 2 edges 2–3, part 1 edges 4–5; part 0 or any other value gives an
// empty span, so nothing is highlighted.
std::pair<int, int> ReserveTimePicture::partEdges(int part) const {
    switch (part) {
        case 3:
            return {edges_[0], edges_[1]};
        case 2:
            return {edges_[2], edges_[3]};
        case 1:
            return {edges_[4], edges_[5]};
        default:
            return {0, 0};
    }
}

int ReserveTimePicture::partAt(int x) const {
    for (int part : {3, 2, 1}) {
        const auto [begin, end] = partEdges(part);
        // Only strictly inside a span counts: a press exactly on an edge, or between parts,
        // selects no part (0).
        if (x > begin && x < end) return part;
    }
    return 0;
}

void ReserveTimePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Inactive, only the ground is filled and the time is not drawn at all.
    if (!active_) {
        p.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
    if (selected_ == 0) return;
    // Not-XOR of the highlight colour turns the white ground into the
    // highlight and the text into its inverse.
    const auto [begin, end] = partEdges(selected_);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // Filling the selected part's span inverts only that part of the text; the rest stays black on
    // white.
    p.fillRect(QRect(begin, 0, end - begin, height()), palette().color(QPalette::Highlight));
}

void ReserveTimePicture::mousePressEvent(QMouseEvent* event) {
    // The press is reported in widget pixels, truncated, and is the same scale as `edges_`.
    emit pressed(static_cast<int>(event->position().x()));
}

void ReserveTimePicture::keyPressEvent(QKeyEvent* event) {
    const struct {
        int key;
        int move;
        int step;
    } keys[] = {
        {Qt::Key_Left, 1, 0}, {Qt::Key_Right, -1, 0}, {Qt::Key_Up, 0, 1}, {Qt::Key_Down, 0, -1}};
    // Arrows with Shift, Ctrl or similar are not handled here and go to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        for (const auto& k : keys) {
            if (event->key() != k.key) continue;
            if (k.move != 0) emit partMoved(k.move);
            if (k.step != 0) emit stepped(k.step);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void ReserveTimePicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus from a click does not emit this: the click picks its own part through `pressed`.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        emit tabbedIn();
}

// ---- the dialog ----------------------------------------------------------------

RecordStartDialog::RecordStartDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecStartForm"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    clockSetFrame = new QGroupBox(this);
    clockSetLabel = new QLabel(clockSetFrame);
    clockSetLabel->setAlignment(Qt::AlignCenter);

    recoNameFrame = new QGroupBox(this);
    recoNameText = new QLineEdit(recoNameFrame);
    recoNameText->setMaxLength(RecordRules::kNameLength);
    // The filter handles Enter and the select-all on focus for the name box.
    recoNameText->installEventFilter(this);

    recModeFrame = new QGroupBox(this);
    recModeOneTimeOption = new QRadioButton(recModeFrame);
    recModelLoopOption = new QRadioButton(recModeFrame);

    intervalFrame = new QGroupBox(this);
    intervalUnitSecOption = new QRadioButton(intervalFrame);
    intervalUnitMinOption = new QRadioButton(intervalFrame);
    intervalCombo = new QComboBox(intervalFrame);
    recEndDateFrame = new QGroupBox(intervalFrame);
    recEndDateLabel = new QLabel(recEndDateFrame);
    recEndDateLabel->setAlignment(Qt::AlignCenter);

    alarmFrame = new QGroupBox(this);
    alarmUpperFrame = new QGroupBox(alarmFrame);
    alarmUpperOffOption = new QRadioButton(alarmUpperFrame);
    alarmUpperOnOption = new QRadioButton(alarmUpperFrame);
    alarmUpperLabel = new QLabel(alarmUpperFrame);
    alarmUpperVScroll =
        newSpinner(alarmUpperFrame, [this](int step) { onAlarmUpperVScrollChanged(step); });
    alarmLowerFrame = new QGroupBox(alarmFrame);
    alarmLowerOffOption = new QRadioButton(alarmLowerFrame);
    alarmLowerOnOption = new QRadioButton(alarmLowerFrame);
    alarmLowerLabel = new QLabel(alarmLowerFrame);
    alarmLowerVScroll =
        newSpinner(alarmLowerFrame, [this](int step) { onAlarmLowerVScrollChanged(step); });
    for (QLabel* label : {alarmUpperLabel, alarmLowerLabel}) {
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
    }

    reserveFrame = new QGroupBox(this);
    reserveCheck = new QCheckBox(reserveFrame);
    reserveCheckPicture = new ReserveTimePicture(reserveFrame);
    reserveDateVScroll =
        newSpinner(reserveFrame, [this](int step) { onReserveDateVScrollChanged(step); });

    buttonArea = new QWidget(this);
    for (int i = 0; i < 2; ++i) {
        actionCommand[i] = new QPushButton(buttonArea);
        // Enter in the full form's name box must not start a recording.
        actionCommand[i]->setAutoDefault(false);
        connect(actionCommand[i], &QPushButton::clicked, this,
                [this, i] { onActionCommandClicked(i); });
    }

    const struct {
        QWidget* widget;
        const char* name;
    } names[] = {
        {clockSetFrame, "ClockSetFrame"},
        {clockSetLabel, "ClockSetLabel"},
        {recoNameFrame, "RecoNameFrame"},
        {recoNameText, "RecoNameText"},
        {recModeFrame, "RecModeFrame"},
        {recModeOneTimeOption, "RecModeOneTimeOption"},
        {recModelLoopOption, "RecModelLoopOption"},
        {intervalFrame, "IntervalFrame"},
        {intervalUnitSecOption, "IntervalUnitSecOption"},
        {intervalUnitMinOption, "IntervalUnitMinOption"},
        {intervalCombo, "IntervalCombo"},
        {recEndDateFrame, "RecEndDateFrame"},
        {recEndDateLabel, "RecEndDateLabel"},
        {alarmFrame, "AlarmFrame"},
        {alarmUpperFrame, "AlarmUpperFrame"},
        {alarmUpperOffOption, "AlarmUpperOffOption"},
        {alarmUpperOnOption, "AlarmUpperOnOption"},
        {alarmUpperLabel, "AlarmUpperLabel"},
        {alarmUpperVScroll, "AlarmUpperVScroll"},
        {alarmLowerFrame, "AlarmLowerFrame"},
        {alarmLowerOffOption, "AlarmLowerOffOption"},
        {alarmLowerOnOption, "AlarmLowerOnOption"},
        {alarmLowerLabel, "AlarmLowerLabel"},
        {alarmLowerVScroll, "AlarmLowerVScroll"},
        {reserveFrame, "ReserveFrame"},
        {reserveCheck, "ReserveCheck"},
        {reserveDateVScroll, "ReserveDateVScroll"},
        {buttonArea, "ButtonArea"},
        {actionCommand[0], "ActionCommand0"},
        {actionCommand[1], "ActionCommand1"},
    };
    // Object names are given after the widgets exist, from one table.
    for (const auto& n : names) n.widget->setObjectName(QString::fromLatin1(n.name));

    placeFullForm();

    connect(recoNameText, &QLineEdit::textChanged, this, [this] { onRecoNameTextChanged(); });
    // The mode options write straight into the working copy; nothing reaches the logger before OK.
    connect(recModeOneTimeOption, &QRadioButton::clicked, this,
            [this] { working_.nextRecordMode = RecordMode::OneTime; });
    connect(recModelLoopOption, &QRadioButton::clicked, this,
            [this] { working_.nextRecordMode = RecordMode::Loop; });
    connect(intervalUnitSecOption, &QRadioButton::clicked, this,
            [this] { onIntervalUnitOptionClicked(IntervalUnit::Seconds); });
    connect(intervalUnitMinOption, &QRadioButton::clicked, this,
            [this] { onIntervalUnitOptionClicked(IntervalUnit::Minutes); });
    // This signal also fires while `refreshInterval` refills the list; the handler returns while
    // `loading_` is set.
    connect(intervalCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { onIntervalComboClicked(index); });
    // One helper wires each alarm option: the click sets that row's switch in the working copy and
    // redraws both rows.
    const auto alarmOption = [this](QRadioButton* option, bool upper, AlarmSwitch status) {
        connect(option, &QRadioButton::clicked, this, [this, upper, status] {
            (upper ? working_.upperAlarm : working_.lowerAlarm) = status;
            refreshAlarms();
        });
    };
    alarmOption(alarmUpperOnOption, true, AlarmSwitch::On);
    alarmOption(alarmUpperOffOption, true, AlarmSwitch::Off);
    alarmOption(alarmLowerOnOption, false, AlarmSwitch::On);
    alarmOption(alarmLowerOffOption, false, AlarmSwitch::Off);
    connect(reserveCheck, &QCheckBox::clicked, this, [this] { applyReserveCheck(); });
    connect(reserveCheckPicture, &ReserveTimePicture::pressed, this,
            [this](int x) { onReserveCheckPictureMousePressed(x); });
    // Reached by Tab, the time shows at once which part the arrows change.
    connect(reserveCheckPicture, &ReserveTimePicture::tabbedIn, this, [this] {
        if (selectedPart_ == 0) selectPart(1);
    });
    // The parts run date (3), hour (2), minute (1) from left to right.
    connect(reserveCheckPicture, &ReserveTimePicture::partMoved, this, [this](int direction) {
        // With no part chosen, either arrow selects the minute; otherwise the part moves and is
        // clamped, so Left on the date (3 + 1 = 4) stays on 3.
        selectPart(selectedPart_ == 0 ? 1 : std::clamp(selectedPart_ + direction, 1, 3));
    });
    connect(reserveCheckPicture, &ReserveTimePicture::stepped, this,
            [this](int step) { onReserveDateVScrollChanged(step); });

    clocksetTimer.setInterval(kClockTimerMs);
    connect(&clocksetTimer, &QTimer::timeout, this, &RecordStartDialog::onClocksetTimerTimeout);

    // The texts and the working copy are loaded last, once every widget and connection exists.
    initContents();
}

RecordStartDialog::~RecordStartDialog() {
    // The timer is a member and calls into widgets, so it is stopped first in destruction.
    clocksetTimer.stop();
}

// Frames are placed in dialog twips; their children in twips relative to their own frame.
void RecordStartDialog::placeFullForm() {
    // Left column: clock, name, mode, reservation.
    place(clockSetFrame, kLeftColumn, 120, kColumnWidth, kSmallFrameHeight);
    place(clockSetLabel, 120, 300, kColumnWidth - 240, 330);
    place(recoNameFrame, kLeftColumn, 960, kColumnWidth, kSmallFrameHeight);
    place(recoNameText, 1170, 270, 1200, 360);
    place(recModeFrame, kLeftColumn, 1800, kColumnWidth, kSmallFrameHeight);
    place(recModeOneTimeOption, 360, 300, 1500, 330);
    place(recModelLoopOption, 1980, 300, 1400, 330);
    place(reserveFrame, kLeftColumn, 2640, kColumnWidth, 1680);
    place(reserveCheck, 240, 330, kColumnWidth - 360, 330);
    place(reserveCheckPicture, 240, 840, kColumnWidth - 840, 420);
    place(reserveDateVScroll, kColumnWidth - 540, 840, 300, 420);

    // Right column: interval with the end estimate, alarms.
    place(intervalFrame, kRightColumn, 120, kColumnWidth, 2040);
    place(intervalUnitSecOption, 240, 330, 900, 330);
    place(intervalUnitMinOption, 1140, 330, 900, 330);
    place(intervalCombo, 2100, 300, 1200, 360);
    place(recEndDateFrame, 120, 900, kColumnWidth - 240, 960);
    place(recEndDateLabel, 120, 360, kColumnWidth - 480, 420);
    place(alarmFrame, kRightColumn, 2280, kColumnWidth, 2040);
    // The upper and lower alarm rows share one layout and differ only in their top inside the
    // alarm frame: 300 and 1140.
    for (const auto& [frame, off, on, label, spinner, top] :
         {std::tuple{alarmUpperFrame, alarmUpperOffOption, alarmUpperOnOption, alarmUpperLabel,
                     alarmUpperVScroll, 300},
          std::tuple{alarmLowerFrame, alarmLowerOffOption, alarmLowerOnOption, alarmLowerLabel,
                     alarmLowerVScroll, 1140}}) {
        place(frame, 120, top, kColumnWidth - 240, 780);
        place(off, 120, 330, 900, 330);
        place(on, 1020, 330, 800, 330);
        place(label, 1860, 300, 960, 390);
        place(spinner, 2880, 300, 300, 390);
    }

    place(buttonArea, kRightColumn, 4440, kColumnWidth, kButtonAreaHeight);
    // Start on the left of the button area, cancel on its right.
    place(actionCommand[0], 0, 60, 1680, 480);
    place(actionCommand[1], kColumnWidth - 1680, 60, 1680, 480);
    setFixedSize(Twips::toPixelsX(kFullWidth), Twips::toPixelsY(kFullHeight));
}

void RecordStartDialog::initContents() {
    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_0081());
    setWindowIcon(QApplication::windowIcon());
    clockSetFrame->setTitle(l.INFOMATION_CLOCK());
    recoNameFrame->setTitle(l.INFOMATION_RECOGNITION_NAME());
    recModeFrame->setTitle(l.INFOMATION_REC_MODE_NOW_SETTING());
    recModeOneTimeOption->setText(l.Lang_ONE_TIME());
    recModelLoopOption->setText(l.Lang_LOOP());
    intervalFrame->setTitle(l.INFOMATION_REC_INTERVAL());
    intervalUnitSecOption->setText(l.Lang_SECOND());
    intervalUnitMinOption->setText(l.Lang_MINUTE());
    alarmFrame->setTitle(l.INFOMATION_ALARM());
    alarmUpperFrame->setTitle(l.INFOMATION_UPPER_BOUND());
    alarmLowerFrame->setTitle(l.INFOMATION_LOWER_BOUND());
    for (QRadioButton* off : {alarmUpperOffOption, alarmLowerOffOption}) off->setText(l.Lang_OFF());
    for (QRadioButton* on : {alarmUpperOnOption, alarmLowerOnOption}) on->setText(l.Lang_ON());
    reserveFrame->setTitle(l.INFOMATION_RESERVE());
    reserveCheck->setText(l.LANG_0083());
    actionCommand[0]->setText(l.LANG_0081());
    actionCommand[1]->setText(l.LANG_Cancel());

    // One tick at once, so the labels are filled before the first 10 ms timeout.
    onClocksetTimerTimeout();
    clocksetTimer.start();
    dispHardStatus();
}

void RecordStartDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Brought forward and given the keyboard whenever it is shown.
    raise();
    activateWindow();
}

void RecordStartDialog::dispHardStatus() {
    // Set around the copy and the name and mode fill, so the text change does not run the name
    // check or write back.
    loading_ = true;
    // The copy is taken fresh on each call; edits to an earlier copy are dropped.
    working_ = ApplicationStatus::currentStatus();
    recEndDateFrame->setTitle(working_.capacityText());
    recognitionNameInit();
    if (working_.nextRecordMode == RecordMode::Loop)
        recModelLoopOption->setChecked(true);
    else
        recModeOneTimeOption->setChecked(true);
    // Cleared before `refreshInterval`, which sets and clears it by itself.
    loading_ = false;
    refreshInterval();
    refreshAlarms();
    // Sets the action mode from the reserve box, and a default reservation when it is ticked.
    applyReserveCheck();
}

void RecordStartDialog::recognitionNameInit() {
    recoNameText->setText(working_.loggerName);
}

// ---- clock and end estimate ------------------------------------------------------

double RecordStartDialog::endEstimate(double now) const {
    const double value = working_.interval.value_or(0);
    const double interval =
        value *
        (working_.intervalUnit == IntervalUnit::Minutes ? 1 / kMinutesPerDay : 1 / kSecondsPerDay);
    const double points = working_.model.maxPoints();
    // A reserved recording takes its first point at the reservation time, so it ends after one
    // interval fewer: a model of 100 points at 1 minute ends 99 minutes after the reservation, but
    // 100 minutes after now when started at once.
    if (reserveCheck->isChecked()) return reservationTime_ + (points - 1) * interval;
    return now + points * interval;
}

void RecordStartDialog::onClocksetTimerTimeout() {
    const double now = Platform::clock().now();
    const QString format = catalogue().LANG_0025();
    clockSetLabel->setText(DateTimeSerial::format(now, format));
    // Both labels use the same format; the estimate moves with the clock unless a reservation is
    // set.
    recEndDateLabel->setText(DateTimeSerial::format(endEstimate(now), format));
}

// ---- recognition name --------------------------------------------------------------

bool RecordStartDialog::eventFilter(QObject* watched, QEvent* event) {
    // In the full form Enter in the name box only moves on: a recording is
    // started by its button, never by a name typed in a hurry.
    if (watched == recoNameText && event->type() == QEvent::KeyPress &&
        (actionMode_ == kRecStart || actionMode_ == kReserve)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moves focus to the next control and consumes the key, so no button sees it.
            focusNextChild();
            return true;
        }
    }
    if (watched == recoNameText && event->type() == QEvent::FocusIn)
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, recoNameText, [this] { recoNameText->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void RecordStartDialog::onRecoNameTextChanged() {
    // The restoring text change below, and the fill in `dispHardStatus`, end here.
    if (loading_) return;
    const QString text = recoNameText->text();
    // A refused name shows the refusal and puts back the last accepted name from the working copy;
    // `loading_` keeps that restore from being checked again.
    if (const QString refusal = RecordRules::nameRefusal(text); !refusal.isEmpty()) {
        Platform::messages().show(refusal, MessageButtons::Ok, this);
        loading_ = true;
        recognitionNameInit();
        loading_ = false;
        return;
    }
    working_.loggerName = text;
}

// ---- interval ----------------------------------------------------------------------

void RecordStartDialog::onIntervalUnitOptionClicked(IntervalUnit unit) {
    // The interval is kept; `refreshInterval` falls back to 10 when the new unit has no entry for
    // it.
    working_.intervalUnit = unit;
    refreshInterval();
}

void RecordStartDialog::refreshInterval() {
    // Keeps `onIntervalComboClicked` from writing while the list is cleared and refilled.
    loading_ = true;
    // A logger that reported no unit is offered seconds.
    if (working_.intervalUnit != IntervalUnit::Minutes)
        working_.intervalUnit = IntervalUnit::Seconds;
    const bool minutes = working_.intervalUnit == IntervalUnit::Minutes;
    (minutes ? intervalUnitMinOption : intervalUnitSecOption)->setChecked(true);
    // The unit is always set by now, so dereferencing it is valid.
    WindowHelpers::fillIntervalList(intervalCombo, *working_.intervalUnit);
    const QString word = minutes ? catalogue().Lang_MINUTE() : catalogue().Lang_SECOND();
    int index = -1;
    if (working_.interval)
        index = intervalCombo->findText(QString::number(*working_.interval) + word);
    if (index < 0) {
        working_.interval = 10;
        // If there is no "10" entry either, the index stays −1 and the list shows no selection
        // while the copy holds 10.
        index = intervalCombo->findText(QStringLiteral("10") + word);
    }
    intervalCombo->setCurrentIndex(index);
    loading_ = false;
}

void RecordStartDialog::onIntervalComboClicked(int index) {
    if (loading_ || index < 0) return;
    // The entry's leading number, truncated to a whole number, becomes the interval; the unit
    // stays as the options set it.
    working_.interval =
        static_cast<int>(NumberFormat::leadingNumber(intervalCombo->itemText(index)));
}

// ---- alarms ------------------------------------------------------------------------

double RecordStartDialog::upperValue() const {
    // Temperature mode 1 shows the limit in Fahrenheit, derived from the working copy; any other
    // mode shows Celsius, 0 when the logger reported none.
    return ApplicationStatus::readTempMode() == 1 ? working_.upperAlarmFahrenheit()
                                                  : working_.upperAlarmCelsius.value_or(0.0);
}

double RecordStartDialog::lowerValue() const {
    return ApplicationStatus::readTempMode() == 1 ? working_.lowerAlarmFahrenheit()
                                                  : working_.lowerAlarmCelsius.value_or(0.0);
}

// In Fahrenheit the copy's setter takes the figure; in Celsius the limit is stored as given.
void RecordStartDialog::setUpperValue(double value) {
    if (ApplicationStatus::readTempMode() == 1)
        working_.setUpperAlarmFahrenheit(value);
    else
        working_.upperAlarmCelsius = value;
}

void RecordStartDialog::setLowerValue(double value) {
    if (ApplicationStatus::readTempMode() == 1)
        working_.setLowerAlarmFahrenheit(value);
    else
        working_.lowerAlarmCelsius = value;
}

double RecordStartDialog::leastDistance() const {
    // The smallest gap allowed between the upper and lower limit, in the unit of the current
    // temperature mode.
    return RecordRules::alarmLeastDistance(ApplicationStatus::readTempMode());
}

void RecordStartDialog::refreshAlarms() {
    // Whole numbers in the unit in use, halves away from zero, for the eye
    // only: the working copy keeps the logger's own limits until a spinner
    // moves one. Written back, a Fahrenheit figure rounded would come back as
    // another Celsius limit (36 °C shows as 97 °F, which is 36.11 °C).
    const QString mark =
        ApplicationStatus::readTempMode() == 1 ? catalogue().LANG_0010() : catalogue().LANG_0015();
    const LoggerModel& model = working_.model;
    const struct {
        bool present;
        QGroupBox* frame;
        QRadioButton* off;
        QRadioButton* on;
        QLabel* label;
        QScrollBar* spinner;
        std::optional<AlarmSwitch> status;
        double value;
    } rows[] = {
        {model.alarmUpperDataNumber() > 0, alarmUpperFrame, alarmUpperOffOption, alarmUpperOnOption,
         alarmUpperLabel, alarmUpperVScroll, working_.upperAlarm, std::round(upperValue())},
        {model.alarmLowerEnabled(), alarmLowerFrame, alarmLowerOffOption, alarmLowerOnOption,
         alarmLowerLabel, alarmLowerVScroll, working_.lowerAlarm, std::round(lowerValue())},
    };
    for (const auto& r : rows) {
        // An absent row keeps its widgets but greys them out, and its state is not redrawn.
        for (QWidget* w : {static_cast<QWidget*>(r.frame), static_cast<QWidget*>(r.off),
                           static_cast<QWidget*>(r.on), static_cast<QWidget*>(r.label)})
            w->setEnabled(r.present);
        if (!r.present) {
            r.spinner->setEnabled(false);
            continue;
        }
        // An unset switch counts as off.
        const bool on = r.status == AlarmSwitch::On;
        (on ? r.on : r.off)->setChecked(true);
        // The limit can be stepped only while its alarm is on.
        r.spinner->setEnabled(on);
        // A whole number in the unit in use followed by its mark, or the off word while the alarm
        // is off.
        r.label->setText(on ? NumberFormat::format(r.value, QStringLiteral("0")) + mark
                            : catalogue().Lang_OFF());
    }
    // The alarm frame is greyed only when neither row exists.
    alarmFrame->setEnabled(rows[0].present || rows[1].present);
}

void RecordStartDialog::onAlarmUpperVScrollChanged(int step) {
    const double hi = working_.model.mainValueUpperLimit();
    const double lo = working_.model.mainValueLowerLimit();
    const double g = leastDistance();
    double upper = std::round(upperValue()) + step;
    if (upper > hi) upper = hi;
    // The lower bound is checked last, so it wins when the range is narrower than the gap. With a
    // top of 100 and a bottom of −40, stepping from 100 gives 101, which is held at 100.
    if (upper < lo + g) upper = lo + g;
    setUpperValue(upper);
    // The other limit moves only when pushed; left alone it stays as it was.
    if (std::round(lowerValue()) > upper - g) setLowerValue(upper - g);
    refreshAlarms();
}

void RecordStartDialog::onAlarmLowerVScrollChanged(int step) {
    const double hi = working_.model.mainValueUpperLimit();
    const double lo = working_.model.mainValueLowerLimit();
    const double g = leastDistance();
    double lower = std::round(lowerValue()) + step;
    if (lower < lo) lower = lo;
    // Mirrors the upper spinner: the upper-side bound is checked last and wins, and the upper
    // limit is pushed up only when it would be within the gap.
    if (lower > hi - g) lower = hi - g;
    setLowerValue(lower);
    // The upper limit, written back, is the lower plus the gap, in the unit shown.
    if (std::round(upperValue()) < lower + g) setUpperValue(lower + g);
    refreshAlarms();
}

// ---- reservation -------------------------------------------------------------------

void RecordStartDialog::applyReserveCheck() {
    const bool ticked = reserveCheck->isChecked();
    if (ticked) {
        const double now = Platform::clock().now();
        actionMode_ = kReserve;
        // Each tick starts from the default reservation again; a time edited before an untick is
        // lost.
        reservationTime_ = RecordRules::defaultReservation(now);
        latestReservation_ = RecordRules::latestReservation(now);
    } else {
        // Unticked, OK starts the recording at once.
        actionMode_ = kRecStart;
    }
    reserveCheckPicture->setEnabled(ticked);
    reserveDateVScroll->setEnabled(ticked);
    // An unticked box draws the picture blank.
    drawReserveTime();
}

void RecordStartDialog::drawReserveTime() {
    reserveCheckPicture->draw(reservationTime_, selectedPart_, reserveCheck->isChecked());
}

void RecordStartDialog::selectPart(int part) {
    selectedPart_ = part;
    drawReserveTime();
}

void RecordStartDialog::onReserveCheckPictureMousePressed(int x) {
    if (!reserveCheck->isChecked()) return;
    // A press outside every part selects none, removing the highlight.
    selectPart(reserveCheckPicture->partAt(x));
}

void RecordStartDialog::onReserveDateVScrollChanged(int step) {
    // With no part chosen, the spinner and the arrow keys step the minute.
    if (selectedPart_ == 0) selectedPart_ = 1;
    Parts t = split(reservationTime_);
    // Reservations are whole minutes.
    t.second = 0;
    if (selectedPart_ == 1) {
        // Minutes wrap within the hour without carrying into it: 59 + 1 gives 0 in the same hour,
        // and 0 − 1 gives (0 − 1 + 60) % 60 = 59.
        t.minute = (t.minute + step + 60) % 60;
        reservationTime_ = serialOf(t);
    } else if (selectedPart_ == 2) {
        // Hours wrap within the day in the same way: 23 + 1 gives 0 on the same date.
        t.hour = (t.hour + step + 24) % 24;
        reservationTime_ = serialOf(t);
    } else {
        // The hour and minute built on 1899-12-30 are added to the stepped date below.
        const double time = serialOf({1899, 12, 30, t.hour, t.minute, 0});
        double day = DateTimeSerial::dateSerial(t.year, t.month, t.day + step);
        // Only the date is held between the days of the earliest and latest reservation; a time on
        // a boundary day can still fall outside the range, which OK catches.
        day = std::clamp(day, dayOf(RecordRules::earliestReservation(Platform::clock().now())),
                         dayOf(latestReservation_));
        // Splitting and joining again brings the sum back to whole parts.
        reservationTime_ = serialOf(split(day + time));
    }
    drawReserveTime();
}

// ---- OK and Cancel -----------------------------------------------------------------

void RecordStartDialog::onActionCommandClicked(int index) {
    if (index == 1) {
        reject();
        return;
    }
    // The working copy becomes the pending status before any check, and again below with the
    // reservation fields.
    ApplicationStatus::setPendingStatus(working_);
    // The job for each action mode, in the order record start, reserve, clock, name, mode.
    static constexpr Job kJobOfMode[] = {Job::RecordStart, Job::Reserve, Job::ClockSet,
                                         Job::NameSet, Job::ModeSet};
    if (actionMode_ == kReserve) {
        const double now = Platform::clock().now();
        const double earliest = RecordRules::earliestReservation(now);
        const double latest = RecordRules::latestReservation(now);
        // The range is taken again from the clock at the press, so a time accepted while editing
        // may have passed since.
        if (reservationTime_ < earliest || reservationTime_ > latest) {
            Platform::messages().show(RecordRules::reservationRefusal(now), MessageButtons::Ok,
                                      this);
            // After the refusal the reservation goes back to the default and the dialog stays
            // open.
            applyReserveCheck();
            return;
        }
        working_.reservedStart = reservationTime_;
        // The reservation keeps its own copy of the interval and unit chosen now.
        working_.reservedInterval = working_.interval;
        working_.reservedIntervalUnit = working_.intervalUnit;
        ApplicationStatus::setPendingStatus(working_);
    }
    // The dialog goes before the job runs: the job's waits let other windows
    // work, and this one has nothing more to offer.
    clocksetTimer.stop();
    accept();
    // An action mode outside the table runs no job, though the dialog has already closed.
    if (actionMode_ >= 0 && actionMode_ <= kRecMode) JobRunner::runJob(kJobOfMode[actionMode_]);
}

// ---- single-setting forms ----------------------------------------------------------

void RecordStartDialog::prepareSingleSetting(int mode) {
    const Catalogue& l = catalogue();
    QGroupBox* chosen = nullptr;
    QString title;
    switch (mode) {
        case kClock:
            chosen = clockSetFrame;
            title = l.LANG_0091();
            break;
        case kRecoName:
            chosen = recoNameFrame;
            title = l.LANG_0111();
            break;
        case kRecMode:
            chosen = recModeFrame;
            title = l.LANG_0078();
            break;
        // Any other mode leaves the dialog as it was.
        default:
            return;
    }
    // Hidden while it is resized; `exec` shows it again.
    hide();
    for (QGroupBox* frame :
         {clockSetFrame, recoNameFrame, recModeFrame, intervalFrame, alarmFrame, reserveFrame})
        frame->setVisible(frame == chosen);
    setWindowTitle(title);
    const QRect frame = chosen->geometry();
    const int width = Twips::toPixelsX(kSingleWidth);
    const int top = Twips::toPixelsY(kSingleTop);
    // The height is the chosen frame's, plus the button area and 500 twips.
    const int height = frame.height() + buttonArea->height() + Twips::toPixelsY(kSingleExtraHeight);
    setFixedSize(width, height);
    // The frame is centred across the form, and the buttons directly under it.
    chosen->move((width - frame.width()) / 2, top);
    buttonArea->move((width - buttonArea->width()) / 2, top + frame.height());
    actionCommand[0]->setText(l.LANG_0099());
    // One setting, nothing else Enter could mean: it sends it.
    actionCommand[0]->setDefault(true);
    // OK now runs this setting's job; the reserve box no longer decides the mode unless it is
    // clicked.
    actionMode_ = mode;
}

int RecordStartDialog::execClockSetting() {
    prepareSingleSetting(kClock);
    // Each single-setting form runs modally and returns the dialog's result.
    return exec();
}

int RecordStartDialog::execNameSetting() {
    prepareSingleSetting(kRecoName);
    return exec();
}

int RecordStartDialog::execModeSetting() {
    prepareSingleSetting(kRecMode);
    return exec();
}
