#include "logger_ui/PictureBox.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/Twips.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), font_(font()) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::Cls() {
    printed_.clear();
    update();
}

void PictureBox::Print(double x, double y, const QString& text, const QColor& color) {
    printed_.append({text, x, y, color, font_.pointSizeF()});
    update();
}

void PictureBox::setFontSize(double points) {
    font_.setPointSizeF(points);
}

double PictureBox::TextWidth(const QString& text) const {
    return Twips::FromPixelsX(qRound(QFontMetricsF(font_, this).horizontalAdvance(text)));
}

double PictureBox::TextHeight() const {
    return Twips::FromPixelsY(qRound(QFontMetricsF(font_, this).height()));
}

double PictureBox::ScaleWidth() const {
    return Twips::FromPixelsX(width());
}
double PictureBox::ScaleHeight() const {
    return Twips::FromPixelsY(height());
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font_;
    for (const PrintedText& t : printed_) {
        f.setPointSizeF(t.pointSize);
        p.setFont(f);
        p.setPen(t.color);
        const QFontMetrics fm(f, this);
        p.drawText(Twips::ToPixelsX(t.x), Twips::ToPixelsY(t.y) + fm.ascent(), t.text);
    }
}
