#pragma once

#include <QFont>
#include <QImage>
#include <QPen>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

class OverlayLayout;
class QPainter;
class TimeAxis;
class ValueAxis;
struct GraphPictureColours;

// The overlay's line styles: a hue per line, apart from each other, from
// the grid and from the cursor's and markers' colours, readable on the
// screen's black; paper gets their inverses, as a channel picture's colours,
// which keeps them apart there too. Past the hues the styles go round them
// again, each round with a dash pattern of its own, so that any number of
// styles differ.
namespace OverlayPalette {
inline constexpr int HUES = 12;
QRgb screen(int style);
QRgb paper(int style);
// Dashes and gaps in pixels; empty for a solid line (the first round).
QVector<qreal> dashes(int style);
// A line of one pixel in the style, as the pictures draw it.
QPen pen(int style, bool paper);
}  // namespace OverlayPalette

// A finished overlay picture and what was put on it.
struct OverlayPictureDrawing {
    QImage image;
    bool plotted = false;
    QStringList valueLabels;
    // The two lines of text under each vertical grid line.
    QStringList firstTimeLabels;
    QStringList secondTimeLabels;
    // Segments drawn per drawn line, in the order of the drawn lines.
    std::vector<int> lineSegments;
};

// Draws the lines the layout draws on one picture of `size` pixels in font
// `face`, titled `title`: the axes' geometry for the picture (which stands in
// `date` and `value` afterwards), the grid, every drawn line in its colour, the
// margins and the labels (dates and times by clock, elapsed time by start).
OverlayPictureDrawing drawOverlayPicture(QSize size, const QFont& face, const QString& title,
                                         TimeAxis& date, ValueAxis& value,
                                         const OverlayLayout& layout, QImage canvas = QImage());

// The same picture in paper's colours through any painter (an SVG
// generator), its top left corner at the painter's origin.
OverlayPictureDrawing paintOverlayPicture(QPainter& painter, QSize size, const QFont& face,
                                          const QString& title, TimeAxis& date, ValueAxis& value,
                                          const OverlayLayout& layout);

// The legend of the drawn lines below a picture: one row a line with its
// colour, the channel, the data set's source and start. `paper` draws
// paper's colours. Returns the height of `rows` rows in `face`.
int overlayLegendHeight(const QFont& face, int rows, const QPaintDevice* device = nullptr);
void paintOverlayLegend(QPainter& painter, const QRect& area, const QFont& face,
                        const OverlayLayout& layout, bool paper);
// The legend's text of line `line`: "title  source  start".
QString overlayLegendText(const OverlayLayout& layout, int line);
