/*
 * Draws the progress bar: draw() stores the rate and schedules a repaint. The paint fills the area
 * with the button colour, draws the bar from the left edge in proportion to the rate (capped at
 * 100) and writes the percentage centred over it.
 */
#include "app/RatePictureBox.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"

RatePictureBox::RatePictureBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RatePicture"));
    setAutoFillBackground(false);
}

void RatePictureBox::draw(double rate) {
    rate_ = rate;
    update();
}

QRect RatePictureBox::barRect() const {
    // The negated comparison also catches NaN; for example, rate 37 on a 200 px widget gives a bar
    // 74 px wide.
    if (!(rate_ >= 1)) return QRect();
    const double fraction = std::min(rate_, 100.0) / 100.0;
    const int w = static_cast<int>(std::lround(fraction * width()));
    return QRect(0, 0, w, height());
}

QString RatePictureBox::rateText() const {
    // The number format comes from the catalogue, and a percent sign is appended.
    return NumberFormat::format(rate_, catalogue().LANG_0011()) + u'%';
}

void RatePictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QRect bar = barRect();
    if (!bar.isEmpty()) p.fillRect(bar, barColour());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect(), Qt::AlignCenter, rateText());
}
