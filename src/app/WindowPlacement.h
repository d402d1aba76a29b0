#pragma once

#include <QString>

// A window's stored size and place in twips, kept in the settings store under
// the application name, a section of the window's own and the keys "SizeW",
// "SizeH", "PosiT", "PosiL", each the decimal text of a single-precision number.
class WindowPlacement {
public:
    double width = 0;
    double height = 0;
    double top = 0;
    double left = 0;

    // Reads width, height, top and left in this order. A missing key (or a
    // stored text that is no number) takes its default: 0.9 of the screen's
    // width and height, centred on the screen with the size read before.
    static WindowPlacement Load(const QString& section, double screenWidth, double screenHeight);
    void Save(const QString& section) const;

    // The decimal text of `value` as a single-precision number: the shortest
    // text that reads back to the same float, without exponent.
    static QString SingleText(double value);
};
