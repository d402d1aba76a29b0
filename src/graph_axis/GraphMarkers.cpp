/*
 * Reads one channel of the graph's series copies at the two markers. nearestPoint finds the point
 * closest to a time, and statisticsBetween gathers the finite values between two times.
 * readChannel combines both for markers A and B. Where the time stamps ascend, points are found by
 * binary search and the run's figures come from the channel's block sums; otherwise every point is
 * visited.
 */
#include "graph_axis/GraphMarkers.h"

#include <algorithm>
#include <cmath>

#include "core/DateTimeSerial.h"
#include "graph_axis/GraphAxis.h"
#include "graph_axis/GraphSeriesCopies.h"

namespace GraphMarkers {

namespace {

// A channel counts only when its number is in range and its copy holds at least as many points as
// there are time stamps, so every point index used below stays within its values.
bool usable(const GraphSeriesCopies& copies, int channel) {
    return channel >= 1 && channel <= copies.channelCount() &&
           copies.values(channel).size() >= copies.size();
}

// The nearer of two points to t, the earlier on equal distances.
int nearer(const GraphSeriesCopies& copies, int before, int after, double t) {
    // Ties go to `before`: with times 10 and 20 and t = 15, both distances are 5 and the earlier
    // point wins.
    return t - copies.time(before) <= copies.time(after) - t ? before : after;
}

// Every point visited: time stamps out of order. Extremes and sum as the
// data line's statistics take them, of the finite values.
RunStatistics pointByPoint(const GraphSeriesCopies& copies, int channel, double low, double high) {
    RunStatistics s;
    const IndexedValues& v = copies.values(channel);
    double sum = 0;
    for (int j = 1; j <= copies.size(); ++j) {
        const double t = copies.time(j);
        // The negated test also leaves out a point whose time is not a number.
        if (!(low <= t && t <= high)) continue;
        if (s.count == 0) s.firstPoint = j;
        s.lastPoint = j;
        ++s.count;
        const double x = v[j];
        if (!std::isfinite(x)) continue;
        if (s.values == 0) s.min = s.max = x;
        if (x < s.min) s.min = x;
        if (x > s.max) s.max = x;
        sum += x;
        ++s.values;
    }
    // With no finite value the mean stays 0.
    if (s.values > 0) s.mean = sum / s.values;
    if (!std::isfinite(s.mean)) {
        // A sum beyond the largest double: each value's share instead.
        s.mean = 0;
        for (int j = 1; j <= copies.size(); ++j) {
            const double t = copies.time(j);
            if (low <= t && t <= high && std::isfinite(v[j])) s.mean += v[j] / s.values;
        }
    }
    return s;
}

}  // namespace

int nearestPoint(const GraphSeriesCopies& copies, double t) {
    const int n = copies.size();
    // No points, or a time that is not a number, reads no point.
    if (n < 1 || std::isnan(t)) return 0;
    if (copies.timesAscending()) {
        const int after = copies.firstAtOrAfter(t, 1);
        // Past the last time stamp the last point is nearest; at or before the first, the first
        // one is.
        if (after > n) return n;
        if (after == 1) return 1;
        return nearer(copies, after - 1, after, t);
    }
    // Out of order, a linear scan; the strict comparison keeps the lower-numbered point on equal
    // distances.
    int best = 1;
    for (int j = 2; j <= n; ++j)
        if (std::fabs(copies.time(j) - t) < std::fabs(copies.time(best) - t)) best = j;
    return best;
}

RunStatistics statisticsBetween(const GraphSeriesCopies& copies, int channel, double t1,
                                double t2) {
    if (!usable(copies, channel) || std::isnan(t1) || std::isnan(t2)) return {};
    const double low = std::min(t1, t2);
    const double high = std::max(t1, t2);
    const IndexedValues& v = copies.values(channel);
    if (!copies.timesAscending()) return pointByPoint(copies, channel, low, high);
    RunStatistics s;
    const int first = copies.firstAtOrAfter(low, 1);
    // firstAfter − 1 is the last point at or before `high`. Example: with times 1, 2, 3, 4 and
    // marker times 3.5 and 1.5, low = 1.5 and high = 3.5 give points 2 … 3.
    const int last = copies.firstAfter(high, 1) - 1;
    // No time stamp lies between the two times, so the result is empty.
    if (first > last) return s;
    const IndexedValues::Block run = v.run(first, last);
    s.firstPoint = first;
    s.lastPoint = last;
    s.count = last - first + 1;
    // The block's count holds only finite values, so `values` may be less than `count`.
    s.values = run.count;
    if (s.values > 0) {
        s.min = run.min;
        s.max = run.max;
        s.mean = v.mean(first, last);
    }
    return s;
}

ChannelReading readChannel(const GraphSeriesCopies& copies, int channel, std::optional<double> a,
                           std::optional<double> b) {
    ChannelReading r;
    if (!usable(copies, channel)) return r;
    const IndexedValues& v = copies.values(channel);
    if (a) r.pointA = nearestPoint(copies, *a);
    if (b) r.pointB = nearestPoint(copies, *b);
    if (r.pointA > 0) r.valueA = v[r.pointA];
    if (r.pointB > 0) r.valueB = v[r.pointB];
    // A missing point has no difference to another.
    if (r.valueA && r.valueB && std::isfinite(*r.valueA) && std::isfinite(*r.valueB))
        r.delta = *r.valueB - *r.valueA;
    // The statistics use the marker times themselves, not the times of the points nearest to them.
    if (a && b) r.between = statisticsBetween(copies, channel, *a, *b);
    return r;
}

QString durationText(double days) {
    return DateTimeSerial::durationText(days);
}

}  // namespace GraphMarkers
