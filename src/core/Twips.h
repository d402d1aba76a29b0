#pragma once

class QRect;
class QWidget;

// Window geometry is kept in twips (1/1440 inch); the screen's logical DPI
// turns it into pixels. All twip conversions go through here.
namespace Twips {

inline constexpr double PER_INCH = 1440.0;

// Logical DPI of the primary screen (96 when there is none).
double ScreenDpiX();
double ScreenDpiY();

// Rounded half away from zero; beyond the range of an int, its end.
int ToPixelsX(double twips);
int ToPixelsY(double twips);
double FromPixelsX(int pixels);
double FromPixelsY(int pixels);

// A rectangle given in twips, in pixels.
QRect ToPixelRect(double left, double top, double width, double height);

}  // namespace Twips
