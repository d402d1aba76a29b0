#pragma once

#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "graph_axis/GraphAxis.h"

class Series;
class ValueAxis;

// The time axis that every channel picture of a graph shares: the displayed
// time range, how it maps to a picture, the time grid step and the points
// inside the range. Times are day counts since 1899-12-30 00:00. Nothing but
// the range operations keeps the range ordered or within the limits.
class TimeAxis {
  public:
    // A time grid step: `count` times `unit` days. A unit of 0 is no step.
    struct DateLevel {
        double unit = 0;
        int count = 0;
        friend bool operator==(const DateLevel&, const DateLevel&) = default;
    };
    // The steps to choose from, finest first.
    static const std::array<DateLevel, 33> DATE_LEVEL_TABLE;

    // Origin of the pictures' x coordinate: x = time − origin.
    double origin = 0;
    // Earliest and latest time the axis may display.
    double limitStart = GraphAxis::DATE_START;
    double limitEnd = GraphAxis::DATE_END;
    // Time at the left and right edge of the plot area; a new axis displays
    // everything it may.
    double shownStart = GraphAxis::DATE_START;
    double shownEnd = GraphAxis::DATE_END;
    // Time at the left and right edge of the whole picture (plot area and
    // margins); set by moniDateSet.
    double pictureStart = 0;
    double pictureEnd = 0;
    // Days per pixel column.
    double daysPerPixel = 0;
    // Time grid step; no step until dateLevelSet has chosen one.
    DateLevel gridStep;
    // First and last point inside the displayed range; the number of points
    // + 1 and 0 when there is none. Written by the drawing.
    int firstShownPoint = 1;
    int lastShownPoint = 0;
    // The data set's time stamps.
    std::shared_ptr<Series> timeSeries;

    // Keeps the time stamps and fits the range to them.
    void setData(std::shared_ptr<Series> series);
    // From the earliest to the latest time stamp. A single point (or none)
    // shows from that point to the end of what the axis may display.
    void dispLeftRightJust();
    void setDispDate(double start, double end);

    // Zoom by one step about the centre. Zooming in stops at a span of one
    // minute; zooming out at the whole of what the axis may display, keeping
    // the span inside it. Each range operation returns whether the range
    // changed.
    bool dispDateZoomIn();
    bool dispDateZoomOut();
    // Shift by 5 % of the span, up to the earliest or latest time the axis
    // may display, keeping the span.
    bool dispDateLeft();
    bool dispDateRight();
    // The time range from the larger and smaller x, and `channel`'s value
    // range from the larger and smaller y, of two corners in picture
    // coordinates. No limits apply.
    void dispAreaSet(ValueAxis& channel, double x1, double y1, double x2, double y2);
    // The time range from the smaller to the larger of two picture x
    // coordinates, the value ranges untouched. No limits apply, as for
    // dispAreaSet.
    void dispTimeAreaSet(double x1, double x2);
    // Zooms by `factor` (above 1 in, below 1 out) about time `t`, which keeps
    // its place in the range. The same limits as the zoom steps hold: in
    // stops at a span of one minute, out at the whole of what the axis may
    // display; a range that would cross an end is moved back inside, keeping
    // its span.
    bool zoomAbout(double t, double factor);

    // The origin in the middle of the displayed range.
    void baseDateSet();
    // Picture geometry for a picture `pictureWidth` pixels wide whose "A" is
    // `charWidth` pixels wide: six of them stay free on each side of the plot
    // area. Returns false and changes nothing when the picture has no room
    // for a plot area or the range is empty, reversed or not finite.
    bool moniDateSet(double pictureWidth, double charWidth);
    // Grid step for the same picture, `labelWidth` being the width of a date
    // label: the first step of the table longer than the time one label
    // covers, or the last. Returns false and changes nothing when no step
    // can be chosen.
    bool dateLevelSet(double pictureWidth, double labelWidth);
    // The next time grid line after `t` with the present step; DATE_END
    // when there is none (no step, or a time outside the calendar), which
    // ends any loop over the lines.
    double nextDateLevel(double t) const;
    // The vertical grid lines inside the displayed range: from the first line
    // after its left edge to the last line before its right edge (a line
    // within a millisecond of the edge is on it), none at or after DATE_END.
    std::vector<double> dateGridLines() const;

    // A time as the labels under a grid line give it: the date, and the time
    // of day under it.
    static std::pair<QString, QString> clockLabels(double t);

    // A time to its picture x coordinate and back.
    double timeToX(double t) const { return t - origin; }
    double xToTime(double x) const { return x + origin; }
    // A time to its pixel column in a picture `pictureWidth` pixels wide, and
    // back; naN while there is no picture geometry.
    double timeToColumn(double t, double pictureWidth) const;
    double columnToTime(double column, double pictureWidth) const;
};
