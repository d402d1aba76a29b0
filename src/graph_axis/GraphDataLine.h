#pragma once

#include <vector>

class GraphSeriesCopies;

// The data line of one channel picture and the statistics of the points it
// displays. The line keeps, for every pixel column of time, the highest and
// the lowest point of the column in time order, so that it draws at most two
// segments per column whatever the number of points, and a single spike is
// never lost. It runs on to one point beyond each edge of the displayed range;
// the picture's margins cut that off.
struct GraphDataLine {
    // The point where the pen starts; 0 when nothing is drawn.
    int firstPoint = 0;
    // The points drawn to, in drawing order. A point that begins a recording
    // is drawn as a single dot, without a line from the pen. A point that is
    // no finite number (missing, not-a-number, infinite) is a gap: nothing is
    // drawn to it, nor across it, and the point after it is drawn as a dot.
    std::vector<int> drawTo;
    // First and last point inside the displayed range; the number of points
    // + 1 and 0 when there is none.
    int startPoint = 1;
    int endPoint = 0;
    // Among the finite values of the points inside the range: the first point
    // of the lowest and of the highest value and the mean; 0 when there is
    // none.
    int minPoint = 0;
    int maxPoint = 0;
    double average = 0;
};

// The line of `channel` (from 1) for the displayed time range `left` …
// `right` with `daysPerPixel` days per pixel column. With time stamps in
// order it looks up each column's extremes instead of visiting every point,
// so its cost follows the picture's width rather than the number of points.
GraphDataLine buildDataLine(const GraphSeriesCopies& copies, int channel, double left, double right,
                            double daysPerPixel);

// The same line by visiting every point from the first one drawn on: what
// buildDataLine does when the time stamps are out of order, and the reference
// it is tested against.
GraphDataLine buildDataLinePointByPoint(const GraphSeriesCopies& copies, int channel, double left,
                                        double right, double daysPerPixel);
