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

    // A rectangle of the desktop, in twips.
    struct Area {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };

    // Reads width, height, top and left in this order. A missing key (or a
    // stored text that is no number) takes its default: 0.9 of the screen's
    // width and height, centred on the screen with the size read before.
    // A placement that does not meet the desktop (the screen unless given)
    // takes the default as a whole, so a damaged setting cannot hide the
    // window.
    static WindowPlacement load(const QString& section, double screenWidth, double screenHeight);
    static WindowPlacement load(const QString& section, double screenWidth, double screenHeight,
                                const Area& desktop);
    // Whether enough of the window lies on the desktop to be seen and taken
    // by the mouse: a quarter inch each way, or all of a smaller window.
    bool meets(const Area& desktop) const;
    void save(const QString& section) const;

    // The decimal text of `value` as a single-precision number: the shortest
    // text that reads back to the same float, without exponent.
    static QString singleText(double value);
};
