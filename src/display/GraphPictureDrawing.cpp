#include "display/GraphPictureDrawing.h"

#include <QFontMetricsF>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "graph_axis/GraphDataLine.h"
#include "graph_axis/GraphPictureGeometry.h"
#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

namespace {

constexpr double LABEL_POINTS = 8;
constexpr double TITLE_POINTS = 9.5;

int Pixel(double coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5));
}

// Cuts the segment to `box` (Liang–Barsky); false when nothing of it is
// inside. Points far off the picture (a zoomed-in range) thus never reach
// the painter's fixed-point arithmetic.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const QRectF& box) {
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
    double X(double t) const { return date_.TimeToColumn(t, w_); }
    double Y(double v) const { return value_.ValueToRow(v, h_); }

  private:
    const TimeAxis& date_;
    const ValueAxis& value_;
    double w_;
    double h_;
};

// Draws `text` with its top left corner at (x, top).
void TextAt(QPainter& p, const QFontMetricsF& fm, double x, double top, const QString& text) {
    p.drawText(QPointF(x, top + fm.ascent()), text);
}

void DrawDataLine(QPainter& p, const GraphPictureInput& in, const GraphSeriesCopies& copies,
                  const GraphDataLine& line, const PictureMap& map, GraphPictureDrawing& out) {
    if (line.FirstPoint == 0) return;
    const IndexedValues& v = copies.Values(in.Channel);
    // A little beyond the picture, so that clipping leaves no mark on it.
    const QRectF box(-2, -2, in.Size.width() + 4, in.Size.height() + 4);
    QVector<QLine> segments;
    segments.reserve(static_cast<int>(line.DrawTo.size()));
    QVector<QPoint> dots;
    double penX = map.X(copies.Time(line.FirstPoint));
    double penY = map.Y(v[line.FirstPoint]);
    for (const int j : line.DrawTo) {
        const double x = map.X(copies.Time(j));
        const double y = map.Y(v[j]);
        if (copies.StartsRecording(j)) {
            if (box.contains(x, y)) dots.append(QPoint(Pixel(x), Pixel(y)));
        } else {
            double x0 = penX, y0 = penY, x1 = x, y1 = y;
            if (ClipSegment(x0, y0, x1, y1, box))
                segments.append(QLine(Pixel(x0), Pixel(y0), Pixel(x1), Pixel(y1)));
        }
        penX = x;
        penY = y;
    }
    p.setPen(QPen(QColor(GraphPicturePalette::LINE), 0));
    p.drawLines(segments);
    p.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    out.LineSegments = static_cast<int>(segments.size());
    out.Dots = static_cast<int>(dots.size());
}

// A horizontal or vertical grid line from (x0, y0) to (x1, y1), both ends
// included, each pixel exclusive-or the grid colour. Done on the pixels
// themselves: the painter hands every exclusive-or line to worker threads,
// which costs more than the line.
void XorLine(QImage& image, int x0, int y0, int x1, int y1) {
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

void ResetStatistics(TimeAxis& date, ValueAxis& value, int points) {
    date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT = points + 1;
    date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT = 0;
    value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT = 0;
    value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT = 0;
    value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE = 0;
}

}  // namespace

