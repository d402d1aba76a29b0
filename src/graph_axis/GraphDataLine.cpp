#include "graph_axis/GraphDataLine.h"

#include <algorithm>
#include <cmath>

#include "graph_axis/GraphSeriesCopies.h"

namespace {

// The line starts one point before the first point in the range, at point 1
// when that is the first; none when every point lies before or after the
// range.
int FirstPointToDraw(const GraphSeriesCopies& copies, double left, double right) {
    const int n = copies.size();
    if (n <= 0 || copies.Time(n) < left || copies.Time(1) > right) return 0;
    for (int j = 1; j <= n; ++j)
        if (copies.Time(j) >= left) return j > 1 ? j - 1 : 1;
    return 1;
}

GraphDataLine Empty(const GraphSeriesCopies& copies) {
    GraphDataLine line;
    line.StartPoint = copies.size() + 1;
    line.EndPoint = 0;
    return line;
}

bool Usable(const GraphSeriesCopies& copies, int channel) {
    return channel >= 1 && channel <= copies.ChannelCount() &&
           copies.Values(channel).size() >= copies.size();
}

// A bucket's two points in the order of their indices.
void Flush(GraphDataLine& line, int highest, int lowest) {
    line.DrawTo.push_back(std::min(highest, lowest));
    line.DrawTo.push_back(std::max(highest, lowest));
}

}  // namespace

GraphDataLine BuildDataLinePointByPoint(const GraphSeriesCopies& copies, int channel, double left,
                                        double right, double daysPerPixel) {
    GraphDataLine line = Empty(copies);
    if (!Usable(copies, channel)) return line;
    const int first = FirstPointToDraw(copies, left, right);
    if (first == 0) return line;
    const IndexedValues& v = copies.Values(channel);
    const int n = copies.size();

    line.FirstPoint = first;
    int highest = first;
    int lowest = first;
    double threshold = left;
    for (int j = first; j <= n; ++j) {
        const double t = copies.Time(j);
        if (left <= t && t <= right) {
            line.StartPoint = std::min(line.StartPoint, j);
            line.EndPoint = std::max(line.EndPoint, j);
        }
        // On equal values the later point wins.
        if (v[j] >= v[highest]) highest = j;
        if (v[j] <= v[lowest]) lowest = j;
        const bool last = t > right || j >= n;
        if (last || t >= threshold) {
            Flush(line, highest, lowest);
            highest = lowest = std::max(highest, lowest);
            if (last) break;
            threshold = t + daysPerPixel;
        }
    }

    if (line.EndPoint != 0) {
        // On equal values the earlier point wins.
        int minPoint = line.StartPoint;
        int maxPoint = line.StartPoint;
        double sum = 0;
        for (int j = line.StartPoint; j <= line.EndPoint; ++j) {
            if (v[j] < v[minPoint]) minPoint = j;
            if (v[j] > v[maxPoint]) maxPoint = j;
            sum += v[j];
        }
        line.MinPoint = minPoint;
        line.MaxPoint = maxPoint;
        line.Average = sum / (line.EndPoint - line.StartPoint + 1);
    }
    return line;
}

GraphDataLine BuildDataLine(const GraphSeriesCopies& copies, int channel, double left, double right,
                            double daysPerPixel) {
    if (!Usable(copies, channel)) return Empty(copies);
    const IndexedValues& v = copies.Values(channel);
    // The look-ups need time stamps in order, values that compare, and a
    // column width and range that move forward.
    if (!copies.TimesAscending() || v.HasNaN() || std::isnan(daysPerPixel) || !(left <= right)) {
        return BuildDataLinePointByPoint(copies, channel, left, right, daysPerPixel);
    }
    GraphDataLine line = Empty(copies);
    const int n = copies.size();
    if (n <= 0 || copies.Time(n) < left || copies.Time(1) > right) return line;

    const int firstInRange = copies.FirstAtOrAfter(left, 1);
    const int firstBeyond = copies.FirstAfter(right, 1);
    const int first = firstInRange > 1 ? firstInRange - 1 : 1;
    if (firstInRange < firstBeyond) {
        line.StartPoint = firstInRange;
        line.EndPoint = firstBeyond - 1;
    }

    // Each bucket holds the point the last one was left at (its later
    // extreme) and the points after the last one's closing point up to the
    // first point at or past the threshold, past the range or the last point,
    // which closes it.
    line.FirstPoint = first;
    int carried = first;
    int from = first;
    double threshold = left;
    for (;;) {
        const int closing = std::min({copies.FirstAtOrAfter(threshold, from), firstBeyond, n});
        const IndexedValues::Block run = v.Run(from, closing);
        const int highest =
            run.max >= v[carried] ? v.LastOf(from, closing, run.max, true) : carried;
        const int lowest =
            run.min <= v[carried] ? v.LastOf(from, closing, run.min, false) : carried;
        Flush(line, highest, lowest);
        carried = std::max(highest, lowest);
        if (copies.Time(closing) > right || closing >= n) break;
        threshold = copies.Time(closing) + daysPerPixel;
        from = closing + 1;
    }

    if (line.EndPoint != 0) {
        const IndexedValues::Block run = v.Run(line.StartPoint, line.EndPoint);
        line.MinPoint = v.FirstOf(line.StartPoint, line.EndPoint, run.min, false);
        line.MaxPoint = v.FirstOf(line.StartPoint, line.EndPoint, run.max, true);
        line.Average = run.sum / (line.EndPoint - line.StartPoint + 1);
    }
    return line;
}
