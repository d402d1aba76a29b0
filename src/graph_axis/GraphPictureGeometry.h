#pragma once

#include <QFont>
#include <QSizeF>
#include <QTransform>
#include <optional>

class ValueAxis;
class TimeAxis;
class QPaintDevice;

// What the axis geometry needs to know of one channel picture, in pixels. The
// drawing measures it with the picture's fonts (measureGraphPicture); tests
// give the numbers directly.
struct GraphPictureMetrics {
    double width = 0;
    double height = 0;
    // The text "A" in the picture's present font.
    double charWidth = 0;
    double charHeight = 0;
    // An empty date label ("  0000/00/00  ") in the picture's present font.
    double dateLabelWidth = 0;
    // The value label digits ("0123456789") in the label font.
    double digitsHeight = 0;
};

// Measures a picture of `size` pixels: its present font and the font of its
// value labels, on `device` when given (else on the screen).
GraphPictureMetrics measureGraphPicture(QSizeF size, const QFont& presentFont,
                                        const QFont& labelFont,
                                        const QPaintDevice* device = nullptr);

// The geometry of one channel picture, in the order the drawing needs it: the
// time origin in the middle of the displayed range, the time axis' picture
// edges and grid step, then the channel's. All channel pictures have the same
// width, so the time axis comes out the same for each. Returns false at the
// first step that fails (no room for a plot area, an empty or reversed
// range); the picture then has no geometry to draw with.
bool setPictureGeometry(TimeAxis& date, ValueAxis& value, const GraphPictureMetrics& picture);

// Picture coordinates (x = time − origin, y = value) to pixels of
// a picture of `size`: the left edge is pictureStart, the top edge
// pictureTop. Nothing while either axis has no picture geometry.
std::optional<QTransform> pictureTransform(const TimeAxis& date, const ValueAxis& value,
                                           QSizeF size);
