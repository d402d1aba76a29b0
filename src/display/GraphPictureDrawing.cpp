#include "display/GraphPictureDrawing.h"

#include <QFontMetricsF>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "graph_axis/GraphAlarmLines.h"
#include "graph_axis/GraphDataLine.h"
#include "graph_axis/GraphPictureGeometry.h"
#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

namespace {

constexpr double LABEL_POINTS = 8;
constexpr double TITLE_POINTS = 9.5;

int pixel(double coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5));
}

// Cuts the segment to `box` (Liang–Barsky); false when nothing of it is
// inside. Points far off the picture (a zoomed-in range) thus never reach
// the painter's fixed-point arithmetic.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, const QRectF& box) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left(), box.right() - x0, y0 - box.top(), box.bottom() - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    const double ax = x0 + t0 * dx;
    const double ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

class PictureMap {
  public:
    PictureMap(const TimeAxis& date, const ValueAxis& value, QSize size)
        : date_(date), value_(value), w_(size.width()), h_(size.height()) {}
    double columnOf(double t) const { return date_.timeToColumn(t, w_); }
    double rowOf(double v) const { return value_.valueToRow(v, h_); }

  private:
    const TimeAxis& date_;
    const ValueAxis& value_;
    double w_;
    double h_;
};

// Draws `text` with its top left corner at (x, top).
void textAt(QPainter& p, const QFontMetricsF& fm, double x, double top, const QString& text) {
    p.drawText(QPointF(x, top + fm.ascent()), text);
}

// Joins segments that meet end to start into polylines: a vector device then
// holds one element per run of the line instead of one per segment.
void drawPolylines(QPainter& p, const QVector<QLine>& segments) {
    QPolygon run;
    for (const QLine& s : segments) {
        if (run.isEmpty() || run.back() != s.p1()) {
            if (run.size() > 1) p.drawPolyline(run);
            run.clear();
            run.append(s.p1());
        }
        run.append(s.p2());
    }
    if (run.size() > 1) p.drawPolyline(run);
}

void drawDataLine(QPainter& p, bool raster, QRgb colour, const GraphPictureInput& in,
                  const GraphSeriesCopies& copies, const GraphDataLine& line, const PictureMap& map,
                  GraphPictureDrawing& out) {
    if (line.firstPoint == 0) return;
    const IndexedValues& v = copies.values(in.channel);
    // A little beyond the picture, so that clipping leaves no mark on it.
    const QRectF box(-2, -2, in.size.width() + 4, in.size.height() + 4);
    QVector<QLine> segments;
    segments.reserve(static_cast<int>(line.drawTo.size()));
    QVector<QPoint> dots;
    double penX = map.columnOf(copies.time(line.firstPoint));
    double penY = map.rowOf(v[line.firstPoint]);
    for (const int j : line.drawTo) {
        const double x = map.columnOf(copies.time(j));
        const double y = map.rowOf(v[j]);
        if (copies.startsRecording(j)) {
            if (box.contains(x, y)) dots.append(QPoint(pixel(x), pixel(y)));
        } else {
            double x0 = penX, y0 = penY, x1 = x, y1 = y;
            if (clipSegment(x0, y0, x1, y1, box))
                segments.append(QLine(pixel(x0), pixel(y0), pixel(x1), pixel(y1)));
        }
        penX = x;
        penY = y;
    }
    p.setPen(QPen(QColor(colour), 0));
    if (raster) {
        p.drawLines(segments);
    } else {
        drawPolylines(p, segments);
    }
    p.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    out.lineSegments = static_cast<int>(segments.size());
    out.dots = static_cast<int>(dots.size());
}

