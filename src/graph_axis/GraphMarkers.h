#pragma once

#include <QString>
#include <optional>

class GraphSeriesCopies;

// What the graph reads off its data at the two markers A and B, which are
// times on the time axis: the point nearest to each, and the extremes and
// mean of the points between them. Nothing here copies the data: runs are
// looked up in the series copies' blocks.
namespace GraphMarkers {

// The point whose time is nearest to `t` among all points, whatever the axis
// displays; half way between two points the earlier one. 0 when there is no
// point.
int nearestPoint(const GraphSeriesCopies& copies, double t);

// The points whose time lies between two times, both included.
struct RunStatistics {
    // First and last point of the run and how many points it holds; 0
    // when no point lies there.
    int firstPoint = 0;
    int lastPoint = 0;
    int count = 0;
    // Of the points with a finite value (those missing, not a number or
    // infinite are left out): their number and figures; 0 when there is none.
    int values = 0;
    double min = 0;
    double max = 0;
    double mean = 0;
    bool isEmpty() const { return count == 0; }
};
// Over the points of `channel` (from 1) from time `t1` to `t2` (in either
// order). With time stamps out of order, every point whose time lies between
// counts.
RunStatistics statisticsBetween(const GraphSeriesCopies& copies, int channel, double t1, double t2);

// One channel at the two markers; a marker that is not placed, or has no
// point, reads nothing.
struct ChannelReading {
    int pointA = 0;
    int pointB = 0;
    std::optional<double> valueA;
    std::optional<double> valueB;
    // B − A, when both read a finite value.
    std::optional<double> delta;
    // Between the two markers, when both are placed.
    RunStatistics between;
};
ChannelReading readChannel(const GraphSeriesCopies& copies, int channel, std::optional<double> a,
                           std::optional<double> b);

// A duration in days as the user reads it, to the second: "-00:00:30",
// "01:23:45", "3日 04:00:00" ("3 d 04:00:00" in English).
QString durationText(double days);

}  // namespace GraphMarkers
