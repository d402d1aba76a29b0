/*
 * Builds and runs the modal conversion dialog: the constructor lays out fixed-size controls in
 * twips, `fill` copies a ChannelScaling into them, and `onTextChanged` checks the result's name
 * and unit as they are typed. Every way of closing goes through `done`, which rebuilds a
 * ChannelScaling from the controls into `result_`. `setData` ties these together: it fills the
 * dialog, runs it, and after OK compares `result_` with the stored conversion, storing and saving
 * it only when something differs. The measured side's name and unit are read-only labels; only the
 * result side's are editable.
 */
#include "files_ui/ScalingDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "data/DataKind.h"
#include "files/DataFile.h"
#include "files_ui/ScalingRangeField.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "screen/Twips.h"

namespace {

// A right-pointing arrow between the two frames.
QPixmap arrowPicture() {
    // The shaft runs from x 2 to 36 between y 15 and 35, and the head from x 36 to its tip at 64,
    // 25, so the arrow is centred in the 50-pixel height; the label later scales the pixmap to its
    // own geometry.
    QPixmap pm(66, 50);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 15);
    arrow.lineTo(36, 15);
    arrow.lineTo(36, 2);
    arrow.lineTo(64, 25);
    arrow.lineTo(36, 48);
    arrow.lineTo(36, 35);
    arrow.lineTo(2, 35);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.setBrush(QColor(90, 130, 210));
    p.drawPath(arrow);
    return pm;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, double left, double top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The caption takes the size its text needs, so only its position is given in twips.
    label->adjustSize();
    label->move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    return label;
}

QLabel* borderedLabel(QWidget* parent, const char* name, double left, double top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Names and units are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    // All bordered labels share one size of 1275 × 240 twips, so the measured side's name and unit
    // boxes line up.
    label->setGeometry(Twips::toPixelRect(left, top, 1275, 240));
    return label;
}

QLineEdit* textBox(QWidget* parent, const char* name, double left, double top) {
    auto* text = new QLineEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setGeometry(Twips::toPixelRect(left, top, 1335, 270));
    return text;
}

}  // namespace

ScalingDialog::ScalingDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_Scaling"));
    // The size is fixed by `setFixedSize` below, so the title bar offers no maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_ConvertData_T());

    checkEnabled = new QCheckBox(l.LANG_ConvertData_D(), this);
    checkEnabled->setObjectName(QStringLiteral("Check_Enabled"));
    checkEnabled->setGeometry(Twips::toPixelRect(240, 120, 1935, 300));

    frameMeasurements = new QGroupBox(l.LANG_Before(), this);
    frameMeasurements->setObjectName(QStringLiteral("Frame_Measurements"));
    frameMeasurements->setGeometry(Twips::toPixelRect(240, 600, 1815, 3015));
    // These positions are relative to the group box, because it is the parent, not the dialog.
    labelTMN = caption(frameMeasurements, "Label_T_M_N", l.LANG_Name(), 240, 240);
    labelMName = borderedLabel(frameMeasurements, "Label_M_Name", 240, 480);
    labelTMU = caption(frameMeasurements, "Label_T_M_U", l.LANG_Unit(), 240, 840);
    labelMUnit = borderedLabel(frameMeasurements, "Label_M_Unit", 240, 1080);
    measuredRange = new ScalingRangeField(frameMeasurements);
    measuredRange->setObjectName(QStringLiteral("Control_Measurements"));
    measuredRange->setGeometry(Twips::toPixelRect(120, 1440, 1575, 1455));

    scalingFrame = new QGroupBox(l.LANG_After(), this);
    scalingFrame->setObjectName(QStringLiteral("Frame_Scaling"));
    scalingFrame->setGeometry(Twips::toPixelRect(2760, 600, 1815, 3015));
    labelTSN = caption(scalingFrame, "Label_T_S_N", l.LANG_Name(), 240, 240);
    textSName = textBox(scalingFrame, "Text_S_Name", 240, 480);
    labelTSU = caption(scalingFrame, "Label_T_S_U", l.LANG_Unit(), 240, 840);
    textSUnit = textBox(scalingFrame, "Text_S_Unit", 240, 1080);
    scaledRange = new ScalingRangeField(scalingFrame);
    scaledRange->setObjectName(QStringLiteral("Control_Scaling"));
    scaledRange->setGeometry(Twips::toPixelRect(120, 1440, 1455, 1455));

    imageArrow = new QLabel(this);
    imageArrow->setObjectName(QStringLiteral("Image_Arrow"));
    imageArrow->setPixmap(arrowPicture());
    imageArrow->setScaledContents(true);
    imageArrow->setGeometry(Twips::toPixelRect(2160, 1800, 495, 375));

    commandOk = new QPushButton(l.LANG_OK(), this);
    commandOk->setObjectName(QStringLiteral("Command_OK"));
    commandOk->setGeometry(Twips::toPixelRect(2640, 3960, 855, 375));
    commandOk->setDefault(true);
    commandCancel = new QPushButton(l.LANG_Cancel(), this);
    commandCancel->setObjectName(QStringLiteral("Command_Cancel"));
    commandCancel->setGeometry(Twips::toPixelRect(3720, 3960, 855, 375));
    setFixedSize(Twips::toPixelsX(4860), Twips::toPixelsY(4455));

    connect(checkEnabled, &QCheckBox::clicked, this, &ScalingDialog::onCheckEnabledClicked);
    // Each box passes its own accepted string by reference, so a refused edit restores that box's
    // last accepted text and never the other's.
    connect(textSName, &QLineEdit::textChanged, this,
            [this] { onTextChanged(textSName, acceptedName_); });
    connect(textSUnit, &QLineEdit::textChanged, this,
            [this] { onTextChanged(textSUnit, acceptedUnit_); });
    connect(commandOk, &QPushButton::clicked, this, [this] {
        // `setData` reads `pressed_` after `exec` returns; closing by the title bar's button skips
        // both lambdas and leaves the 0 that `setData` set.
        pressed_ = 1;
        accept();
    });
    connect(commandCancel, &QPushButton::clicked, this, [this] {
        pressed_ = 0;
        reject();
    });
}

