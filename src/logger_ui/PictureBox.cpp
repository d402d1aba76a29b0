/*
 * Keeps a list of printed texts and redraws the whole list on every paint, so a text stays until
 * `cls` clears it. Sizes and positions are taken in twips and turned into pixels only when
 * measuring or drawing.
 */
#include "logger_ui/PictureBox.h"

#include <QFontMetricsF>
#include <QPainter>

#include "screen/Twips.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), font_(font()) {
    // Not marked opaque: the widget does not paint every pixel, so whatever lies behind it shows
    // through where no text is printed.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::cls() {
    printed_.clear();
    update();
}

void PictureBox::print(double x, double y, const QString& text, const QColor& color) {
    // The font size current now is stored with the text, so a later `setFontSize` leaves texts
    // already printed as they were.
    printed_.append({text, x, y, color, font_.pointSizeF()});
    update();
}

void PictureBox::setFontSize(double points) {
    // Schedules no repaint; it only affects later prints and measurements.
    font_.setPointSizeF(points);
}

double PictureBox::textWidth(const QString& text) const {
    // The pixel advance is rounded to a whole pixel before it becomes twips.
    return Twips::fromPixelsX(qRound(QFontMetricsF(font_, this).horizontalAdvance(text)));
}

double PictureBox::textHeight() const {
    return Twips::fromPixelsY(qRound(QFontMetricsF(font_, this).height()));
}

double PictureBox::scaleWidth() const {
    return Twips::fromPixelsX(width());
}
double PictureBox::scaleHeight() const {
    return Twips::fromPixelsY(height());
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font_;
    for (const PrintedText& t : printed_) {
        f.setPointSizeF(t.pointSize);
        p.setFont(f);
        p.setPen(t.color);
        const QFontMetrics fm(f, this);
        // `drawText` takes the baseline, so adding the ascent puts the top of the line at the
        // stored y.
        p.drawText(Twips::toPixelsX(t.x), Twips::toPixelsY(t.y) + fm.ascent(), t.text);
    }
}
