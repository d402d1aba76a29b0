#include "display/GraphPictureParts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"
#include "display/GraphPictureDrawing.h"
#include "graph_axis/GraphDataLine.h"
#include "graph_axis/GraphPictureGeometry.h"
#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

namespace GraphPictureParts {

namespace {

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

}  // namespace

int pixel(double coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5));
}

QRgb inverted(QRgb colour) {
    return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour));
}

QImage blankPicture(QImage canvas, QSize size, QRgb background) {
    QImage image =
        canvas.size() == size && canvas.format() == QImage::Format_RGB32 && canvas.isDetached()
            ? std::move(canvas)
            : QImage(size, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void textAt(QPainter& p, const QFontMetricsF& fm, double x, double top, const QString& text) {
    p.drawText(QPointF(x, top + fm.ascent()), text);
}

Plot drawGrid(QPainter& p, QImage* raster, const GraphPictureColours& colours, QSize size,
              const QFont& labelFont, TimeAxis& date, ValueAxis& value) {
    Plot plot;
    // The geometry is measured in the label font, so that every drawing of a
    // picture of one size comes out the same.
    const GraphPictureMetrics metrics =
        measureGraphPicture(QSizeF(size), labelFont, labelFont, p.device());
    plot.plotted = setPictureGeometry(date, value, metrics);
    if (!plot.plotted) return plot;
    const PictureMap map(date, value, size);
    const int left = pixel(map.columnOf(date.shownStart));
    const int right = pixel(map.columnOf(date.shownEnd));
    const int top = pixel(map.rowOf(value.shownTop));
    const int bottom = pixel(map.rowOf(value.shownBottom));
    plot.area = QRect(QPoint(left, top), QPoint(right, bottom));
    plot.valueGridLines = value.valueGridLines();
    plot.dateGridLines = date.dateGridLines();
    if (raster) {
        // Each pixel exclusive-or the grid colour, so that where two
        // lines cross the pixel turns back to the background.
        for (const double v : plot.valueGridLines)
            xorLine(*raster, left, pixel(map.rowOf(v)), right, pixel(map.rowOf(v)));
        for (const double t : plot.dateGridLines)
            xorLine(*raster, pixel(map.columnOf(t)), top, pixel(map.columnOf(t)), bottom);
    } else {
        p.setPen(QPen(QColor(colours.grid), 0));
        for (const double v : plot.valueGridLines)
            p.drawLine(left, pixel(map.rowOf(v)), right, pixel(map.rowOf(v)));
        for (const double t : plot.dateGridLines)
            p.drawLine(pixel(map.columnOf(t)), top, pixel(map.columnOf(t)), bottom);
    }
    return plot;
}

std::pair<int, int> drawDataLine(QPainter& p, bool raster, QRgb colour, QSize size,
                                 const GraphSeriesCopies& copies, int channel,
                                 const GraphDataLine& line, const TimeAxis& date,
                                 const ValueAxis& value, double offset,
                                 const QVector<qreal>& dashes) {
    if (line.firstPoint == 0) return {0, 0};
    const PictureMap map(date, value, size);
    const IndexedValues& v = copies.values(channel);
    // A little beyond the picture, so that clipping leaves no mark on it.
    const QRectF box(-2, -2, size.width() + 4, size.height() + 4);
    QVector<QLine> segments;
    segments.reserve(static_cast<int>(line.drawTo.size()));
    QVector<QPoint> dots;
    // A point that is no finite number is a gap: the pen lifts there, and
    // the next point is a dot from which the line goes on. Whether one lies
    // between the pen and the next point is asked only of a line with gaps.
    const bool gaps = v.hasGaps();
    int pen = line.firstPoint;
    double penX = map.columnOf(copies.time(pen) + offset);
    double penY = map.rowOf(v[pen]);
    for (const int j : line.drawTo) {
        if (gaps && !std::isfinite(v[j])) {
            pen = j;
            continue;
        }
        const double x = map.columnOf(copies.time(j) + offset);
        const double y = map.rowOf(v[j]);
        const bool across = gaps && !v.allFinite(std::min(pen, j), std::max(pen, j));
        if (copies.startsRecording(j) || across) {
            if (box.contains(x, y)) dots.append(QPoint(pixel(x), pixel(y)));
        } else {
            double x0 = penX, y0 = penY, x1 = x, y1 = y;
            if (clipSegment(x0, y0, x1, y1, box))
                segments.append(QLine(pixel(x0), pixel(y0), pixel(x1), pixel(y1)));
        }
        pen = j;
        penX = x;
        penY = y;
    }
    QPen linePen(QColor(colour), 0);
    if (!dashes.isEmpty()) linePen.setDashPattern(dashes);
    p.setPen(linePen);
    // A dash pattern runs on along a polyline; separate segments would each
    // start it again, a pixel or two long each, and look solid.
    if (raster && dashes.isEmpty()) {
        p.drawLines(segments);
    } else {
        drawPolylines(p, segments);
    }
    p.setPen(QPen(QColor(colour), 0));
    p.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    return {static_cast<int>(segments.size()), static_cast<int>(dots.size())};
}

void drawMarkerLines(QPainter& p, const std::vector<GraphMarkerLine>& lines, const QFont& face,
                     bool paper) {
    if (lines.empty()) return;
    QFont font = face;
    font.setPointSizeF(LABEL_POINTS);
    font.setBold(true);
    const QFontMetricsF fm(font, p.device());
    p.save();
    p.setFont(font);
    p.setBrush(Qt::NoBrush);
    const QColor tabText(paper ? inverted(0xFF000000) : 0xFF000000);
    for (const GraphMarkerLine& m : lines) {
        const QColor colour(paper ? inverted(m.colour) : m.colour);
        p.setPen(QPen(colour, 0));
        p.drawLine(m.line);
        const double w = fm.horizontalAdvance(m.label) + 4;
        const QRectF tab(m.line.x1() - w / 2, m.line.y1(), w, fm.height());
        p.fillRect(tab, colour);
        p.setPen(tabText);
        p.drawText(tab, Qt::AlignCenter, m.label);
    }
    p.restore();
}

void drawMargins(QPainter& p, const GraphPictureColours& colours, QSize size, const QRect& plot) {
    const int w = size.width();
    const int h = size.height();
    const QColor background(colours.background);
    p.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, plot.top() - 2)), background);
    p.fillRect(QRect(QPoint(0, plot.bottom() + 2), QPoint(w - 1, h - 1)), background);
    p.fillRect(QRect(QPoint(0, 0), QPoint(plot.left() - 2, h - 1)), background);
    p.fillRect(QRect(QPoint(plot.right() + 2, 0), QPoint(w - 1, h - 1)), background);
}

