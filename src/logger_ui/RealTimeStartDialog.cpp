#include "logger_ui/RealTimeStartDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "catalogue/Catalogue.h"
#include "core/Twips.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "windows/WindowHelpers.h"

namespace {

// Layout in twips: the interval frame, the note below it, the two buttons.
constexpr int kMargin = 120;
constexpr int kFrameWidth = 4320;
constexpr int kFrameHeight = 900;
constexpr int kNoteTop = kMargin + kFrameHeight + 120;
constexpr int kNoteHeight = 480;
constexpr int kButtonTop = kNoteTop + kNoteHeight + 120;
constexpr int kButtonWidth = 1680;
constexpr int kButtonHeight = 480;
constexpr int kFormWidth = kMargin + kFrameWidth + kMargin;
constexpr int kFormHeight = kButtonTop + kButtonHeight + kMargin;

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips::ToPixelRect(left, top, width, height));
}

}  // namespace

RealTimeStartDialog::RealTimeStartDialog(RealTimeMeasurement& realTime, QWidget* parent)
    : QDialog(parent), realTime_(realTime) {
    setObjectName(QStringLiteral("RealStartForm"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    IntervalFrame = new QGroupBox(this);
    IntervalFrame->setObjectName(QStringLiteral("IntervalFrame"));
    IntervalUnitSecOption = new QRadioButton(IntervalFrame);
    IntervalUnitSecOption->setObjectName(QStringLiteral("IntervalUnitSecOption"));
    IntervalUnitMinOption = new QRadioButton(IntervalFrame);
    IntervalUnitMinOption->setObjectName(QStringLiteral("IntervalUnitMinOption"));
    IntervalCombo = new QComboBox(IntervalFrame);
    IntervalCombo->setObjectName(QStringLiteral("IntervalCombo"));
    MessLabel = new QLabel(this);
    MessLabel->setObjectName(QStringLiteral("MessLabel"));
    MessLabel->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        ActionCommand[i] = new QPushButton(this);
        ActionCommand[i]->setObjectName(QStringLiteral("ActionCommand%1").arg(i));
        ActionCommand[i]->setAutoDefault(false);
        connect(ActionCommand[i], &QPushButton::clicked, this,
                [this, i] { ActionCommand_Click(i); });
    }
    ActionCommand[0]->setDefault(true);

    Place(IntervalFrame, kMargin, kMargin, kFrameWidth, kFrameHeight);
    Place(IntervalUnitSecOption, 240, 360, 900, 330);
    Place(IntervalUnitMinOption, 1200, 360, 900, 330);
    Place(IntervalCombo, 2400, 330, 1680, 360);
    Place(MessLabel, kMargin, kNoteTop, kFrameWidth, kNoteHeight);
    Place(ActionCommand[0], kMargin, kButtonTop, kButtonWidth, kButtonHeight);
    Place(ActionCommand[1], kMargin + kFrameWidth - kButtonWidth, kButtonTop, kButtonWidth,
          kButtonHeight);
    setFixedSize(Twips::ToPixelsX(kFormWidth), Twips::ToPixelsY(kFormHeight));

    connect(IntervalUnitSecOption, &QRadioButton::clicked, this,
            [this] { IntervalUnitOption_Click(IntervalUnit::Seconds); });
    connect(IntervalUnitMinOption, &QRadioButton::clicked, this,
            [this] { IntervalUnitOption_Click(IntervalUnit::Minutes); });

    initContents();
}

RealTimeStartDialog::~RealTimeStartDialog() = default;

void RealTimeStartDialog::initContents() {
    setWindowIcon(QApplication::windowIcon());
    WindowHelpers::CentreInMainWindow(this);
    const Catalogue& l = Langage();
    setWindowTitle(l.LANG_0064());
    IntervalFrame->setTitle(l.LANG_0084());
    IntervalUnitSecOption->setText(l.Lang_SECOND());
    IntervalUnitMinOption->setText(l.Lang_MINUTE());
    MessLabel->setText(l.LANG_0125());
    ActionCommand[0]->setText(l.LANG_0103());
    ActionCommand[1]->setText(l.LANG_Cancel());
    unit_ = IntervalUnit::Seconds;
    value_ = 10;
    RefreshInterval();
}

void RealTimeStartDialog::RefreshInterval() {
    (unit_ == IntervalUnit::Minutes ? IntervalUnitMinOption : IntervalUnitSecOption)
        ->setChecked(true);
    WindowHelpers::FillIntervalList(IntervalCombo, unit_);
    const QString word =
        unit_ == IntervalUnit::Minutes ? Langage().Lang_MINUTE() : Langage().Lang_SECOND();
    int index = IntervalCombo->findText(QString::number(value_) + word);
    if (index < 0) {
        value_ = 10;
        index = IntervalCombo->findText(QStringLiteral("10") + word);
    }
    // A model whose shortest interval is above 10 seconds has no such entry.
    if (index < 0 && IntervalCombo->count() > 0) index = 0;
    IntervalCombo->setCurrentIndex(index);
}

void RealTimeStartDialog::IntervalUnitOption_Click(IntervalUnit unit) {
    unit_ = unit;
    RefreshInterval();
}

void RealTimeStartDialog::ActionCommand_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    const QString text = IntervalCombo->currentText();
    accept();
    realTime_.RealStart(text);
}
