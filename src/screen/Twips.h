#pragma once

class QRect;
class QWidget;

// Window geometry is kept in twips (1/1440 inch); the screen's logical DPI
// turns it into pixels. All twip conversions go through here.
namespace Twips {

inline constexpr double PER_INCH = 1440.0;

// Logical DPI of the primary screen (96 when there is none).
double screenDpiX();
double screenDpiY();

// Rounded half away from zero; beyond the range of an int, its end.
int toPixelsX(double twips);
int toPixelsY(double twips);
double fromPixelsX(int pixels);
double fromPixelsY(int pixels);

// A rectangle given in twips, in pixels.
QRect toPixelRect(double left, double top, double width, double height);

}  // namespace Twips
