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
#include "core/Twips.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "windows/WindowHelpers.h"

namespace {

using DateTimeSerial::Parts;

// Layout in twips. Two columns of frames, the buttons below the right one.
constexpr int kColumnWidth = 3540;
constexpr int kLeftColumn = 120;
constexpr int kRightColumn = kLeftColumn + kColumnWidth + 120;
constexpr int kSmallFrameHeight = 720;
constexpr int kButtonAreaHeight = 600;
constexpr int kFullWidth = kRightColumn + kColumnWidth + 120;
constexpr int kFullHeight = 120 + 4200 + 120 + kButtonAreaHeight + 120;
// The single-setting form.
constexpr int kSingleWidth = 3780;
constexpr int kSingleTop = 120;
constexpr int kSingleExtraHeight = 500;

constexpr int kClockTimerMs = 10;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips::ToPixelRect(left, top, width, height));
}

// Whole minutes of a local time, the seconds dropped.
long long WholeMinutes(double serial) {
    return static_cast<long long>(std::floor(serial * kSecondsPerDay + 1e-4)) / 60;
}

double FromMinutes(long long minutes) {
    const long long days = minutes / 1440;
    const int rest = static_cast<int>(minutes % 1440);
    return DateTimeSerial::Serial({1899, 12, 30 + static_cast<int>(days), rest / 60, rest % 60, 0});
}

Parts Split(double serial) {
    return DateTimeSerial::Split(serial);
}

double SerialOf(const Parts& p) {
    return DateTimeSerial::Serial(p);
}

double DayOf(double serial) {
    const Parts p = Split(serial);
    return DateTimeSerial::DateSerial(p.year, p.month, p.day);
}

// A spinner: a vertical scroll bar whose upper arrow steps +1 and lower arrow
// -1; it goes back to rest after each step, so every click is one step.
QScrollBar* NewSpinner(QWidget* parent, std::function<void(int)> onStep) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setRange(-1, 1);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar, onStep](int value) {
        if (value == 0) return;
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
    setFocusPolicy(Qt::StrongFocus);
}

void ReserveTimePicture::Draw(double time, int selected, bool active) {
    const Catalogue& l = Langage();
    const QString lead = QStringLiteral("  ");
    text_ = lead + DateTimeSerial::Format(time, l.LANG_0031());
    selected_ = selected;
    active_ = active;
    const QFontMetrics fm(font());
    const auto width = [&](const QString& pattern) {
        return fm.horizontalAdvance(lead + DateTimeSerial::Format(time, pattern));
    };
    edges_ = {fm.horizontalAdvance(lead), width(l.LANG_0032()), width(l.LANG_0121()),
              width(l.LANG_0026()),       width(l.LANG_0027()), width(l.LANG_0028())};
    update();
}

std::pair<int, int> ReserveTimePicture::PartEdges(int part) const {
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

int ReserveTimePicture::PartAt(int x) const {
    for (int part : {3, 2, 1}) {
        const auto [begin, end] = PartEdges(part);
        if (x > begin && x < end) return part;
    }
    return 0;
}

void ReserveTimePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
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
    const auto [begin, end] = PartEdges(selected_);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.fillRect(QRect(begin, 0, end - begin, height()), palette().color(QPalette::Highlight));
}

void ReserveTimePicture::mousePressEvent(QMouseEvent* event) {
    emit pressed(static_cast<int>(event->position().x()));
}

void ReserveTimePicture::keyPressEvent(QKeyEvent* event) {
    const struct {
        int key;
        int move;
        int step;
    } keys[] = {
        {Qt::Key_Left, 1, 0}, {Qt::Key_Right, -1, 0}, {Qt::Key_Up, 0, 1}, {Qt::Key_Down, 0, -1}};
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
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        emit tabbedIn();
}

// ---- the dialog ----------------------------------------------------------------