QStringList drawValueLabels(QPainter& p, const QFont& labelFont, QRgb colour, QSize size,
                            const TimeAxis& date, const ValueAxis& value,
                            const std::vector<double>& gridLines) {
    const PictureMap map(date, value, size);
    const QFontMetricsF label(labelFont, p.device());
    p.setPen(QColor(colour));
    p.setFont(labelFont);
    const QString& format = value.gridStep < 1 ? catalogue().LANG_0012() : catalogue().LANG_0011();
    QStringList labels;
    for (const double v : gridLines) {
        const QString s = NumberFormat::format(v, format) + u' ';
        textAt(p, label, map.columnOf(date.shownStart) - label.horizontalAdvance(s),
               map.rowOf(v) - label.height() / 2, s);
        labels.append(s);
    }
    return labels;
}

std::pair<QStringList, QStringList> drawTimeLabels(
    QPainter& p, const QFont& labelFont, QRgb colour, QSize size, const TimeAxis& date,
    const ValueAxis& value, const std::vector<double>& gridLines,
    const std::function<std::pair<QString, QString>(double)>& texts) {
    const PictureMap map(date, value, size);
    const QFontMetricsF label(labelFont, p.device());
    p.setPen(QColor(colour));
    p.setFont(labelFont);
    std::pair<QStringList, QStringList> labels;
    const double below = map.rowOf(value.shownBottom);
    for (const double t : gridLines) {
        const auto [first, second] = texts(t);
        const double x = map.columnOf(t);
        textAt(p, label, x - label.horizontalAdvance(first) / 2, below + 0.2 * label.height(),
               first);
        textAt(p, label, x - label.horizontalAdvance(second) / 2, below + 1.2 * label.height(),
               second);
        labels.first.append(first);
        labels.second.append(second);
    }
    return labels;
}

}  // namespace GraphPictureParts
