#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class ValueAxis;
class TimeAxis;
class GraphSeriesCopies;

// What one channel picture shows besides its axes and points.
struct GraphPictureInput {
    // The picture's size in pixels and its font face.
    QSize size;
    QFont face;
    // Channel number (from 1) in the copies, its title and its number format
    // ("0.00", …).
    int channel = 0;
    QString title;
    QString digitFormat;
    // A picture to draw on, used when it has the size and nothing else holds
    // it (the one drawn the time before last): saves making a new one.
    QImage canvas;
};

// A finished channel picture and what was put on it.
struct GraphPictureDrawing {
    QImage image;
    // The picture had room for a plot area and the ranges were sound.
    bool plotted = false;
    std::vector<double> valueGridLines;
    std::vector<double> dateGridLines;
    QStringList valueLabels;
    QStringList dateLabels;
    QStringList timeLabels;
    QString title;
    // Empty when no point lies in the displayed time range.
    QString statistics;
    // Segments and dots of the data line.
    int lineSegments = 0;
    int dots = 0;
};

namespace GraphPicturePalette {
inline constexpr QRgb BACKGROUND = 0xFF000000;
inline constexpr QRgb TEXT = 0xFFFFFFFF;
inline constexpr QRgb GRID = 0xFF505050;  // exclusive-or with each pixel
inline constexpr QRgb LINE = 0xFF00FFFF;
}  // namespace GraphPicturePalette

// Draws one channel picture: the axis geometry for the picture (which also
// stands in `date` and `value` afterwards), the grid, the data line with the
// statistics of the displayed points (written to `date` and `value`), the
// margin masks, the value and time labels, the title and the statistics text.
// Font sizes are 8 points for labels and statistics and 9.5 for the title.
GraphPictureDrawing drawGraphPicture(GraphPictureInput input, TimeAxis& date, ValueAxis& value,
                                     const GraphSeriesCopies& copies);
