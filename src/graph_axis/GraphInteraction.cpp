#include "graph_axis/GraphInteraction.h"

#include <algorithm>
#include <cmath>

#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

namespace GraphInteraction {

namespace {

// The search for the nearest point starts at the last of every hundredth
// point that lies at or before the mouse.
constexpr int SEARCH_STRIDE = 100;

bool finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

}  // namespace

std::optional<QPointF> pixelToPicture(const TimeAxis& date, const ValueAxis& value, QSizeF size,
                                      QPointF pixel) {
    const QPointF p(date.columnToTime(pixel.x(), size.width()) - date.origin,
                    value.rowToValue(pixel.y(), size.height()));
    if (!finite(p)) return std::nullopt;
    return p;
}

std::optional<QPointF> pictureToPixel(const TimeAxis& date, const ValueAxis& value, QSizeF size,
                                      QPointF picture) {
    const QPointF p(date.timeToColumn(picture.x() + date.origin, size.width()),
                    value.valueToRow(picture.y(), size.height()));
    if (!finite(p)) return std::nullopt;
    return p;
}

QPointF clampToPlot(const TimeAxis& date, const ValueAxis& value, QPointF picture) {
    const double left = date.shownStart - date.origin;
    const double right = date.shownEnd - date.origin;
    const double bottom = value.shownBottom;
    const double top = value.shownTop;
    double x = picture.x();
    double y = picture.y();
    // Not std::clamp: a range the outside setters left reversed must not make
    // the result undefined.
    if (x < left) x = left;
    if (x > right) x = right;
    if (y < bottom) y = bottom;
    if (y > top) y = top;
    return QPointF(x, y);
}

bool dragBigEnough(QPointF start, QPointF end) {
    return std::fabs(end.x() - start.x()) >= MIN_DRAG_TIME &&
           std::fabs(end.y() - start.y()) >= MIN_DRAG_VALUE;
}

bool timeDragBigEnough(QPointF start, QPointF end) {
    return std::fabs(end.x() - start.x()) >= MIN_DRAG_TIME;
}

int nearestPoint(const GraphSeriesCopies& copies, const TimeAxis& date, double x) {
    const int n = copies.size();
    if (n < 1) return 0;
    const double t = x + date.origin;
    const double left = date.shownStart;
    const double right = date.shownEnd;
    if (copies.time(n) < left || copies.time(1) > right) return 0;
    if (!(t >= left && t <= right)) return 0;
    if (t >= copies.time(n)) return n;
    if (t <= copies.time(1)) return 1;

    int k = 1;
    for (int m = 1; m <= n; m += SEARCH_STRIDE)
        if (copies.time(m) <= t) k = m;
    // t(n) > t, so the search ends by n at the latest; and t(1) < t, so the
    // point found has one before it.
    int j = k;
    while (j < n && !(copies.time(j) >= t)) ++j;
    if (j < 2) return 1;
    const double before = copies.time(j - 1);
    const double after = copies.time(j);
    if (before < left) return j;
    if (after <= right && t - before > after - t) return j;
    return j - 1;
}

}  // namespace GraphInteraction