RecordStartDialog::RecordStartDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecStartForm"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ClockSetFrame = new QGroupBox(this);
    ClockSetLabel = new QLabel(ClockSetFrame);
    ClockSetLabel->setAlignment(Qt::AlignCenter);

    RecoNameFrame = new QGroupBox(this);
    RecoNameText = new QLineEdit(RecoNameFrame);
    RecoNameText->setMaxLength(4);
    RecoNameText->installEventFilter(this);

    RecModeFrame = new QGroupBox(this);
    RecModeOneTimeOption = new QRadioButton(RecModeFrame);
    RecModelLoopOption = new QRadioButton(RecModeFrame);

    IntervalFrame = new QGroupBox(this);
    IntervalUnitSecOption = new QRadioButton(IntervalFrame);
    IntervalUnitMinOption = new QRadioButton(IntervalFrame);
    IntervalCombo = new QComboBox(IntervalFrame);
    RecEndDateFrame = new QGroupBox(IntervalFrame);
    RecEndDateLabel = new QLabel(RecEndDateFrame);
    RecEndDateLabel->setAlignment(Qt::AlignCenter);

    AlarmFrame = new QGroupBox(this);
    AlarmUpperFrame = new QGroupBox(AlarmFrame);
    AlarmUpperOffOption = new QRadioButton(AlarmUpperFrame);
    AlarmUpperOnOption = new QRadioButton(AlarmUpperFrame);
    AlarmUpperLabel = new QLabel(AlarmUpperFrame);
    AlarmUpperVScroll =
        NewSpinner(AlarmUpperFrame, [this](int step) { AlarmUpperVScroll_Change(step); });
    AlarmLowerFrame = new QGroupBox(AlarmFrame);
    AlarmLowerOffOption = new QRadioButton(AlarmLowerFrame);
    AlarmLowerOnOption = new QRadioButton(AlarmLowerFrame);
    AlarmLowerLabel = new QLabel(AlarmLowerFrame);
    AlarmLowerVScroll =
        NewSpinner(AlarmLowerFrame, [this](int step) { AlarmLowerVScroll_Change(step); });
    for (QLabel* label : {AlarmUpperLabel, AlarmLowerLabel}) {
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
    }

    ReserveFrame = new QGroupBox(this);
    ReserveCheck = new QCheckBox(ReserveFrame);
    ReserveCheckPicture = new ReserveTimePicture(ReserveFrame);
    ReserveDateVScroll =
        NewSpinner(ReserveFrame, [this](int step) { ReserveDateVScroll_Change(step); });

    ButtonArea = new QWidget(this);
    for (int i = 0; i < 2; ++i) {
        ActionCommand[i] = new QPushButton(ButtonArea);
        // Enter in the full form's name box must not start a recording.
        ActionCommand[i]->setAutoDefault(false);
        connect(ActionCommand[i], &QPushButton::clicked, this,
                [this, i] { ActionCommand_Click(i); });
    }

    const struct {
        QWidget* widget;
        const char* name;
    } names[] = {
        {ClockSetFrame, "ClockSetFrame"},
        {ClockSetLabel, "ClockSetLabel"},
        {RecoNameFrame, "RecoNameFrame"},
        {RecoNameText, "RecoNameText"},
        {RecModeFrame, "RecModeFrame"},
        {RecModeOneTimeOption, "RecModeOneTimeOption"},
        {RecModelLoopOption, "RecModelLoopOption"},
        {IntervalFrame, "IntervalFrame"},
        {IntervalUnitSecOption, "IntervalUnitSecOption"},
        {IntervalUnitMinOption, "IntervalUnitMinOption"},
        {IntervalCombo, "IntervalCombo"},
        {RecEndDateFrame, "RecEndDateFrame"},
        {RecEndDateLabel, "RecEndDateLabel"},
        {AlarmFrame, "AlarmFrame"},
        {AlarmUpperFrame, "AlarmUpperFrame"},
        {AlarmUpperOffOption, "AlarmUpperOffOption"},
        {AlarmUpperOnOption, "AlarmUpperOnOption"},
        {AlarmUpperLabel, "AlarmUpperLabel"},
        {AlarmUpperVScroll, "AlarmUpperVScroll"},
        {AlarmLowerFrame, "AlarmLowerFrame"},
        {AlarmLowerOffOption, "AlarmLowerOffOption"},
        {AlarmLowerOnOption, "AlarmLowerOnOption"},
        {AlarmLowerLabel, "AlarmLowerLabel"},
        {AlarmLowerVScroll, "AlarmLowerVScroll"},
        {ReserveFrame, "ReserveFrame"},
        {ReserveCheck, "ReserveCheck"},
        {ReserveDateVScroll, "ReserveDateVScroll"},
        {ButtonArea, "ButtonArea"},
        {ActionCommand[0], "ActionCommand0"},
        {ActionCommand[1], "ActionCommand1"},
    };
    for (const auto& n : names) n.widget->setObjectName(QString::fromLatin1(n.name));

    PlaceFullForm();

    connect(RecoNameText, &QLineEdit::textChanged, this, [this] { RecoNameText_Change(); });
    connect(RecModeOneTimeOption, &QRadioButton::clicked, this,
            [this] { working_.nextRecordMode = RecordMode::OneTime; });
    connect(RecModelLoopOption, &QRadioButton::clicked, this,
            [this] { working_.nextRecordMode = RecordMode::Loop; });
    connect(IntervalUnitSecOption, &QRadioButton::clicked, this,
            [this] { IntervalUnitOption_Click(IntervalUnit::Seconds); });
    connect(IntervalUnitMinOption, &QRadioButton::clicked, this,
            [this] { IntervalUnitOption_Click(IntervalUnit::Minutes); });
    connect(IntervalCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { IntervalCombo_Click(index); });
    const auto alarmOption = [this](QRadioButton* option, bool upper, AlarmSwitch status) {
        connect(option, &QRadioButton::clicked, this, [this, upper, status] {
            (upper ? working_.upperAlarm : working_.lowerAlarm) = status;
            RefreshAlarms();
        });
    };
    alarmOption(AlarmUpperOnOption, true, AlarmSwitch::On);
    alarmOption(AlarmUpperOffOption, true, AlarmSwitch::Off);
    alarmOption(AlarmLowerOnOption, false, AlarmSwitch::On);
    alarmOption(AlarmLowerOffOption, false, AlarmSwitch::Off);
    connect(ReserveCheck, &QCheckBox::clicked, this, [this] { ApplyReserveCheck(); });
    connect(ReserveCheckPicture, &ReserveTimePicture::pressed, this,
            [this](int x) { ReserveCheckPicture_MouseDown(x); });
    // Reached by Tab, the time shows at once which part the arrows change.
    connect(ReserveCheckPicture, &ReserveTimePicture::tabbedIn, this, [this] {
        if (selectedPart_ == 0) SelectPart(1);
    });
    // The parts run date (3), hour (2), minute (1) from left to right.
    connect(ReserveCheckPicture, &ReserveTimePicture::partMoved, this, [this](int direction) {
        SelectPart(selectedPart_ == 0 ? 1 : std::clamp(selectedPart_ + direction, 1, 3));
    });
    connect(ReserveCheckPicture, &ReserveTimePicture::stepped, this,
            [this](int step) { ReserveDateVScroll_Change(step); });

    ClocksetTimer.setInterval(kClockTimerMs);
    connect(&ClocksetTimer, &QTimer::timeout, this, &RecordStartDialog::ClocksetTimer_Timer);

    initContents();
}

