#include "graph_axis/GraphDataLine.h"

#include <algorithm>
#include <cmath>

#include "graph_axis/GraphSeriesCopies.h"

namespace {

// The line starts one point before the first point in the range, at point 1
// when that is the first; none when every point lies before or after the
// range.
int firstPointToDraw(const GraphSeriesCopies& copies, double left, double right) {
    const int n = copies.size();
    if (n <= 0 || copies.time(n) < left || copies.time(1) > right) return 0;
    for (int j = 1; j <= n; ++j)
        if (copies.time(j) >= left) return j > 1 ? j - 1 : 1;
    return 1;
}

GraphDataLine emptyLine(const GraphSeriesCopies& copies) {
    GraphDataLine line;
    line.startPoint = copies.size() + 1;
    line.endPoint = 0;
    return line;
}

bool usable(const GraphSeriesCopies& copies, int channel) {
    return channel >= 1 && channel <= copies.channelCount() &&
           copies.values(channel).size() >= copies.size();
}

// Of a column's points, `j` is the highest so far instead of `k` (lowest
// when not `highest`): a later point of an equal value wins, and a point
// that is no finite number (a gap in the line) never does, but gives way to
// any that is.
bool takesOver(const IndexedValues& v, int j, int k, bool highest) {
    if (!std::isfinite(v[j])) return false;
    if (!std::isfinite(v[k])) return true;
    return highest ? v[j] >= v[k] : v[j] <= v[k];
}

// A bucket's two points in the order of their indices.
void flush(GraphDataLine& line, int highest, int lowest) {
    line.drawTo.push_back(std::min(highest, lowest));
    line.drawTo.push_back(std::max(highest, lowest));
}

}  // namespace

GraphDataLine buildDataLinePointByPoint(const GraphSeriesCopies& copies, int channel, double left,
                                        double right, double daysPerPixel) {
    GraphDataLine line = emptyLine(copies);
    if (!usable(copies, channel)) return line;
    const int first = firstPointToDraw(copies, left, right);
    if (first == 0) return line;
    const IndexedValues& v = copies.values(channel);
    const int n = copies.size();

    line.firstPoint = first;
    int highest = first;
    int lowest = first;
    double threshold = left;
    for (int j = first; j <= n; ++j) {
        const double t = copies.time(j);
        if (left <= t && t <= right) {
            line.startPoint = std::min(line.startPoint, j);
            line.endPoint = std::max(line.endPoint, j);
        }
        if (takesOver(v, j, highest, true)) highest = j;
        if (takesOver(v, j, lowest, false)) lowest = j;
        const bool last = t > right || j >= n;
        if (last || t >= threshold) {
            flush(line, highest, lowest);
            highest = lowest = std::max(highest, lowest);
            if (last) break;
            threshold = t + daysPerPixel;
        }
    }

    if (line.endPoint != 0) {
        // On equal values the earlier point wins; gaps count for nothing.
        int minPoint = 0;
        int maxPoint = 0;
        double sum = 0;
        int count = 0;
        for (int j = line.startPoint; j <= line.endPoint; ++j) {
            if (!std::isfinite(v[j])) continue;
            if (minPoint == 0 || v[j] < v[minPoint]) minPoint = j;
            if (maxPoint == 0 || v[j] > v[maxPoint]) maxPoint = j;
            sum += v[j];
            ++count;
        }
        line.minPoint = minPoint;
        line.maxPoint = maxPoint;
        if (count > 0) {
            line.average = sum / count;
            if (!std::isfinite(line.average)) line.average = v.mean(line.startPoint, line.endPoint);
        }
    }
    return line;
}

GraphDataLine buildDataLine(const GraphSeriesCopies& copies, int channel, double left, double right,
                            double daysPerPixel) {
    if (!usable(copies, channel)) return emptyLine(copies);
    const IndexedValues& v = copies.values(channel);
    // The look-ups need time stamps in order, and a column width and range
    // that move forward.
    if (!copies.timesAscending() || std::isnan(daysPerPixel) || !(left <= right)) {
        return buildDataLinePointByPoint(copies, channel, left, right, daysPerPixel);
    }
    GraphDataLine line = emptyLine(copies);
    const int n = copies.size();
    if (n <= 0 || copies.time(n) < left || copies.time(1) > right) return line;

    const int firstInRange = copies.firstAtOrAfter(left, 1);
    const int firstBeyond = copies.firstAfter(right, 1);
    const int first = firstInRange > 1 ? firstInRange - 1 : 1;
    if (firstInRange < firstBeyond) {
        line.startPoint = firstInRange;
        line.endPoint = firstBeyond - 1;
    }

    // Each bucket holds the point the last one was left at (its later
    // extreme) and the points after the last one's closing point up to the
    // first point at or past the threshold, past the range or the last point,
    // which closes it.
    line.firstPoint = first;
    int carried = first;
    int from = first;
    double threshold = left;
    for (;;) {
        const int closing = std::min({copies.firstAtOrAfter(threshold, from), firstBeyond, n});
        // As takesOver decides point by point: the run's extremes replace
        // the carried point when they reach it or it is a gap.
        const IndexedValues::Block run = v.run(from, closing);
        const bool carriedGap = !std::isfinite(v[carried]);
        const int highest = run.count > 0 && (carriedGap || run.max >= v[carried])
                                ? v.lastOf(from, closing, run.max, true)
                                : carried;
        const int lowest = run.count > 0 && (carriedGap || run.min <= v[carried])
                               ? v.lastOf(from, closing, run.min, false)
                               : carried;
        flush(line, highest, lowest);
        carried = std::max(highest, lowest);
        if (copies.time(closing) > right || closing >= n) break;
        threshold = copies.time(closing) + daysPerPixel;
        from = closing + 1;
    }

    if (line.endPoint != 0) {
        const IndexedValues::Block run = v.run(line.startPoint, line.endPoint);
        if (run.count > 0) {
            line.minPoint = v.firstOf(line.startPoint, line.endPoint, run.min, false);
            line.maxPoint = v.firstOf(line.startPoint, line.endPoint, run.max, true);
            line.average = v.mean(line.startPoint, line.endPoint);
        }
    }
    return line;
}
