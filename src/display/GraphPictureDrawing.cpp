/*
 * Draws one channel picture, either onto a raster image in the screen's colours (drawGraphPicture)
 * or through any painter in paper's colours (paintGraphPicture); both go through paintPicture.
 * paintPicture clears the shown-point statistics in the axes, lets the grid set the axis geometry,
 * builds and draws the data line, lays the alarms over it, writes the line's statistics back into
 * `date` and `value`, masks the margins and adds the labels, title and statistics text. The axes
 * thus keep the geometry and statistics of the last drawing, and the returned GraphPictureDrawing
 * records what was put on the picture.
 */
#include "display/GraphPictureDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"
#include "display/GraphPictureParts.h"
#include "graph_axis/GraphAlarmLines.h"
#include "graph_axis/GraphDataLine.h"
#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

using namespace GraphPictureParts;

namespace {

// The alarm limits in view as dashed lines across the plot area, and the
// points the data set flags beyond them as small squares, one a pixel column
// at most, in the limit's colour.
void drawAlarms(QPainter& p, const GraphPictureColours& colours, const GraphPictureInput& in,
                const GraphSeriesCopies& copies, const GraphDataLine& line, const TimeAxis& date,
                const ValueAxis& value, const QRect& plot, GraphPictureDrawing& out) {
    const double w = in.size.width();
    const double h = in.size.height();
    if (!in.alarms || !in.alarms->any()) return;
    const IndexedValues& v = copies.values(in.channel);
    // One pass per limit, the upper first; a limit that is not set skips both its line and its
    // marks.
    for (const bool upper : {true, false}) {
        const std::optional<double>& limit = upper ? in.alarms->upper : in.alarms->lower;
        if (!limit) continue;
        const QColor colour(upper ? colours.alarmUpper : colours.alarmLower);
        const double row = value.valueToRow(*limit, h);
        // The dashed line, and the row recorded for it, come only when the rounded row falls
        // inside the plot area; a limit off the scale leaves the row empty.
        if (std::isfinite(row) && pixel(row) >= plot.top() && pixel(row) <= plot.bottom()) {
            QPen dashed(colour, 0, Qt::CustomDashLine);
            dashed.setDashPattern({6, 4});
            p.setPen(dashed);
            p.drawLine(plot.left(), pixel(row), plot.right(), pixel(row));
            (upper ? out.upperAlarmRow : out.lowerAlarmRow) = pixel(row);
        }
        // An endPoint of 0 means no point lies in the displayed range, so there is nothing to
        // mark.
        if (line.endPoint == 0) continue;
        const std::vector<int>& points = upper ? in.alarms->upperPoints : in.alarms->lowerPoints;
        QVector<QRect> marks;
        // Starting one column left of the plot area lets the first mark never count as a repeat.
        int lastColumn = plot.left() - 1;
        // lower_bound needs the flagged points in ascending order; the walk starts at the first at
        // or after the line's start and stops past its end.
        for (auto it = std::lower_bound(points.begin(), points.end(), line.startPoint);
             it != points.end() && *it <= line.endPoint && *it <= copies.size(); ++it) {
            const QPoint at(pixel(date.timeToColumn(copies.time(*it), w)),
                            pixel(value.valueToRow(v[*it], h)));
            // One mark per pixel column: flagged points in columns 10, 10 and 11 give marks at 10
            // and 11, each a 3 by 3 square centred on the point.
            if (at.x() == lastColumn || !plot.contains(at)) continue;
            lastColumn = at.x();
            marks.append(QRect(at.x() - 1, at.y() - 1, 3, 3));
        }
        // In one call: a vector device writes them as one group.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRects(marks);
        p.setBrush(Qt::NoBrush);
        out.alarmMarks += static_cast<int>(marks.size());
    }
}

void resetStatistics(TimeAxis& date, ValueAxis& value, int points) {
    // A first point past the last and a last point of 0 stand for no shown point, which is what an
    // unplotted picture keeps.
    date.firstShownPoint = points + 1;
    date.lastShownPoint = 0;
    value.lowestShownPoint = 0;
    value.highestShownPoint = 0;
    value.shownMean = 0;
}

}  // namespace

