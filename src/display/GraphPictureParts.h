#pragma once

#include <QFont>
#include <QLineF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <utility>
#include <vector>

class GraphSeriesCopies;
class QFontMetricsF;
class QImage;
class QPainter;
class TimeAxis;
class ValueAxis;
struct GraphDataLine;
struct GraphPictureColours;

// The pieces every graph picture is drawn from, whether it shows one
// channel of a data set or several sets laid over each other: the geometry
// with the grid, a data line, the margin masks and the axis labels.
// A marker drawn across a channel picture: a line through the plot in the
// marker's colour with its name at the top, in pixels of the picture.
struct GraphMarkerLine {
    QLineF line;
    QString label;
    QRgb colour = 0;
};

namespace GraphPictureParts {

inline constexpr double LABEL_POINTS = 8;
inline constexpr double TITLE_POINTS = 9.5;

int pixel(double coordinate);
// A screen colour as paper shows it: printing inverts the screen's pictures.
QRgb inverted(QRgb colour);
// A picture of `size` to draw on, filled with `background`: `canvas` when it
// has the size and nothing else holds it (the one drawn the time before
// last), else a new one.
QImage blankPicture(QImage canvas, QSize size, QRgb background);
// Draws `text` with its top left corner at (x, top).
void textAt(QPainter& p, const QFontMetricsF& fm, double x, double top, const QString& text);

// The plot area of a picture whose geometry is set, and its grid.
struct Plot {
    bool plotted = false;
    QRect area;
    std::vector<double> valueGridLines;
    std::vector<double> dateGridLines;
};

// Sets the axes' geometry for a picture of `size` measured in `labelFont` and
// draws the grid: exclusive-or on `raster` (the painter's own image), plainly
// on a vector device when that is null.
Plot drawGrid(QPainter& p, QImage* raster, const GraphPictureColours& colours, QSize size,
              const QFont& labelFont, TimeAxis& date, ValueAxis& value);

// The data line of `channel` of `copies` in `colour`, each point drawn at
// axis time = its time + `offset`, solid or in the pen's `dashes`. Returns
// the segments and dots drawn.
std::pair<int, int> drawDataLine(QPainter& p, bool raster, QRgb colour, QSize size,
                                 const GraphSeriesCopies& copies, int channel,
                                 const GraphDataLine& line, const TimeAxis& date,
                                 const ValueAxis& value, double offset = 0,
                                 const QVector<qreal>& dashes = {});

// The markers' lines, each with its name in a tab of its colour at the top,
// in `face` at the label size: the screen's colours, or their inverses on
// paper, as a printout inverts the screen's picture. The screen, the
// exported pictures and the printouts all draw them here.
void drawMarkerLines(QPainter& p, const std::vector<GraphMarkerLine>& lines, const QFont& face,
                     bool paper);

// Everything but the plot area and one pixel round it in the background.
void drawMargins(QPainter& p, const GraphPictureColours& colours, QSize size, const QRect& plot);

// The value labels, centred on their grid lines and ending at the plot;
// returns them.
QStringList drawValueLabels(QPainter& p, const QFont& labelFont, QRgb colour, QSize size,
                            const TimeAxis& date, const ValueAxis& value,
                            const std::vector<double>& gridLines);

// Two lines of text under each vertical grid line, as `texts` gives them
// for its time; returns the first and the second lines.
std::pair<QStringList, QStringList> drawTimeLabels(
    QPainter& p, const QFont& labelFont, QRgb colour, QSize size, const TimeAxis& date,
    const ValueAxis& value, const std::vector<double>& gridLines,
    const std::function<std::pair<QString, QString>(double)>& texts);

}  // namespace GraphPictureParts