RecordStartDialog::~RecordStartDialog() {
    ClocksetTimer.stop();
}

void RecordStartDialog::PlaceFullForm() {
    // Left column: clock, name, mode, reservation.
    Place(ClockSetFrame, kLeftColumn, 120, kColumnWidth, kSmallFrameHeight);
    Place(ClockSetLabel, 120, 300, kColumnWidth - 240, 330);
    Place(RecoNameFrame, kLeftColumn, 960, kColumnWidth, kSmallFrameHeight);
    Place(RecoNameText, 1170, 270, 1200, 360);
    Place(RecModeFrame, kLeftColumn, 1800, kColumnWidth, kSmallFrameHeight);
    Place(RecModeOneTimeOption, 360, 300, 1500, 330);
    Place(RecModelLoopOption, 1980, 300, 1400, 330);
    Place(ReserveFrame, kLeftColumn, 2640, kColumnWidth, 1680);
    Place(ReserveCheck, 240, 330, kColumnWidth - 360, 330);
    Place(ReserveCheckPicture, 240, 840, kColumnWidth - 840, 420);
    Place(ReserveDateVScroll, kColumnWidth - 540, 840, 300, 420);

    // Right column: interval with the end estimate, alarms.
    Place(IntervalFrame, kRightColumn, 120, kColumnWidth, 2040);
    Place(IntervalUnitSecOption, 240, 330, 900, 330);
    Place(IntervalUnitMinOption, 1140, 330, 900, 330);
    Place(IntervalCombo, 2100, 300, 1200, 360);
    Place(RecEndDateFrame, 120, 900, kColumnWidth - 240, 960);
    Place(RecEndDateLabel, 120, 360, kColumnWidth - 480, 420);
    Place(AlarmFrame, kRightColumn, 2280, kColumnWidth, 2040);
    for (const auto& [frame, off, on, label, spinner, top] :
         {std::tuple{AlarmUpperFrame, AlarmUpperOffOption, AlarmUpperOnOption, AlarmUpperLabel,
                     AlarmUpperVScroll, 300},
          std::tuple{AlarmLowerFrame, AlarmLowerOffOption, AlarmLowerOnOption, AlarmLowerLabel,
                     AlarmLowerVScroll, 1140}}) {
        Place(frame, 120, top, kColumnWidth - 240, 780);
        Place(off, 120, 330, 900, 330);
        Place(on, 1020, 330, 800, 330);
        Place(label, 1860, 300, 960, 390);
        Place(spinner, 2880, 300, 300, 390);
    }

    Place(ButtonArea, kRightColumn, 4440, kColumnWidth, kButtonAreaHeight);
    Place(ActionCommand[0], 0, 60, 1680, 480);
    Place(ActionCommand[1], kColumnWidth - 1680, 60, 1680, 480);
    setFixedSize(Twips::ToPixelsX(kFullWidth), Twips::ToPixelsY(kFullHeight));
}