GraphPictureDrawing DrawGraphPicture(GraphPictureInput in, TimeAxis& date, ValueAxis& value,
                                     const GraphSeriesCopies& copies) {
    GraphPictureDrawing out;
    if (in.Size.width() <= 0 || in.Size.height() <= 0) return out;
    if (in.Canvas.size() == in.Size && in.Canvas.format() == QImage::Format_RGB32 &&
        in.Canvas.isDetached()) {
        out.Image = std::move(in.Canvas);
    } else {
        out.Image = QImage(in.Size, QImage::Format_RGB32);
    }
    out.Image.fill(GraphPicturePalette::BACKGROUND);
    ResetStatistics(date, value, copies.size());

    QFont labelFont = in.Face;
    labelFont.setPointSizeF(LABEL_POINTS);
    QFont titleFont = in.Face;
    titleFont.setPointSizeF(TITLE_POINTS);
    const QFontMetricsF label(labelFont, &out.Image);
    const QFontMetricsF title(titleFont, &out.Image);
    const QColor text(GraphPicturePalette::TEXT);

    QPainter p(&out.Image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The geometry is measured in the label font, so that every drawing of a
    // picture of one size comes out the same.
    const GraphPictureMetrics metrics =
        MeasureGraphPicture(QSizeF(in.Size), labelFont, labelFont, &out.Image);
    out.Plotted = SetPictureGeometry(date, value, metrics);

    if (out.Plotted) {
        const PictureMap map(date, value, in.Size);
        const int left = Pixel(map.X(date.SUB_DATE_DISP_LEFT));
        const int right = Pixel(map.X(date.SUB_DATE_DISP_RIGHT));
        const int top = Pixel(map.Y(value.SUB_DATA_DISP_TOP));
        const int bottom = Pixel(map.Y(value.SUB_DATA_DISP_BOTTOM));
        out.ValueGridLines = value.ValueGridLines();
        out.DateGridLines = date.DateGridLines();

        // Grid: each pixel exclusive-or the grid colour, so that where two
        // lines cross the pixel turns back to the background.
        for (const double v : out.ValueGridLines)
            XorLine(out.Image, left, Pixel(map.Y(v)), right, Pixel(map.Y(v)));
        for (const double t : out.DateGridLines)
            XorLine(out.Image, Pixel(map.X(t)), top, Pixel(map.X(t)), bottom);

        const GraphDataLine line =
            BuildDataLine(copies, in.Channel, date.SUB_DATE_DISP_LEFT, date.SUB_DATE_DISP_RIGHT,
                          date.SUB_DATE_DATE_PAR_PIX);
        DrawDataLine(p, in, copies, line, map, out);
        date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT = line.StartPoint;
        date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT = line.EndPoint;
        value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT = line.MinPoint;
        value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT = line.MaxPoint;
        value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE = line.Average;

        // Margins: everything but the plot area and one pixel round it.
        const int w = in.Size.width();
        const int h = in.Size.height();
        const QColor black(GraphPicturePalette::BACKGROUND);
        p.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, top - 2)), black);
        p.fillRect(QRect(QPoint(0, bottom + 2), QPoint(w - 1, h - 1)), black);
        p.fillRect(QRect(QPoint(0, 0), QPoint(left - 2, h - 1)), black);
        p.fillRect(QRect(QPoint(right + 2, 0), QPoint(w - 1, h - 1)), black);

        // Value labels, centred on their grid lines, ending at the plot.
        p.setPen(text);
        p.setFont(labelFont);
        const QString& format =
            value.SUB_DATA_MONI_LEVEL < 1 ? Langage().LANG_0012() : Langage().LANG_0011();
        for (const double v : out.ValueGridLines) {
            const QString s = NumberFormat::Format(v, format) + u' ';
            TextAt(p, label, map.X(date.SUB_DATE_DISP_LEFT) - label.horizontalAdvance(s),
                   map.Y(v) - label.height() / 2, s);
            out.ValueLabels.append(s);
        }
        // Date and time under each vertical grid line.
        const double below = map.Y(value.SUB_DATA_DISP_BOTTOM);
        for (const double t : out.DateGridLines) {
            const QString day = DateTimeSerial::Format(t, QStringLiteral("yyyy/mm/dd"));
            const QString time = DateTimeSerial::Format(t, QStringLiteral("hh:nn:ss"));
            const double x = map.X(t);
            TextAt(p, label, x - label.horizontalAdvance(day) / 2, below + 0.2 * label.height(),
                   day);
            TextAt(p, label, x - label.horizontalAdvance(time) / 2, below + 1.2 * label.height(),
                   time);
            out.DateLabels.append(day);
            out.TimeLabels.append(time);
        }
    }

    p.setPen(text);
    p.setFont(titleFont);
    out.Title = in.Title;
    TextAt(p, title, title.horizontalAdvance(QStringLiteral("A")), 0, in.Title);

    const int minPoint = value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT;
    const int maxPoint = value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT;
    if (out.Plotted && minPoint != 0) {
        const IndexedValues& v = copies.Values(in.Channel);
        const Catalogue& l = Langage();
        const QString gap = QStringLiteral("    ");
        out.Statistics =
            l.LANG_0088() + u' ' + NumberFormat::Format(v[minPoint], in.DigitFormat) + gap +
            l.LANG_0090() + u' ' + NumberFormat::Format(v[maxPoint], in.DigitFormat) + gap +
            l.LANG_0114() + u' ' +
            NumberFormat::Format(value.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE, in.DigitFormat);
        p.setFont(labelFont);
        const double right = date.TimeToColumn(date.SUB_DATE_DISP_RIGHT, in.Size.width());
        TextAt(p, label, right - label.horizontalAdvance(out.Statistics), 0, out.Statistics);
    }
    p.end();
    return out;
}