// The alarm limits in view as dashed lines across the plot area, and the
// points the data set flags beyond them as small squares, one a pixel column
// at most, in the limit's colour.
void drawAlarms(QPainter& p, const GraphPictureColours& colours, const GraphPictureInput& in,
                const GraphSeriesCopies& copies, const GraphDataLine& line, const PictureMap& map,
                const QRect& plot, GraphPictureDrawing& out) {
    if (!in.alarms || !in.alarms->any()) return;
    const IndexedValues& v = copies.values(in.channel);
    for (const bool upper : {true, false}) {
        const std::optional<double>& limit = upper ? in.alarms->upper : in.alarms->lower;
        if (!limit) continue;
        const QColor colour(upper ? colours.alarmUpper : colours.alarmLower);
        const double row = map.rowOf(*limit);
        if (std::isfinite(row) && pixel(row) >= plot.top() && pixel(row) <= plot.bottom()) {
            QPen dashed(colour, 0, Qt::CustomDashLine);
            dashed.setDashPattern({6, 4});
            p.setPen(dashed);
            p.drawLine(plot.left(), pixel(row), plot.right(), pixel(row));
            (upper ? out.upperAlarmRow : out.lowerAlarmRow) = pixel(row);
        }
        if (line.endPoint == 0) continue;
        const std::vector<int>& points = upper ? in.alarms->upperPoints : in.alarms->lowerPoints;
        QVector<QRect> marks;
        int lastColumn = plot.left() - 1;
        for (auto it = std::lower_bound(points.begin(), points.end(), line.startPoint);
             it != points.end() && *it <= line.endPoint && *it <= copies.size(); ++it) {
            const QPoint at(pixel(map.columnOf(copies.time(*it))), pixel(map.rowOf(v[*it])));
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

// A horizontal or vertical grid line from (x0, y0) to (x1, y1), both ends
// included, each pixel exclusive-or the grid colour. Done on the pixels
// themselves: the painter hands every exclusive-or line to worker threads,
// which costs more than the line.
void xorLine(QImage& image, int x0, int y0, int x1, int y1) {
    const QRect bounds = image.rect();
    const QRgb grid = GraphPicturePalette::GRID & 0xFFFFFF;
    if (y0 == y1) {
        if (y0 < bounds.top() || y0 > bounds.bottom()) return;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y0));
        for (int x = std::max(std::min(x0, x1), 0); x <= std::min(std::max(x0, x1), bounds.right());
             ++x)
            row[x] ^= grid;
    } else if (x0 == x1) {
        if (x0 < bounds.left() || x0 > bounds.right()) return;
        for (int y = std::max(std::min(y0, y1), 0);
             y <= std::min(std::max(y0, y1), bounds.bottom()); ++y)
            reinterpret_cast<QRgb*>(image.scanLine(y))[x0] ^= grid;
    }
}

void resetStatistics(TimeAxis& date, ValueAxis& value, int points) {
    date.firstShownPoint = points + 1;
    date.lastShownPoint = 0;
    value.lowestShownPoint = 0;
    value.highestShownPoint = 0;
    value.shownMean = 0;
}

}  // namespace

namespace {

QRgb inverted(QRgb colour) {
    return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour));
}

