/*
 * Draws overlay pictures, in which lines from several data sets share one time axis and one value
 * axis. drawOverlayPicture paints a screen image and paintOverlayPicture paints through any
 * painter in paper colours; both run paintOverlay, which builds each line from its set's copies
 * with the shared picture parts. OverlayPalette turns a line's style number into a colour and a
 * dash pattern, and the legend draws its swatches with the same pen, so a swatch matches its line.
 * The legend functions give a row's text, the height of the rows and their painting.
 */
#include "display/OverlayPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "display/GraphPictureDrawing.h"
#include "display/GraphPictureParts.h"
#include "graph_axis/GraphDataLine.h"
#include "graph_axis/OverlayLayout.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

using namespace GraphPictureParts;

namespace {

// Cyan first, as a data window draws its line; then hues round the circle,
// each next one far from those before it, their lightness chosen so that
// every two stay apart both on black and inverted on white paper, and apart
// from the cursor's grey and the markers' orange and magenta.
constexpr std::array<QRgb, OverlayPalette::HUES> SCREEN_COLOURS = {
    0xFF00FFFF, 0xFFEEE12B, 0xFF11D411, 0xFF7D91E8, 0xFFE05B52, 0xFFB266FF,
    0xFFB6E467, 0xFFE46795, 0xFF5AF2A6, 0xFFF08D42, 0xFF228EC3, 0xFFEC93E6,
};

// The dash of each later round: three lengths, then with one dot more.
constexpr std::array<qreal, 3> DASH_LENGTHS = {6, 10, 14};
constexpr qreal GAP = 3;
constexpr qreal DOT = 2;

// `raster` is null on the painter path. `out` gets lines and labels only when the grid reports a
// plot, while the title is drawn in every case.
void paintOverlay(QPainter& p, QImage* raster, const GraphPictureColours& colours, bool paper,
                  QSize size, const QFont& face, const QString& title, TimeAxis& date,
                  ValueAxis& value, const OverlayLayout& layout, OverlayPictureDrawing& out) {
    QFont labelFont = face;
    labelFont.setPointSizeF(LABEL_POINTS);
    QFont titleFont = face;
    titleFont.setPointSizeF(TITLE_POINTS);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const Plot plot = drawGrid(p, raster, colours, size, labelFont, date, value);
    out.plotted = plot.plotted;
    if (out.plotted) {
        for (const int k : layout.drawnLines()) {
            const OverlayLine& l = layout.lines()[static_cast<std::size_t>(k)];
            const GraphSeriesCopies& copies = layout.set(l.set).copies();
            // The line is built over the shown range moved back by the set's offset: with 100 to
            // 110 shown and an offset of 40, the set's own times 60 to 70 are read. The offset is
            // then passed to drawDataLine so the line lands at the shown times.
            const double offset = layout.offset(l.set);
            // The set's own times for the range shown: its line is built
            // as a data window builds it, then drawn shifted.
            const GraphDataLine line = buildDataLine(copies, l.channel, date.shownStart - offset,
                                                     date.shownEnd - offset, date.daysPerPixel);
            const QRgb colour =
                paper ? OverlayPalette::paper(l.colour) : OverlayPalette::screen(l.colour);
            // One count per drawn line, in drawnLines order, which is the order the header gives
            // for lineSegments.
            out.lineSegments.push_back(drawDataLine(p, raster != nullptr, colour, size, copies,
                                                    l.channel, line, date, value, offset,
                                                    OverlayPalette::dashes(l.colour))
                                           .first);
        }
        // The margins are painted after every line, so anything they paint lies over the lines.
        drawMargins(p, colours, size, plot.area);
        out.valueLabels =
            drawValueLabels(p, labelFont, colours.text, size, date, value, plot.valueGridLines);
        std::tie(out.firstTimeLabels, out.secondTimeLabels) =
            drawTimeLabels(p, labelFont, colours.text, size, date, value, plot.dateGridLines,
                           [&layout](double t) { return layout.timeLabels(t); });
    }
    const QFontMetricsF titleMetrics(titleFont, p.device());
    p.setPen(QColor(colours.text));
    p.setFont(titleFont);
    // The title sits at the top edge, indented by the width of one letter A.
    textAt(p, titleMetrics, titleMetrics.horizontalAdvance(QStringLiteral("A")), 0, title);
}

}  // namespace

