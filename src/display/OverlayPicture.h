#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class OverlayLayout;
class QPainter;
class TimeAxis;
class ValueAxis;
struct GraphPictureColours;

// The overlay's colours: one per line, apart from each other, from the grid
// and from the cursor's and markers' colours, readable on the screen's black;
// paper gets their inverses, as a channel picture's colours.
namespace OverlayPalette {
QRgb screen(int index);
QRgb paper(int index);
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
