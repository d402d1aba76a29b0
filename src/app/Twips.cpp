/*
 * Converts between twips and pixels using the primary screen's logical DPI, with each axis handled
 * separately. Pixel results are rounded to the nearest integer with lround, and a rectangle
 * converts each of its four values on its own.
 */
#include "app/Twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>

namespace Twips {

double ScreenDpiX() {
    // Without a primary screen, 96 DPI is assumed, so the conversions still return numbers.
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double ScreenDpiY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

int ToPixelsX(double twips) {
    return static_cast<int>(std::lround(twips * ScreenDpiX() / PER_INCH));
}
int ToPixelsY(double twips) {
    return static_cast<int>(std::lround(twips * ScreenDpiY() / PER_INCH));
}
double FromPixelsX(int pixels) {
    return pixels * PER_INCH / ScreenDpiX();
}
double FromPixelsY(int pixels) {
    return pixels * PER_INCH / ScreenDpiY();
}

QRect ToPixelRect(double left, double top, double width, double height) {
    return QRect(ToPixelsX(left), ToPixelsY(top), ToPixelsX(width), ToPixelsY(height));
}

}  // namespace Twips