void ScalingDialog::fill(const ChannelScaling& scaling) {
    measuredRange->setValue(scaling.measurements);
    labelMUnit->setText(scaling.measurements.unit);
    labelMName->setText(scaling.measurements.name);
    scaledRange->setValue(scaling.scaled);
    // What is stored is shown as it is; only typing is checked.
    loading_ = true;
    textSUnit->setText(scaling.scaled.unit);
    textSName->setText(scaling.scaled.name);
    loading_ = false;
    acceptedUnit_ = textSUnit->text();
    acceptedName_ = textSName->text();
    checkEnabled->setChecked(scaling.enabled);
    // `setChecked` does not emit `clicked`, so the controls' enabled state is applied here by
    // hand.
    onCheckEnabledClicked();
}

void ScalingDialog::onTextChanged(QLineEdit* box, QString& accepted) {
    if (loading_) return;
    const QString unwritable = DataFile::unwritableCharacters(box->text());
    if (unwritable.isEmpty()) {
        accepted = box->text();
        return;
    }
    // Setting the text emits `textChanged` again; `loading_` keeps that second call from checking
    // and reporting it once more.
    loading_ = true;
    box->setText(accepted);
    loading_ = false;
    // The message is the catalogue text, a blank line, then the refused characters.
    Platform::messages().show(catalogue().LANG_0136() + QStringLiteral("\r\n\r\n") + unwritable,
                              MessageButtons::Ok, this);
}

void ScalingDialog::onCheckEnabledClicked() {
    const bool enabled = checkEnabled->isChecked();
    // The captions are not listed because they are children of the frames, and disabling a frame
    // disables its children too.
    for (QWidget* w : std::initializer_list<QWidget*>{imageArrow, frameMeasurements, scalingFrame,
                                                      labelMName, labelMUnit, measuredRange,
                                                      textSName, textSUnit, scaledRange})
        w->setEnabled(enabled);
}

void ScalingDialog::done(int r) {
    // `value()` leaves name and unit empty, so they are filled from the labels and boxes.
    ScalingRange measurements = measuredRange->value();
    measurements.name = labelMName->text();
    measurements.unit = labelMUnit->text();
    ScalingRange scaling = scaledRange->value();
    scaling.name = textSName->text();
    scaling.unit = textSUnit->text();
    // The result is built on every close, Cancel included; `setData` ignores it unless `pressed_`
    // is 1.
    result_.setData(measurements, scaling, checkEnabled->isChecked());
    QDialog::done(r);
}

bool ScalingDialog::isChanged(const ChannelScaling& old, const ChannelScaling& now) {
    auto sideChanged = [](const ScalingRange& a, const ScalingRange& b) {
        // Range ends are compared as exact doubles, so any difference, however small, counts as a
        // change.
        return a.name != b.name || a.unit != b.unit || a.top != b.top || a.bottom != b.bottom;
    };
    return old.enabled != now.enabled || sideChanged(old.measurements, now.measurements) ||
           sideChanged(old.scaled, now.scaled);
}

bool ScalingDialog::setData(DataKind& kind) {
    if (!kind.scalingValue) return false;
    // `old` is kept for the comparison after `exec`, while the dialog is filled from a deep copy
    // of it.
    const ChannelScaling old = *kind.scalingValue;
    const ChannelScaling working = old.deepCopy();
    pressed_ = 0;
    fill(working);
    exec();
    // `exec` returns only after `done` has set `result_`. A cancel, or an OK with nothing changed,
    // leaves `kind` untouched.
    if (pressed_ != 1 || !isChanged(old, result_)) return false;
    kind.scalingValue = result_;
    // The conversion applies now either way; the user learns that it will be
    // gone at the next start.
    if (!kind.scalingValueSave())
        Platform::messages().show(catalogue().LANG_0129(), MessageButtons::Ok, parentWidget());
    return true;
}