void RecordStartDialog::initContents() {
    const Catalogue& l = Langage();
    setWindowTitle(l.LANG_0081());
    setWindowIcon(QApplication::windowIcon());
    ClockSetFrame->setTitle(l.INFOMATION_CLOCK());
    RecoNameFrame->setTitle(l.INFOMATION_RECOGNITION_NAME());
    RecModeFrame->setTitle(l.INFOMATION_REC_MODE_NOW_SETTING());
    RecModeOneTimeOption->setText(l.Lang_ONE_TIME());
    RecModelLoopOption->setText(l.Lang_LOOP());
    IntervalFrame->setTitle(l.INFOMATION_REC_INTERVAL());
    IntervalUnitSecOption->setText(l.Lang_SECOND());
    IntervalUnitMinOption->setText(l.Lang_MINUTE());
    AlarmFrame->setTitle(l.INFOMATION_ALARM());
    AlarmUpperFrame->setTitle(l.INFOMATION_UPPER_BOUND());
    AlarmLowerFrame->setTitle(l.INFOMATION_LOWER_BOUND());
    for (QRadioButton* off : {AlarmUpperOffOption, AlarmLowerOffOption}) off->setText(l.Lang_OFF());
    for (QRadioButton* on : {AlarmUpperOnOption, AlarmLowerOnOption}) on->setText(l.Lang_ON());
    ReserveFrame->setTitle(l.INFOMATION_RESERVE());
    ReserveCheck->setText(l.LANG_0083());
    ActionCommand[0]->setText(l.LANG_0081());
    ActionCommand[1]->setText(l.LANG_Cancel());

    ClocksetTimer_Timer();
    ClocksetTimer.start();
    DispHardStatus();
}

void RecordStartDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void RecordStartDialog::DispHardStatus() {
    loading_ = true;
    working_ = ApplicationStatus::GetCurrentStatus();
    RecEndDateFrame->setTitle(working_.INFOMATION_REC_MAX_POINT());
    RecognitionName_INIT();
    if (working_.nextRecordMode == RecordMode::Loop)
        RecModelLoopOption->setChecked(true);
    else
        RecModeOneTimeOption->setChecked(true);
    loading_ = false;
    RefreshInterval();
    RefreshAlarms();
    ApplyReserveCheck();
}

void RecordStartDialog::RecognitionName_INIT() {
    RecoNameText->setText(working_.loggerName);
}

// ---- clock and end estimate ------------------------------------------------------

double RecordStartDialog::EndEstimate(double now) const {
    const double value = working_.interval.value_or(0);
    const double interval =
        value *
        (working_.intervalUnit == IntervalUnit::Minutes ? 1 / kMinutesPerDay : 1 / kSecondsPerDay);
    const double points = working_.model.REC_MAX_POINT();
    if (ReserveCheck->isChecked()) return reservationTime_ + (points - 1) * interval;
    return now + points * interval;
}

