/*
 * Builds the real-time start dialog in code and hands the chosen interval to the real-time
 * controller. The constructor creates and places the widgets in twips, wires the unit options and
 * both buttons, then `initContents` sets the catalogue texts and chooses seconds at 10.
 * `refreshInterval` refills the interval list for the unit held in `unit_` and selects the entry
 * for `value_`, falling back to 10 and then to the first entry. The start button passes the text
 * of the current entry to `RealTimeMeasurement::realStart`, which parses it.
 */
#include "logger_ui/RealTimeStartDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "catalogue/Catalogue.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "screen/Twips.h"
#include "windows/WindowHelpers.h"

namespace {

// Layout in twips: the interval frame, the note below it, the two buttons.
constexpr int kMargin = 120;
constexpr int kFrameWidth = 4320;
constexpr int kFrameHeight = 900;
// The note starts 120 twips below the frame: 120 + 900 + 120 = 1140, and the buttons at 1140 + 480
// + 120 = 1740.
constexpr int kNoteTop = kMargin + kFrameHeight + 120;
constexpr int kNoteHeight = 480;
constexpr int kButtonTop = kNoteTop + kNoteHeight + 120;
constexpr int kButtonWidth = 1680;
constexpr int kButtonHeight = 480;
// Width 120 + 4320 + 120 = 4560 twips; height 1740 + 480 + 120 = 2340 twips.
constexpr int kFormWidth = kMargin + kFrameWidth + kMargin;
constexpr int kFormHeight = kButtonTop + kButtonHeight + kMargin;

void place(QWidget* w, int left, int top, int width, int height) {
    // Coordinates are in twips relative to the widget's parent, turned into a pixel rectangle.
    w->setGeometry(Twips::toPixelRect(left, top, width, height));
}

}  // namespace

RealTimeStartDialog::RealTimeStartDialog(RealTimeMeasurement& realTime, QWidget* parent)
    : QDialog(parent), realTime_(realTime) {
    setObjectName(QStringLiteral("RealStartForm"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    intervalFrame = new QGroupBox(this);
    intervalFrame->setObjectName(QStringLiteral("IntervalFrame"));
    intervalUnitSecOption = new QRadioButton(intervalFrame);
    intervalUnitSecOption->setObjectName(QStringLiteral("IntervalUnitSecOption"));
    intervalUnitMinOption = new QRadioButton(intervalFrame);
    intervalUnitMinOption->setObjectName(QStringLiteral("IntervalUnitMinOption"));
    intervalCombo = new QComboBox(intervalFrame);
    intervalCombo->setObjectName(QStringLiteral("IntervalCombo"));
    messLabel = new QLabel(this);
    messLabel->setObjectName(QStringLiteral("MessLabel"));
    messLabel->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        actionCommand[i] = new QPushButton(this);
        actionCommand[i]->setObjectName(QStringLiteral("ActionCommand%1").arg(i));
        // With no auto-default, focus on a button does not change which button Enter presses.
        actionCommand[i]->setAutoDefault(false);
        connect(actionCommand[i], &QPushButton::clicked, this,
                [this, i] { onActionCommandClicked(i); });
    }
    // Enter anywhere in the dialog presses start.
    actionCommand[0]->setDefault(true);

    place(intervalFrame, kMargin, kMargin, kFrameWidth, kFrameHeight);
    // The options and the list are placed relative to the interval frame, not the dialog.
    place(intervalUnitSecOption, 240, 360, 900, 330);
    place(intervalUnitMinOption, 1200, 360, 900, 330);
    place(intervalCombo, 2400, 330, 1680, 360);
    place(messLabel, kMargin, kNoteTop, kFrameWidth, kNoteHeight);
    place(actionCommand[0], kMargin, kButtonTop, kButtonWidth, kButtonHeight);
    // The cancel button's right edge lines up with the frame's: 120 + 4320 − 1680 = 2760 twips.
    place(actionCommand[1], kMargin + kFrameWidth - kButtonWidth, kButtonTop, kButtonWidth,
          kButtonHeight);
    // The size is fixed, so the twips layout above is never stretched.
    setFixedSize(Twips::toPixelsX(kFormWidth), Twips::toPixelsY(kFormHeight));

    connect(intervalUnitSecOption, &QRadioButton::clicked, this,
            [this] { onIntervalUnitOptionClicked(IntervalUnit::Seconds); });
    connect(intervalUnitMinOption, &QRadioButton::clicked, this,
            [this] { onIntervalUnitOptionClicked(IntervalUnit::Minutes); });

    initContents();
}

RealTimeStartDialog::~RealTimeStartDialog() = default;

void RealTimeStartDialog::initContents() {
    setWindowIcon(QApplication::windowIcon());
    WindowHelpers::centreInMainWindow(this);
    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_0064());
    intervalFrame->setTitle(l.LANG_0084());
    intervalUnitSecOption->setText(l.Lang_SECOND());
    intervalUnitMinOption->setText(l.Lang_MINUTE());
    messLabel->setText(l.LANG_0125());
    actionCommand[0]->setText(l.LANG_0103());
    actionCommand[1]->setText(l.LANG_Cancel());
    // Every call starts again from 10 seconds, whatever was chosen before.
    unit_ = IntervalUnit::Seconds;
    value_ = 10;
    refreshInterval();
}

void RealTimeStartDialog::refreshInterval() {
    (unit_ == IntervalUnit::Minutes ? intervalUnitMinOption : intervalUnitSecOption)
        ->setChecked(true);
    // The list holds the entries allowed for the unit and the connected model.
    WindowHelpers::fillIntervalList(intervalCombo, unit_);
    const QString word =
        unit_ == IntervalUnit::Minutes ? catalogue().Lang_MINUTE() : catalogue().Lang_SECOND();
    // Entries read as the number followed by the unit word, so 10 seconds is looked up as "10"
    // plus the seconds word.
    int index = intervalCombo->findText(QString::number(value_) + word);
    if (index < 0) {
        value_ = 10;
        index = intervalCombo->findText(QStringLiteral("10") + word);
    }
    // A model whose shortest interval is above 10 seconds has no such entry.
    if (index < 0 && intervalCombo->count() > 0) index = 0;
    // With an empty list the index stays −1 and no entry is selected.
    intervalCombo->setCurrentIndex(index);
}

void RealTimeStartDialog::onIntervalUnitOptionClicked(IntervalUnit unit) {
    unit_ = unit;
    refreshInterval();
}

void RealTimeStartDialog::onActionCommandClicked(int index) {
    if (index != 0) {
        reject();
        return;
    }
    // The entry is read before the dialog closes; the measurement then starts with the dialog
    // already gone.
    const QString text = intervalCombo->currentText();
    accept();
    realTime_.realStart(text);
}
