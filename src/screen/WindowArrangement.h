#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where child windows go in the work area and where windows go on a screen:
// plain geometry, in pixels, so that every rule can be checked without a
// window.
namespace WindowArrangement {

// A child window to be tiled.
struct TiledWindow {
    QSize size;              // its size now
    bool fixedSize = false;  // a window that cannot be resized keeps its size
};

// The windows side by side, each full height, from front to back. Windows of
// a fixed size keep it and stand leftmost, top-aligned; the others share the
// width right of them. Where that leaves less than `minimum` free, the others
// share the room below the fixed ones, or at worst the whole area.
QList<QRect> tile(const QRect& area, const QList<TiledWindow>& frontToBack, const QSize& minimum);

// The windows one over the other from back to front, each `step` further down
// and right, each at its usual size as far as the area allows. A window that
// would keep less than half its usual size starts the row again at the top
// left.
QList<QRect> cascade(const QRect& area, const QList<QSize>& backToFront, int step);

// The place of a new window of `wanted` size that must leave `keepClear` (the
// logger panel) free: the side of it with the most room for the window, the
// size cut to that side but not below `minimum`. Where no side has that much
// room, the window goes to the area's top left. A place that another window's
// top left already takes moves on by `step` down and right.
QRect placeNewWindow(const QRect& area, const QRect& keepClear, const QSize& wanted,
                     const QSize& minimum, const QList<QPoint>& taken, int step);

// `window` (its inner geometry, framed by `frame`) fitted into `available`:
// no larger than the room there, and moved in by as little as it takes. What
// fits is left as it is.
QRect fitInto(const QRect& available, const QRect& window, const QMargins& frame = {});

}  // namespace WindowArrangement
