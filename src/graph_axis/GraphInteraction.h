#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

#include "graph_axis/GraphAxis.h"

class ValueAxis;
class TimeAxis;
class GraphSeriesCopies;

// What the graph works out from the mouse, without widgets: where a pixel of
// a channel picture lies in picture coordinates (x = time −
// origin, y = value), the plot area a drag is held to, whether a
// drag is big enough to zoom to, and the point the cursor read-out shows.
namespace GraphInteraction {

// A drag zooms only when it covers at least a minute across and half a unit
// of the channel up or down: what the zoom buttons stop at.
inline constexpr double MIN_DRAG_TIME = GraphAxis::ONE_MINUTE;
inline constexpr double MIN_DRAG_VALUE = GraphAxis::MIN_VALUE_SPAN;

// The picture coordinates of a pixel position in a picture of `size` pixels
// drawn with the present geometry of `date` and `value`; nothing while either
// axis has no picture geometry.
std::optional<QPointF> pixelToPicture(const TimeAxis& date, const ValueAxis& value, QSizeF size,
                                      QPointF pixel);
// And back; nothing while either axis has no picture geometry.
std::optional<QPointF> pictureToPixel(const TimeAxis& date, const ValueAxis& value, QSizeF size,
                                      QPointF picture);

// A position held to the plot area: x to the displayed time range, y to the
// channel's displayed value range.
QPointF clampToPlot(const TimeAxis& date, const ValueAxis& value, QPointF picture);

// Whether a drag from `start` to `end` (picture coordinates) is big enough to
// zoom to.
bool dragBigEnough(QPointF start, QPointF end);
// The same for a drag that zooms the time axis only: a minute across.
bool timeDragBigEnough(QPointF start, QPointF end);

// The point whose time is nearest to picture x coordinate `x`; 0 when there
// is none: no points, no point in the displayed range, or x outside it. Left
// of the first point that is point 1, right of the last the last one; half
// way between two points the earlier one. A point outside the range is only
// chosen when it is the nearer neighbour of a point inside it, or the only
// one beside x.
int nearestPoint(const GraphSeriesCopies& copies, const TimeAxis& date, double x);

}  // namespace GraphInteraction
