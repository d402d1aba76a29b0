/*
 * Works out window rectangles in pixels and moves no window itself. tile puts fixed-size windows
 * left to right along the area's top and shares a region among the rest side by side. cascade
 * steps windows diagonally and starts again at the corner when one would be cut below half its
 * size. placeNewWindow picks the side of a rectangle to keep clear that shows most of the wanted
 * size and steps past taken corners; fitInto shrinks and moves a framed window into the available
 * area.
 */
#include "screen/WindowArrangement.h"

#include <algorithm>

namespace WindowArrangement {

namespace {

// The windows side by side across `region`, each full height; the pixels
// that do not divide evenly go to the first windows.
void sideBySide(const QRect& region, const QList<qsizetype>& which, QList<QRect>& out) {
    const auto count = static_cast<int>(which.size());
    if (count == 0) return;
    int left = region.left();
    for (int i = 0; i < count; ++i) {
        // A width of 10 over 3 windows gives 4, 3 and 3, because the remainder of 1 goes to the
        // first window.
        const int width = region.width() / count + (i < region.width() % count ? 1 : 0);
        // A region narrower than the window count still gives each window 1 pixel, while left
        // advances by the 0 width.
        out[which[i]] = QRect(left, region.top(), std::max(width, 1), region.height());
        left += width;
    }
}

// The rectangle from one corner to the other; none where they cross.
QRect between(const QPoint& topLeft, const QPoint& bottomRight) {
    if (bottomRight.x() < topLeft.x() || bottomRight.y() < topLeft.y()) return QRect();
    return QRect(topLeft, bottomRight);
}

}  // namespace

QList<QRect> tile(const QRect& area, const QList<TiledWindow>& frontToBack, const QSize& minimum) {
    QList<QRect> out(frontToBack.size());
    // An empty area yields an empty list, not one rectangle per window.
    if (area.isEmpty()) return {};
    int left = area.left();
    int fixedBottom = area.top();
    QList<qsizetype> others;
    for (qsizetype i = 0; i < frontToBack.size(); ++i) {
        const TiledWindow& w = frontToBack[i];
        if (!w.fixedSize) {
            others.append(i);
            continue;
        }
        out[i] = QRect(QPoint(left, area.top()), w.size);
        left += w.size.width();
        fixedBottom = std::max(fixedBottom, area.top() + w.size.height());
    }
    const QRect beside = between(QPoint(left, area.top()), area.bottomRight());
    const QRect below = between(QPoint(area.left(), fixedBottom), area.bottomRight());
    QRect region = area;
    // The strip right of the fixed windows is used if it is wide enough, else the strip below them
    // if it is tall enough, else the whole area, overlapping them; with no fixed window the strip
    // is the whole area.
    if (beside.width() >= minimum.width())
        region = beside;
    else if (below.height() >= minimum.height())
        region = below;
    sideBySide(region, others, out);
    return out;
}

QList<QRect> cascade(const QRect& area, const QList<QSize>& backToFront, int step) {
    QList<QRect> out;
    if (area.isEmpty()) return out;
    int k = 0;
    for (const QSize& usual : backToFront) {
        const QSize whole = usual.boundedTo(area.size()).expandedTo(QSize(1, 1));
        for (;;) {
            const QPoint at = area.topLeft() + QPoint(k * step, k * step);
            const QSize room(area.right() - at.x() + 1, area.bottom() - at.y() + 1);
            const QSize size = whole.boundedTo(room);
            // Take an 800 × 800 area at 0, 400 × 400 windows and a step of 30: k = 20 places a
            // window at 600 with exactly half of it showing, and k = 21 would leave only 170, so k
            // returns to 0. The k > 0 test stops the corner slot from looping.
            if (k > 0 && (2 * size.width() < whole.width() || 2 * size.height() < whole.height())) {
                k = 0;
                continue;
            }
            out.append(QRect(at, size));
            ++k;
            break;
        }
    }
    return out;
}

QRect placeNewWindow(const QRect& area, const QRect& keepClear, const QSize& wanted,
                     const QSize& minimum, const QList<QPoint>& taken, int step) {
    const QSize least = minimum.boundedTo(wanted);
    QList<QRect> sides;
    // The four candidates lie right of, below, left of and above the rectangle to keep clear.
    if (keepClear.isValid() && keepClear.intersects(area)) {
        sides = {
            between(QPoint(keepClear.right() + 1, area.top()), area.bottomRight()),
            between(QPoint(area.left(), keepClear.bottom() + 1), area.bottomRight()),
            between(area.topLeft(), QPoint(keepClear.left() - 1, area.bottom())),
            between(area.topLeft(), QPoint(area.right(), keepClear.top() - 1)),
        };
    } else {
        sides = {area};
    }
    QRect chosen;
    qint64 most = -1;
    for (const QRect& side : sides) {
        const QRect room = side.intersected(area);
        if (room.width() < least.width() || room.height() < least.height()) continue;
        const QSize size = wanted.boundedTo(room.size());
        const qint64 shown = qint64(size.width()) * size.height();
        // On a tie the earlier side wins, in the order right, below, left, above.
        if (shown > most) {
            most = shown;
            chosen = room;
        }
    }
    // When no side holds the least size, the whole area is used.
    if (most < 0) chosen = area;

    QPoint at = chosen.topLeft();
    // Each taken corner moves the spot one step diagonally, stopping before less than the least
    // size would fit.
    while (taken.contains(at)) {
        const QPoint next = at + QPoint(step, step);
        if (step <= 0 || chosen.right() - next.x() + 1 < least.width() ||
            chosen.bottom() - next.y() + 1 < least.height())
            break;
        at = next;
    }
    const QSize room(chosen.right() - at.x() + 1, chosen.bottom() - at.y() + 1);
    return QRect(at, wanted.boundedTo(room).expandedTo(QSize(1, 1)));
}

QRect fitInto(const QRect& available, const QRect& window, const QMargins& frame) {
    if (available.isEmpty()) return window;
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QSize size = window.size().boundedTo(room);
    QRect outer(window.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    // Left and top are checked last, so a frame that still overhangs after shrinking keeps its
    // top-left corner inside the available area.
    if (outer.right() > available.right()) outer.moveRight(available.right());
    if (outer.bottom() > available.bottom()) outer.moveBottom(available.bottom());
    if (outer.left() < available.left()) outer.moveLeft(available.left());
    if (outer.top() < available.top()) outer.moveTop(available.top());
    return QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size);
}

}  // namespace WindowArrangement