// Draws the picture of `in` with `p`, on `raster` (the painter's own image) or
// on a vector device when that is null.
void paintPicture(QPainter& p, QImage* raster, const GraphPictureColours& colours,
                  const GraphPictureInput& in, TimeAxis& date, ValueAxis& value,
                  const GraphSeriesCopies& copies, GraphPictureDrawing& out) {
    resetStatistics(date, value, copies.size());
    const QPaintDevice* device = p.device();

    QFont labelFont = in.face;
    labelFont.setPointSizeF(LABEL_POINTS);
    QFont titleFont = in.face;
    titleFont.setPointSizeF(TITLE_POINTS);
    const QFontMetricsF label(labelFont, device);
    const QFontMetricsF title(titleFont, device);
    const QColor text(colours.text);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The geometry is measured in the label font, so that every drawing of a
    // picture of one size comes out the same.
    const GraphPictureMetrics metrics =
        measureGraphPicture(QSizeF(in.size), labelFont, labelFont, device);
    out.plotted = setPictureGeometry(date, value, metrics);

    if (out.plotted) {
        const PictureMap map(date, value, in.size);
        const int left = pixel(map.columnOf(date.shownStart));
        const int right = pixel(map.columnOf(date.shownEnd));
        const int top = pixel(map.rowOf(value.shownTop));
        const int bottom = pixel(map.rowOf(value.shownBottom));
        out.valueGridLines = value.valueGridLines();
        out.dateGridLines = date.dateGridLines();

        if (raster) {
            // Each pixel exclusive-or the grid colour, so that where two
            // lines cross the pixel turns back to the background.
            for (const double v : out.valueGridLines)
                xorLine(*raster, left, pixel(map.rowOf(v)), right, pixel(map.rowOf(v)));
            for (const double t : out.dateGridLines)
                xorLine(*raster, pixel(map.columnOf(t)), top, pixel(map.columnOf(t)), bottom);
        } else {
            p.setPen(QPen(QColor(colours.grid), 0));
            for (const double v : out.valueGridLines)
                p.drawLine(left, pixel(map.rowOf(v)), right, pixel(map.rowOf(v)));
            for (const double t : out.dateGridLines)
                p.drawLine(pixel(map.columnOf(t)), top, pixel(map.columnOf(t)), bottom);
        }

        const GraphDataLine line =
            buildDataLine(copies, in.channel, date.shownStart, date.shownEnd, date.daysPerPixel);
        drawDataLine(p, raster != nullptr, colours.line, in, copies, line, map, out);
        drawAlarms(p, colours, in, copies, line, map,
                   QRect(QPoint(left, top), QPoint(right, bottom)), out);
        date.firstShownPoint = line.startPoint;
        date.lastShownPoint = line.endPoint;
        value.lowestShownPoint = line.minPoint;
        value.highestShownPoint = line.maxPoint;
        value.shownMean = line.average;

        // Margins: everything but the plot area and one pixel round it.
        const int w = in.size.width();
        const int h = in.size.height();
        const QColor background(colours.background);
        p.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, top - 2)), background);
        p.fillRect(QRect(QPoint(0, bottom + 2), QPoint(w - 1, h - 1)), background);
        p.fillRect(QRect(QPoint(0, 0), QPoint(left - 2, h - 1)), background);
        p.fillRect(QRect(QPoint(right + 2, 0), QPoint(w - 1, h - 1)), background);

        // Value labels, centred on their grid lines, ending at the plot.
        p.setPen(text);
        p.setFont(labelFont);
        const QString& format =
            value.gridStep < 1 ? catalogue().LANG_0012() : catalogue().LANG_0011();
        for (const double v : out.valueGridLines) {
            const QString s = NumberFormat::format(v, format) + u' ';
            textAt(p, label, map.columnOf(date.shownStart) - label.horizontalAdvance(s),
                   map.rowOf(v) - label.height() / 2, s);
            out.valueLabels.append(s);
        }
        // Date and time under each vertical grid line.
        const double below = map.rowOf(value.shownBottom);
        for (const double t : out.dateGridLines) {
            const QString day = DateTimeSerial::format(t, QStringLiteral("yyyy/mm/dd"));
            const QString time = DateTimeSerial::format(t, QStringLiteral("hh:nn:ss"));
            const double x = map.columnOf(t);
            textAt(p, label, x - label.horizontalAdvance(day) / 2, below + 0.2 * label.height(),
                   day);
            textAt(p, label, x - label.horizontalAdvance(time) / 2, below + 1.2 * label.height(),
                   time);
            out.dateLabels.append(day);
            out.timeLabels.append(time);
        }
    }

    p.setPen(text);
    p.setFont(titleFont);
    out.title = in.title;
    textAt(p, title, title.horizontalAdvance(QStringLiteral("A")), 0, in.title);

    const int minPoint = value.lowestShownPoint;
    const int maxPoint = value.highestShownPoint;
    if (out.plotted && minPoint != 0) {
        const IndexedValues& v = copies.values(in.channel);
        const Catalogue& l = catalogue();
        const QString gap = QStringLiteral("    ");
        out.statistics = l.LANG_0088() + u' ' + NumberFormat::format(v[minPoint], in.digitFormat) +
                         gap + l.LANG_0090() + u' ' +
                         NumberFormat::format(v[maxPoint], in.digitFormat) + gap + l.LANG_0114() +
                         u' ' + NumberFormat::format(value.shownMean, in.digitFormat);
        p.setFont(labelFont);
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
    return {inverted(s.background), inverted(s.text),       inverted(s.grid),
            inverted(s.line),       inverted(s.alarmUpper), inverted(s.alarmLower)};
}

GraphPictureDrawing drawGraphPicture(GraphPictureInput in, TimeAxis& date, ValueAxis& value,
                                     const GraphSeriesCopies& copies) {
    GraphPictureDrawing out;
    if (in.size.width() <= 0 || in.size.height() <= 0) return out;
    if (in.canvas.size() == in.size && in.canvas.format() == QImage::Format_RGB32 &&
        in.canvas.isDetached()) {
        out.image = std::move(in.canvas);
    } else {
        out.image = QImage(in.size, QImage::Format_RGB32);
    }
    const GraphPictureColours colours = GraphPictureColours::screen();
    out.image.fill(colours.background);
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
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), input.size), QColor(colours.background));
    paintPicture(painter, nullptr, colours, input, date, value, copies, out);
    painter.restore();
    return out;
}
