#include "screen/Twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>
#include <limits>

namespace Twips {

double screenDpiX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double screenDpiY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

namespace {

// Pixels beyond what an int holds (a size read from a damaged setting) stay
// the largest or smallest int instead of wrapping round to a meaningless one.
int wholePixels(double pixels) {
    if (std::isnan(pixels)) return 0;
    const double r = std::round(pixels);
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace

int toPixelsX(double twips) {
    return wholePixels(twips * screenDpiX() / PER_INCH);
}
int toPixelsY(double twips) {
    return wholePixels(twips * screenDpiY() / PER_INCH);
}
double fromPixelsX(int pixels) {
    return pixels * PER_INCH / screenDpiX();
}
double fromPixelsY(int pixels) {
    return pixels * PER_INCH / screenDpiY();
}

QRect toPixelRect(double left, double top, double width, double height) {
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

}  // namespace Twips
