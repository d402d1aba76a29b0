/*
 * Keeps a percentage clamped to 0 … 100: draw stores it and asks for a repaint, and paintEvent
 * draws the background, a bar over that share of the width, the centred label and a frame.
 */
#include "print/PrintProgressBox.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"

PrintProgressBox::PrintProgressBox(QWidget* parent) : QWidget(parent) {}

void PrintProgressBox::draw(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    update();
}

QString PrintProgressBox::text() const {
    return catalogue().LANG_0073() + QStringLiteral("  ") + QString::number(percent_) + u'%';
}

void PrintProgressBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // For example, 37% of a 200-pixel-wide box fills lround(74.0) = 74 pixels, and 0% fills none.
    const int barWidth = static_cast<int>(std::lround(width() * percent_ / 100.0));
    if (barWidth > 0) p.fillRect(QRect(0, 0, barWidth, height()), barColour());
    p.setPen(palette().color(QPalette::Text));
    p.drawText(rect(), Qt::AlignCenter, text());
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