namespace OverlayPalette {

QRgb screen(int style) {
    // A negative style counts as 0. Styles wrap every 12, so style 13 gets the same hue as style
    // 1.
    return SCREEN_COLOURS[static_cast<std::size_t>(std::max(style, 0)) % SCREEN_COLOURS.size()];
}

QRgb paper(int style) {
    return inverted(screen(style));
}

// Worked cases: style 5 is in round 0, so the line is solid. Style 13 is round 1, shape 0, giving
// {6, 3}. Style 48 is round 4, shape 3; 3 mod 3 picks length 6 and 3/3 adds one dot, giving {6, 3,
// 2, 3}.
QVector<qreal> dashes(int style) {
    const int round = std::max(style, 0) / HUES;
    if (round == 0) return {};
    const int shape = round - 1;
    QVector<qreal> pattern{DASH_LENGTHS[static_cast<std::size_t>(shape) % DASH_LENGTHS.size()],
                           GAP};
    for (int dot = 0; dot < shape / static_cast<int>(DASH_LENGTHS.size()); ++dot)
        pattern << DOT << GAP;
    return pattern;
}

QPen pen(int style, bool paper) {
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the painter's transform.
    QPen pen(QColor(paper ? OverlayPalette::paper(style) : screen(style)), 0);
    const QVector<qreal> pattern = dashes(style);
    if (!pattern.isEmpty()) pen.setDashPattern(pattern);
    return pen;
}

}  // namespace OverlayPalette

OverlayPictureDrawing drawOverlayPicture(QSize size, const QFont& face, const QString& title,
                                         TimeAxis& date, ValueAxis& value,
                                         const OverlayLayout& layout, QImage canvas) {
    OverlayPictureDrawing out;
    // A zero or negative side returns an empty drawing: a null image with plotted false.
    if (size.width() <= 0 || size.height() <= 0) return out;
    const GraphPictureColours colours = GraphPictureColours::screen();
    out.image = blankPicture(std::move(canvas), size, colours.background);
    QPainter p(&out.image);
    paintOverlay(p, &out.image, colours, false, size, face, title, date, value, layout, out);
    // The painter is ended before the image leaves in `out`, because the local painter would
    // otherwise only finish after the return value was made.
    p.end();
    return out;
}

OverlayPictureDrawing paintOverlayPicture(QPainter& painter, QSize size, const QFont& face,
                                          const QString& title, TimeAxis& date, ValueAxis& value,
                                          const OverlayLayout& layout) {
    OverlayPictureDrawing out;
    if (size.width() <= 0 || size.height() <= 0) return out;
    const GraphPictureColours colours = GraphPictureColours::paper();
    // save and restore leave the caller's painter state as it was.
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(colours.background));
    paintOverlay(painter, nullptr, colours, true, size, face, title, date, value, layout, out);
    painter.restore();
    return out;
}

QString overlayLegendText(const OverlayLayout& layout, int line) {
    const OverlayLine& l = layout.lines()[static_cast<std::size_t>(line)];
    const OverlaySet& set = layout.set(l.set);
    return layout.lineTitle(line) + QStringLiteral("   ") + set.source() + QStringLiteral("   ") +
           set.startText();
}

int overlayLegendHeight(const QFont& face, int rows, const QPaintDevice* device) {
    QFont font = face;
    font.setPointSizeF(LABEL_POINTS);
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // The height is the line height times (rows + 0.5), rounded up: 3 rows of 15 px give 52.5, so
    // 53. Without a device, the font's default metrics are used.
    return static_cast<int>(std::ceil(fm.height() * (rows + 0.5)));
}

void paintOverlayLegend(QPainter& painter, const QRect& area, const QFont& face,
                        const OverlayLayout& layout, bool paper) {
    const GraphPictureColours colours =
        paper ? GraphPictureColours::paper() : GraphPictureColours::screen();
    QFont font = face;
    font.setPointSizeF(LABEL_POINTS);
    const QFontMetricsF fm(font, painter.device());
    painter.save();
    painter.fillRect(area, QColor(colours.background));
    painter.setFont(font);
    // The first row starts a quarter line down. Rows are one line apart, and with the quarter
    // below the last row this fills the half line that overlayLegendHeight adds.
    double y = area.top() + fm.height() / 4;
    // Long enough to show a whole dash pattern.
    const double swatch = fm.horizontalAdvance(QStringLiteral("AAAAA"));
    const double left = area.left() + fm.horizontalAdvance(QStringLiteral("A")) * 4;
    for (const int k : layout.drawnLines()) {
        const OverlayLine& l = layout.lines()[static_cast<std::size_t>(k)];
        const QPen line = OverlayPalette::pen(l.colour, paper);
        painter.setPen(line);
        const int middle = static_cast<int>(std::floor(y + fm.height() / 2));
        // Three one-pixel lines around the row's middle make a band three pixels high, with the
        // line's pen and dash pattern.
        for (int row = middle - 1; row <= middle + 1; ++row)
            painter.drawLine(QPointF(left, row), QPointF(left + swatch, row));
        // Only the colour is taken from the line pen for the text.
        painter.setPen(line.color());
        textAt(painter, fm, left + swatch * 1.2, y, overlayLegendText(layout, k));
        y += fm.height();
    }
    painter.restore();
}
