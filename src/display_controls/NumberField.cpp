#include "display_controls/NumberField.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "core/NumberFormat.h"
#include "screen/Twips.h"

namespace {

constexpr double TEXT_HEIGHT = 270;
constexpr double SPIN_SIZE = 255;

}  // namespace

NumberField::NumberField(QWidget* parent)
    : QWidget(parent), text1_(new QLineEdit(this)), vScroll1_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("Control_ValueText"));
    text1_->setObjectName(QStringLiteral("Text1"));
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    // A spin button: the upper arrow moves the bar to −1, the lower one to 1;
    // its rest position is 0.
    vScroll1_->setRange(-1, 1);
    vScroll1_->setSingleStep(1);
    vScroll1_->setPageStep(1);
    vScroll1_->setValue(0);
    vScroll1_->setFocusPolicy(Qt::NoFocus);
    text1_->installEventFilter(this);
    connect(vScroll1_, &QScrollBar::valueChanged, this, &NumberField::onVScroll1Changed);
    resize(Twips::toPixelsX(1335), Twips::toPixelsY(TEXT_HEIGHT));
    setNumber(0);
}

void NumberField::showValue() {
    text1_->setText(NumberFormat::format(value_, QStringLiteral("0.00")));
}

void NumberField::setValue(double v) {
    v = std::clamp(v, VALUE_MIN, VALUE_MAX);
    if (v == value_) return;
    value_ = v;
    showValue();
    if (!setting_) emit changeValue(v);
}

void NumberField::setNumber(double v) {
    setting_ = true;
    setValue(v);
    setting_ = false;
    showValue();
}

void NumberField::takeText() {
    const QString text = text1_->text();
    // A text that still shows the value is not read back: the value keeps the
    // digits its two-decimal text rounds away. Typed over, even with the very
    // same figures, it is what the user wants.
    if (!text1_->isModified() && text == NumberFormat::format(value_, QStringLiteral("0.00")))
        return;
    if (text.trimmed().isEmpty()) {
        setValue(0);
    } else if (const std::optional<double> number = NumberFormat::parseNumber(text)) {
        setValue(*number);
    }
    // Whatever was typed, the field shows the value again.
    showValue();
}

double NumberField::number() {
    takeText();
    return value_;
}

void NumberField::onVScroll1Changed(int position) {
    if (position == 0) return;
    setValue(value_ + (position < 0 ? STEP : -STEP));
    const QSignalBlocker block(vScroll1_);
    vScroll1_->setValue(0);
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_ && event->type() == QEvent::FocusOut) takeText();
    return QWidget::eventFilter(watched, event);
}

void NumberField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int spin = Twips::toPixelsX(SPIN_SIZE);
    text1_->setGeometry(0, 0, std::max(0, width() - spin), Twips::toPixelsY(TEXT_HEIGHT));
    vScroll1_->setGeometry(std::max(0, width() - spin), 0, spin, Twips::toPixelsY(SPIN_SIZE));
}