namespace {

// Draws the picture of `in` with `p`, on `raster` (the painter's own image) or
// on a vector device when that is null.
void paintPicture(QPainter& p, QImage* raster, const GraphPictureColours& colours,
                  const GraphPictureInput& in, TimeAxis& date, ValueAxis& value,
                  const GraphSeriesCopies& copies, GraphPictureDrawing& out) {
    // Cleared first, so that a picture without a plot area shows no statistics left by the drawing
    // before.
    resetStatistics(date, value, copies.size());
    const QPaintDevice* device = p.device();

    QFont labelFont = in.face;
    labelFont.setPointSizeF(LABEL_POINTS);
    QFont titleFont = in.face;
    titleFont.setPointSizeF(TITLE_POINTS);
    // Measured on the painter's device, so that text sizes follow its resolution.
    const QFontMetricsF label(labelFont, device);
    const QFontMetricsF title(titleFont, device);
    const QColor text(colours.text);

    // Lines stay on whole pixels; only text is smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Everything up to the title depends on the geometry drawGrid sets; without a plot area only
    // the title is drawn.
    const Plot plot = drawGrid(p, raster, colours, in.size, labelFont, date, value);
    out.plotted = plot.plotted;
    if (out.plotted) {
        out.valueGridLines = plot.valueGridLines;
        out.dateGridLines = plot.dateGridLines;
        const GraphDataLine line =
            buildDataLine(copies, in.channel, date.shownStart, date.shownEnd, date.daysPerPixel);
        std::tie(out.lineSegments, out.dots) = drawDataLine(
            p, raster != nullptr, colours.line, in.size, copies, in.channel, line, date, value);
        drawAlarms(p, colours, in, copies, line, date, value, plot.area, out);
        date.firstShownPoint = line.startPoint;
        date.lastShownPoint = line.endPoint;
        value.lowestShownPoint = line.minPoint;
        value.highestShownPoint = line.maxPoint;
        value.shownMean = line.average;

        // The masks come after the line and the alarms so that anything drawn beyond the plot
        // area's border is covered, and before the labels, which lie on them.
        drawMargins(p, colours, in.size, plot.area);
        out.valueLabels =
            drawValueLabels(p, labelFont, colours.text, in.size, date, value, out.valueGridLines);
        std::tie(out.dateLabels, out.timeLabels) =
            drawTimeLabels(p, labelFont, colours.text, in.size, date, value, out.dateGridLines,
                           TimeAxis::clockLabels);
    }

    p.setPen(text);
    p.setFont(titleFont);
    out.title = in.title;
    // The title is indented by the width of one letter.
    textAt(p, title, title.horizontalAdvance(QStringLiteral("A")), 0, in.title);

    const int minPoint = value.lowestShownPoint;
    const int maxPoint = value.highestShownPoint;
    // A lastShownPoint of 0 means no point in range, and the statistics stay empty.
    if (out.plotted && date.lastShownPoint != 0) {
        const IndexedValues& v = copies.values(in.channel);
        const Catalogue& l = catalogue();
        const QString gap = QStringLiteral("    ");
        // Points shown, but none of them with a finite value: a dash for
        // each figure.
        const auto figure = [&](double x) {
            // A lowest point of 0 means none had a finite value; the lookups are guarded so that
            // index 0 is never read.
            return minPoint != 0 ? NumberFormat::format(x, in.digitFormat) : QStringLiteral("-");
        };
        out.statistics = l.LANG_0088() + u' ' + figure(minPoint != 0 ? v[minPoint] : 0) + gap +
                         l.LANG_0090() + u' ' + figure(maxPoint != 0 ? v[maxPoint] : 0) + gap +
                         l.LANG_0114() + u' ' + figure(value.shownMean);
        p.setFont(labelFont);
        // The statistics end at the column of the displayed range's end, on the top line.
        const double right = date.timeToColumn(date.shownEnd, in.size.width());
        textAt(p, label, right - label.horizontalAdvance(out.statistics), 0, out.statistics);
    }
}

}  // namespace

GraphPictureColours GraphPictureColours::screen() {
    using namespace GraphPicturePalette;
    return {BACKGROUND, TEXT, GRID, LINE, ALARM_UPPER, ALARM_LOWER};
}

GraphPictureColours GraphPictureColours::paper() {
    const GraphPictureColours s = screen();
    // Each channel is taken from 255: the black background turns white and the upper alarm colour
    // 0xFF6060 turns 0x009F9F.
    return {inverted(s.background), inverted(s.text),       inverted(s.grid),
            inverted(s.line),       inverted(s.alarmUpper), inverted(s.alarmLower)};
}

GraphPictureDrawing drawGraphPicture(GraphPictureInput in, TimeAxis& date, ValueAxis& value,
                                     const GraphSeriesCopies& copies) {
    GraphPictureDrawing out;
    // A picture with no width or no height gives a drawing with a null image, and the axes stay as
    // they were.
    if (in.size.width() <= 0 || in.size.height() <= 0) return out;
    const GraphPictureColours colours = GraphPictureColours::screen();
    out.image = blankPicture(std::move(in.canvas), in.size, colours.background);
    QPainter p(&out.image);
    paintPicture(p, &out.image, colours, in, date, value, copies, out);
    p.end();
    return out;
}

GraphPictureDrawing paintGraphPicture(QPainter& painter, const GraphPictureInput& input,
                                      TimeAxis& date, ValueAxis& value,
                                      const GraphSeriesCopies& copies) {
    GraphPictureDrawing out;
    if (input.size.width() <= 0 || input.size.height() <= 0) return out;
    const GraphPictureColours colours = GraphPictureColours::paper();
    // The painter's state is saved and restored around the drawing; with no blank picture here,
    // the background is filled over the picture's rectangle first.
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), input.size), QColor(colours.background));
    paintPicture(painter, nullptr, colours, input, date, value, copies, out);
    painter.restore();
    return out;
}
