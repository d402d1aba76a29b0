#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ValueAxis;
class TimeAxis;
class GraphSeriesCopies;
class QPainter;
struct ChannelAlarmLines;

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
    // The channel's alarm limits and the points beyond them; none when null.
    const ChannelAlarmLines* alarms = nullptr;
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
    // Pixel rows of the alarm limit lines in view, and how many points beyond
    // a limit were marked.
    std::optional<int> upperAlarmRow;
    std::optional<int> lowerAlarmRow;
    int alarmMarks = 0;
};

namespace GraphPicturePalette {
inline constexpr QRgb BACKGROUND = 0xFF000000;
inline constexpr QRgb TEXT = 0xFFFFFFFF;
inline constexpr QRgb GRID = 0xFF505050;  // exclusive-or with each pixel
inline constexpr QRgb LINE = 0xFF00FFFF;
// Alarm limits and the points beyond them: apart from the line and from the
// red of the cursor dot, and still clear when printing inverts them (dark
// teal and blue on paper).
inline constexpr QRgb ALARM_UPPER = 0xFFFF6060;
inline constexpr QRgb ALARM_LOWER = 0xFFFFD200;
}  // namespace GraphPicturePalette

// The colours a channel picture is drawn in. Printing inverts the screen's
// picture (white on black) to black on white; paper's colours are those
// inverses, so that a vector drawing matches a printout.
struct GraphPictureColours {
    QRgb background;
    QRgb text;
    QRgb grid;
    QRgb line;
    QRgb alarmUpper;
    QRgb alarmLower;

    static GraphPictureColours screen();
    static GraphPictureColours paper();
};

// Draws one channel picture: the axis geometry for the picture (which also
// stands in `date` and `value` afterwards), the grid, the data line with the
// statistics of the displayed points (written to `date` and `value`), the
// margin masks, the value and time labels, the title and the statistics text.
// Font sizes are 8 points for labels and statistics and 9.5 for the title.
GraphPictureDrawing drawGraphPicture(GraphPictureInput input, TimeAxis& date, ValueAxis& value,
                                     const GraphSeriesCopies& copies);

// The same picture in paper's colours through any painter (an SVG generator),
// its top left corner at the painter's origin, measured in the resolution of
// the painter's device. Nothing is laid exclusive-or there: the grid is drawn
// plainly, and the data line as polylines, keeping its two segments at most
// per pixel column. The drawing's image stays null.
GraphPictureDrawing paintGraphPicture(QPainter& painter, const GraphPictureInput& input,
                                      TimeAxis& date, ValueAxis& value,
                                      const GraphSeriesCopies& copies);