void RecordStartDialog::ClocksetTimer_Timer() {
    const double now = Platform::clock().now();
    const QString format = Langage().LANG_0025();
    ClockSetLabel->setText(DateTimeSerial::Format(now, format));
    RecEndDateLabel->setText(DateTimeSerial::Format(EndEstimate(now), format));
}

// ---- recognition name --------------------------------------------------------------

QString RecordStartDialog::ForbiddenNameCharacters() {
    return QStringLiteral("\\ / : * ? \" < > |");
}

bool RecordStartDialog::eventFilter(QObject* watched, QEvent* event) {
    // In the full form Enter in the name box only moves on: a recording is
    // started by its button, never by a name typed in a hurry.
    if (watched == RecoNameText && event->type() == QEvent::KeyPress &&
        (actionMode_ == kRecStart || actionMode_ == kReserve)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (watched == RecoNameText && event->type() == QEvent::FocusIn)
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, RecoNameText, [this] { RecoNameText->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void RecordStartDialog::RecoNameText_Change() {
    if (loading_) return;
    const QString text = RecoNameText->text();
    const QString forbidden = ForbiddenNameCharacters();
    for (const QChar c : text) {
        if (c == u' ' || !forbidden.contains(c)) continue;
        Platform::messages().show(Langage().LANG_0110() + QStringLiteral("\r\n\r\n") + forbidden,
                                  MessageButtons::Ok, this);
        loading_ = true;
        RecognitionName_INIT();
        loading_ = false;
        return;
    }
    working_.loggerName = text;
}

// ---- interval ----------------------------------------------------------------------

void RecordStartDialog::IntervalUnitOption_Click(IntervalUnit unit) {
    working_.intervalUnit = unit;
    RefreshInterval();
}

void RecordStartDialog::RefreshInterval() {
    loading_ = true;
    // A logger that reported no unit is offered seconds.
    if (working_.intervalUnit != IntervalUnit::Minutes)
        working_.intervalUnit = IntervalUnit::Seconds;
    const bool minutes = working_.intervalUnit == IntervalUnit::Minutes;
    (minutes ? IntervalUnitMinOption : IntervalUnitSecOption)->setChecked(true);
    WindowHelpers::FillIntervalList(IntervalCombo, *working_.intervalUnit);
    const QString word = minutes ? Langage().Lang_MINUTE() : Langage().Lang_SECOND();
    int index = -1;
    if (working_.interval)
        index = IntervalCombo->findText(QString::number(*working_.interval) + word);
    if (index < 0) {
        working_.interval = 10;
        index = IntervalCombo->findText(QStringLiteral("10") + word);
    }
    IntervalCombo->setCurrentIndex(index);
    loading_ = false;
}

void RecordStartDialog::IntervalCombo_Click(int index) {
    if (loading_ || index < 0) return;
    working_.interval =
        static_cast<int>(NumberFormat::LeadingNumber(IntervalCombo->itemText(index)));
}

// ---- alarms ------------------------------------------------------------------------

double RecordStartDialog::UpperValue() const {
    return ApplicationStatus::ReadTempMode() == 1 ? working_.upperAlarmFahrenheit()
                                                  : working_.upperAlarmCelsius.value_or(0.0);
}

double RecordStartDialog::LowerValue() const {
    return ApplicationStatus::ReadTempMode() == 1 ? working_.lowerAlarmFahrenheit()
                                                  : working_.lowerAlarmCelsius.value_or(0.0);
}

void RecordStartDialog::SetUpperValue(double value) {
    if (ApplicationStatus::ReadTempMode() == 1)
        working_.setUpperAlarmFahrenheit(value);
    else
        working_.upperAlarmCelsius = value;
}

void RecordStartDialog::SetLowerValue(double value) {
    if (ApplicationStatus::ReadTempMode() == 1)
        working_.setLowerAlarmFahrenheit(value);
    else
        working_.lowerAlarmCelsius = value;
}

double RecordStartDialog::LeastDistance() const {
    return ApplicationStatus::ReadTempMode() == 1 ? 2 : 1;
}

void RecordStartDialog::RefreshAlarms() {
    // Whole numbers in the unit in use, halves away from zero, for the eye
    // only: the working copy keeps the logger's own limits until a spinner
    // moves one. Written back, a Fahrenheit figure rounded would come back as
    // another Celsius limit (36 °C shows as 97 °F, which is 36.11 °C).
    const QString mark =
        ApplicationStatus::ReadTempMode() == 1 ? Langage().LANG_0010() : Langage().LANG_0015();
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
        {model.AlarmUpperDataNumber() > 0, AlarmUpperFrame, AlarmUpperOffOption, AlarmUpperOnOption,
         AlarmUpperLabel, AlarmUpperVScroll, working_.upperAlarm, std::round(UpperValue())},
        {model.AlarmLowerEnabled(), AlarmLowerFrame, AlarmLowerOffOption, AlarmLowerOnOption,
         AlarmLowerLabel, AlarmLowerVScroll, working_.lowerAlarm, std::round(LowerValue())},
    };
    for (const auto& r : rows) {
        for (QWidget* w : {static_cast<QWidget*>(r.frame), static_cast<QWidget*>(r.off),
                           static_cast<QWidget*>(r.on), static_cast<QWidget*>(r.label)})
            w->setEnabled(r.present);
        if (!r.present) {
            r.spinner->setEnabled(false);
            continue;
        }
        const bool on = r.status == AlarmSwitch::On;
        (on ? r.on : r.off)->setChecked(true);
        r.spinner->setEnabled(on);
        r.label->setText(on ? NumberFormat::Format(r.value, QStringLiteral("0")) + mark
                            : Langage().Lang_OFF());
    }
    AlarmFrame->setEnabled(rows[0].present || rows[1].present);
}

void RecordStartDialog::AlarmUpperVScroll_Change(int step) {
    const double hi = working_.model.MainValueUpperLimit();
    const double lo = working_.model.MainValueLowerLimit();
    const double g = LeastDistance();
    double upper = std::round(UpperValue()) + step;
    if (upper > hi) upper = hi;
    if (upper < lo + g) upper = lo + g;
    SetUpperValue(upper);
    // The other limit moves only when pushed; left alone it stays as it was.
    if (std::round(LowerValue()) > upper - g) SetLowerValue(upper - g);
    RefreshAlarms();
}

void RecordStartDialog::AlarmLowerVScroll_Change(int step) {
    const double hi = working_.model.MainValueUpperLimit();
    const double lo = working_.model.MainValueLowerLimit();
    const double g = LeastDistance();
    double lower = std::round(LowerValue()) + step;
    if (lower < lo) lower = lo;
    if (lower > hi - g) lower = hi - g;
    SetLowerValue(lower);
    if (std::round(UpperValue()) < lower + g) SetUpperValue(lower + g);
    RefreshAlarms();
}

// ---- reservation -------------------------------------------------------------------

double RecordStartDialog::EarliestReservation(double now) {
    return FromMinutes(WholeMinutes(now) + 1);
}

double RecordStartDialog::LatestReservation(double now) {
    const Parts t = Split(FromMinutes(WholeMinutes(now)));
    const QDate nextMonth = QDate(t.year, t.month, 1).addMonths(1);
    if (t.day <= nextMonth.daysInMonth()) {
        const double same =
            SerialOf({nextMonth.year(), nextMonth.month(), t.day, t.hour, t.minute, 0});
        return FromMinutes(WholeMinutes(same) - 1);
    }
    return SerialOf({nextMonth.year(), nextMonth.month(), nextMonth.daysInMonth(), 23, 59, 0});
}

double RecordStartDialog::DefaultReservation(double now) {
    const Parts e = Split(EarliestReservation(now));
    const long long hour = WholeMinutes(SerialOf({e.year, e.month, e.day, e.hour, 0, 0}));
    return FromMinutes(hour + 10 * (e.minute / 10) + 10);
}

void RecordStartDialog::ApplyReserveCheck() {
    const bool ticked = ReserveCheck->isChecked();
    if (ticked) {
        const double now = Platform::clock().now();
        actionMode_ = kReserve;
        reservationTime_ = DefaultReservation(now);
        latestReservation_ = LatestReservation(now);
    } else {
        actionMode_ = kRecStart;
    }
    ReserveCheckPicture->setEnabled(ticked);
    ReserveDateVScroll->setEnabled(ticked);
    DrawReserveTime();
}

void RecordStartDialog::DrawReserveTime() {
    ReserveCheckPicture->Draw(reservationTime_, selectedPart_, ReserveCheck->isChecked());
}

void RecordStartDialog::SelectPart(int part) {
    selectedPart_ = part;
    DrawReserveTime();
}

void RecordStartDialog::ReserveCheckPicture_MouseDown(int x) {
    if (!ReserveCheck->isChecked()) return;
    SelectPart(ReserveCheckPicture->PartAt(x));
}

void RecordStartDialog::ReserveDateVScroll_Change(int step) {
    if (selectedPart_ == 0) selectedPart_ = 1;
    Parts t = Split(reservationTime_);
    t.second = 0;
    if (selectedPart_ == 1) {
        t.minute = (t.minute + step + 60) % 60;
        reservationTime_ = SerialOf(t);
    } else if (selectedPart_ == 2) {
        t.hour = (t.hour + step + 24) % 24;
        reservationTime_ = SerialOf(t);
    } else {
        const double time = SerialOf({1899, 12, 30, t.hour, t.minute, 0});
        double day = DateTimeSerial::DateSerial(t.year, t.month, t.day + step);
        day = std::clamp(day, DayOf(EarliestReservation(Platform::clock().now())),
                         DayOf(latestReservation_));
        reservationTime_ = SerialOf(Split(day + time));
    }
    DrawReserveTime();
}

// ---- OK and Cancel -----------------------------------------------------------------

void RecordStartDialog::ActionCommand_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    ApplicationStatus::SetPendingStatus(working_);
    static constexpr Job kJobOfMode[] = {Job::RecordStart, Job::Reserve, Job::ClockSet,
                                         Job::NameSet, Job::ModeSet};
    if (actionMode_ == kReserve) {
        const double now = Platform::clock().now();
        const double earliest = EarliestReservation(now);
        const double latest = LatestReservation(now);
        if (reservationTime_ < earliest || reservationTime_ > latest) {
            const Catalogue& l = Langage();
            Platform::messages().show(l.LANG_0119() + QStringLiteral("\r\n") +
                                          DateTimeSerial::Format(earliest, l.LANG_0029()) +
                                          QStringLiteral("\r\n") +
                                          DateTimeSerial::Format(latest, l.LANG_0030()),
                                      MessageButtons::Ok, this);
            ApplyReserveCheck();
            return;
        }
        working_.reservedStart = reservationTime_;
        working_.reservedInterval = working_.interval;
        working_.reservedIntervalUnit = working_.intervalUnit;
        ApplicationStatus::SetPendingStatus(working_);
    }
    // The dialog goes before the job runs: the job's waits let other windows
    // work, and this one has nothing more to offer.
    ClocksetTimer.stop();
    accept();
    if (actionMode_ >= 0 && actionMode_ <= kRecMode) JobRunner::RunJob(kJobOfMode[actionMode_]);
}

// ---- single-setting forms ----------------------------------------------------------

void RecordStartDialog::PrepareSingleSetting(int mode) {
    const Catalogue& l = Langage();
    QGroupBox* chosen = nullptr;
    QString title;
    switch (mode) {
        case kClock:
            chosen = ClockSetFrame;
            title = l.LANG_0091();
            break;
        case kRecoName:
            chosen = RecoNameFrame;
            title = l.LANG_0111();
            break;
        case kRecMode:
            chosen = RecModeFrame;
            title = l.LANG_0078();
            break;
        default:
            return;
    }
    hide();
    for (QGroupBox* frame :
         {ClockSetFrame, RecoNameFrame, RecModeFrame, IntervalFrame, AlarmFrame, ReserveFrame})
        frame->setVisible(frame == chosen);
    setWindowTitle(title);
    const QRect frame = chosen->geometry();
    const int width = Twips::ToPixelsX(kSingleWidth);
    const int top = Twips::ToPixelsY(kSingleTop);
    const int height = frame.height() + ButtonArea->height() + Twips::ToPixelsY(kSingleExtraHeight);
    setFixedSize(width, height);
    chosen->move((width - frame.width()) / 2, top);
    ButtonArea->move((width - ButtonArea->width()) / 2, top + frame.height());
    ActionCommand[0]->setText(l.LANG_0099());
    // One setting, nothing else Enter could mean: it sends it.
    ActionCommand[0]->setDefault(true);
    actionMode_ = mode;
}

int RecordStartDialog::ClockSet() {
    PrepareSingleSetting(kClock);
    return exec();
}

int RecordStartDialog::RecoNameSet() {
    PrepareSingleSetting(kRecoName);
    return exec();
}

int RecordStartDialog::RecModeSet() {
    PrepareSingleSetting(kRecMode);
    return exec();
}
