#include "core/Twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>
#include <limits>

namespace Twips {

double ScreenDpiX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double ScreenDpiY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

namespace {

// Pixels beyond what an int holds (a size read from a damaged setting) stay
// the largest or smallest int instead of wrapping round to a meaningless one.
int WholePixels(double pixels) {
    if (std::isnan(pixels)) return 0;
    const double r = std::round(pixels);
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace

int ToPixelsX(double twips) {
    return WholePixels(twips * ScreenDpiX() / PER_INCH);
}
int ToPixelsY(double twips) {
    return WholePixels(twips * ScreenDpiY() / PER_INCH);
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
