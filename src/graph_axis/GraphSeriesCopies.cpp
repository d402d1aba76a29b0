/*
 * Keeps per-channel copies of a data set's values in IndexedValues, a tree of block summaries in
 * which each level sums up 16 elements of the level below. GraphSeriesCopies keeps the time stamps
 * and recording starts alongside them. fill reads a data set in runs of 4096 points; when only
 * points were added it keeps the unchanged first points. Each channel is then resized, written
 * with set and summed up again with reindex, in that order. run combines loose points at a range's
 * ends with whole blocks ever higher up, and findFirst and findLast locate an extreme the same way
 * before descend walks down to its point. The time searches rely on the count of descending time
 * stamps that fill keeps.
 */
#include "graph_axis/GraphSeriesCopies.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DataSet.h"

namespace {

// Elements of a level that one element of the level above sums up.
constexpr int FAN = 16;

// The block of no finite value has max −∞ and min +∞, so merging it with another block leaves that
// block's extremes unchanged.
constexpr double INF = std::numeric_limits<double>::infinity();

template <typename T>
void resizeWithGrowth(std::vector<T>& v, std::size_t size, int growth) {
    // Reserving `growth` beyond the size when the capacity runs short lets later small growths fit
    // without moving; a negative growth adds nothing.
    if (v.capacity() < size) v.reserve(size + static_cast<std::size_t>(std::max(growth, 0)));
    v.resize(size);
}

}  // namespace

// ---- IndexedValues ----------------------------------------------------------

void IndexedValues::resize(int keep, int count, int growth) {
    count = std::max(count, 0);
    // Points past the present count cannot be kept, so keep is at most min(count_, count).
    keep = std::clamp(keep, 0, std::min(count_, count));
    // Gaps among the dropped points leave the gap count before they go.
    for (int p = keep + 1; p <= count_; ++p)
        if (!std::isfinite(values_[static_cast<std::size_t>(p)])) --gapCount_;
    resizeWithGrowth(values_, static_cast<std::size_t>(count) + 1, growth);
    // New points start at 0, a finite value, so the gap count needs no change until set writes
    // them.
    for (int p = keep + 1; p <= count; ++p) values_[static_cast<std::size_t>(p)] = 0;
    count_ = count;
}

void IndexedValues::set(int point, double value) {
    double& slot = values_[static_cast<std::size_t>(point)];
    // The count follows the slot's change: finite to gap adds one, gap to finite takes one away.
    if (!std::isfinite(slot)) --gapCount_;
    if (!std::isfinite(value)) ++gapCount_;
    slot = value;
}

IndexedValues::Block IndexedValues::at(int level, int element) const {
    if (level == 0) {
        const double v = values_[static_cast<std::size_t>(element) + 1];
        // A gap is the empty block, so it adds nothing when merged.
        if (!std::isfinite(v)) return {-INF, INF, 0, 0};
        return {v, v, v, 1};
    }
    return blocks_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(element)];
}

int IndexedValues::levelSize(int level) const {
    if (level == 0) return count_;
    return static_cast<int>(blocks_[static_cast<std::size_t>(level - 1)].size());
}

void IndexedValues::reindex(int fromPoint) {
    // Elements count from 0, so point fromPoint is element fromPoint − 1; each level up divides it
    // by FAN.
    int from = std::max(fromPoint - 1, 0);  // first changed element of the level
    int size = count_;
    std::size_t level = 0;
    while (size > 1) {
        // Example: 40 points give 3 blocks at level 1 and 1 block at level 2, where the loop
        // stops, leaving blocks_ with 2 levels.
        const int parents = (size + FAN - 1) / FAN;
        if (blocks_.size() <= level) blocks_.emplace_back();
        std::vector<Block>& above = blocks_[level];
        // Resizing keeps the blocks before from / FAN, which hold only unchanged elements; each
        // block from there on is summed again in whole.
        above.resize(static_cast<std::size_t>(parents));
        for (int b = from / FAN; b < parents; ++b) {
            const int first = b * FAN;
            const int end = std::min(first + FAN, size);
            Block sum = at(static_cast<int>(level), first);
            for (int e = first + 1; e < end; ++e) {
                const Block x = at(static_cast<int>(level), e);
                sum.max = std::max(sum.max, x.max);
                sum.min = std::min(sum.min, x.min);
                sum.sum += x.sum;
                sum.count += x.count;
            }
            above[static_cast<std::size_t>(b)] = sum;
        }
        from /= FAN;
        size = parents;
        ++level;
    }
    // Drops levels left over from a larger count, so blocks_ holds exactly the levels the present
    // count needs.
    blocks_.resize(level);
}

IndexedValues::Block IndexedValues::run(int a, int b) const {
    Block acc{-INF, INF, 0, 0};
    // Points of level 0 first: the ends of the run up to whole blocks.
    const double* v = values_.data() + 1;
    const auto point = [&acc](double x) {
        if (!std::isfinite(x)) return;
        acc.max = std::max(acc.max, x);
        acc.min = std::min(acc.min, x);
        acc.sum += x;
        ++acc.count;
    };
    // From here on, a and b are element indexes from 0.
    --a;
    --b;
    while (a <= b && a % FAN != 0) point(v[a++]);
    while (a <= b && (b + 1) % FAN != 0) point(v[b--]);
    // Then the whole blocks between them, a level higher each time.
    for (std::size_t level = 0; a <= b; ++level) {
        // Example: points 3 … 40 become elements 2 … 39. The loops above take elements 2 … 15 and
        // 32 … 39 singly, leaving 16 … 31, which this turns into block 1 of level 1, taken whole.
        a /= FAN;
        // b + 1 is a multiple of FAN here, so this is the last whole block inside the run.
        b = (b + 1) / FAN - 1;
        const Block* blocks = blocks_[level].data();
        const auto take = [&acc](const Block& x) {
            acc.max = std::max(acc.max, x.max);
            acc.min = std::min(acc.min, x.min);
            acc.sum += x.sum;
            acc.count += x.count;
        };
        while (a <= b && a % FAN != 0) take(blocks[a++]);
        while (a <= b && (b + 1) % FAN != 0) take(blocks[b--]);
    }
    return acc;
}

double IndexedValues::mean(int a, int b) const {
    const Block r = run(a, b);
    if (r.count == 0) return std::numeric_limits<double>::quiet_NaN();
    // A finite sum is divided directly; only a sum that overflowed needs the second pass.
    if (std::isfinite(r.sum)) return r.sum / r.count;
    // Values near the ends of the range add up beyond them: each value's
    // share of the mean is taken instead, which stays within them.
    double mean = 0;
    // a and b are points from 1 here, matching values_, whose slot 0 is unused.
    for (int p = a; p <= b; ++p) {
        const double x = values_[static_cast<std::size_t>(p)];
        if (std::isfinite(x)) mean += x / r.count;
    }
    return mean;
}

bool IndexedValues::holds(int level, int element, double value, bool highest) const {
    // Exact comparison suffices: a block's max or min is one of its values, carried up unchanged.
    if (level == 0) return values_[static_cast<std::size_t>(element) + 1] == value;
    const Block& x =
        blocks_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(element)];
    return (highest ? x.max : x.min) == value;
}

// From an element that holds the value, goes down one level at a time to its first child holding
// it (or, with `last`, its last), ending at an element of level 0.
int IndexedValues::descend(int level, int element, double value, bool highest, bool last) const {
    // A block holds the value, so one of its elements does.
    while (level > 0) {
        const int first = element * FAN;
        // The last block of a level may have fewer than FAN children.
        const int end = std::min(first + FAN, levelSize(level - 1));
        int found = -1;
        if (last) {
            for (int e = end - 1; e >= first && found < 0; --e)
                if (holds(level - 1, e, value, highest)) found = e;
        } else {
            for (int e = first; e < end && found < 0; ++e)
                if (holds(level - 1, e, value, highest)) found = e;
        }
        if (found < 0) return -1;
        element = found;
        --level;
    }
    return element;
}

int IndexedValues::findFirst(int level, int a, int b, double value, bool highest) const {
    if (a > b) return -1;
    // Elements before the first block boundary are checked one by one, in order, so the first hit
    // is the earliest.
    while (a <= b && a % FAN != 0) {
        if (holds(level, a, value, highest)) return descend(level, a, value, highest, false);
        ++a;
    }
    if (a > b) return -1;
    // tail is the first element after the last whole block: b + 1 when b ends a block, else the
    // start of b's block, but never before a.
    const int tail = (b + 1) % FAN == 0 ? b + 1 : std::max(a, b / FAN * FAN);
    // The whole blocks a / FAN … tail / FAN − 1 are searched one level up, before the tail
    // elements that follow them.
    if (a / FAN <= tail / FAN - 1) {
        const int found = findFirst(level + 1, a / FAN, tail / FAN - 1, value, highest);
        if (found >= 0) return found;
    }
    for (int e = tail; e <= b; ++e)
        if (holds(level, e, value, highest)) return descend(level, e, value, highest, false);
    return -1;
}

int IndexedValues::findLast(int level, int a, int b, double value, bool highest) const {
    if (a > b) return -1;
    while (a <= b && (b + 1) % FAN != 0) {
        if (holds(level, b, value, highest)) return descend(level, b, value, highest, true);
        --b;
    }
    if (a > b) return -1;
    // headEnd is the last element before the first whole block: a − 1 when a starts a block, else
    // the end of a's block, but never past b.
    const int headEnd = a % FAN == 0 ? a - 1 : std::min(b, (a / FAN + 1) * FAN - 1);
    if ((headEnd + 1) / FAN <= (b + 1) / FAN - 1) {
        const int found =
            findLast(level + 1, (headEnd + 1) / FAN, (b + 1) / FAN - 1, value, highest);
        if (found >= 0) return found;
    }
    for (int e = headEnd; e >= a; --e)
        if (holds(level, e, value, highest)) return descend(level, e, value, highest, true);
    return -1;
}

int IndexedValues::firstOf(int a, int b, double value, bool highest) const {
    // Points from 1 become elements from 0 and back again, so a miss (−1) comes out as point 0.
    return findFirst(0, a - 1, b - 1, value, highest) + 1;
}

int IndexedValues::lastOf(int a, int b, double value, bool highest) const {
    return findLast(0, a - 1, b - 1, value, highest) + 1;
}

// ---- GraphSeriesCopies ------------------------------------------------------

void GraphSeriesCopies::extract(const DataSet& data) {
    fill(data, 0);
}

void GraphSeriesCopies::extractAdded(const DataSet& data) {
    const bool sameChannels = data.dataValueCount() == channelCount();
    // Only a set that grew and has the same channels keeps its copied points. An equal or smaller
    // size, or a change of channels, copies everything again.
    fill(data, sameChannels && data.size() > count_ ? count_ : 0);
}

void GraphSeriesCopies::fill(const DataSet& data, int keep) {
    const int n = std::max(data.size(), 0);
    // keep cannot exceed what is copied now or what the data set holds.
    keep = std::clamp(keep, 0, std::min(count_, n));

    // Descents among the points about to be rewritten are taken out first; each one is counted
    // again below if it recurs when its time is read.
    for (int p = keep + 1; p <= count_; ++p) {
        const double t = times_[static_cast<std::size_t>(p)];
        // The negated test counts a not-a-number time as a descent, so timesAscending stays false
        // while any time is not a number.
        if (p > 1 && !(t >= times_[static_cast<std::size_t>(p) - 1])) --descents_;
    }
    if (keep == 0) descents_ = 0;
    resizeWithGrowth(times_, static_cast<std::size_t>(n) + 1, GROWTH_STEP);
    resizeWithGrowth(starts_, static_cast<std::size_t>(n) + 1, GROWTH_STEP);
    // Read in runs through one buffer, so that no value is built per point.
    constexpr int RUN = 4096;
    std::vector<double> run(RUN);
    const auto readRuns = [&](const Series& series, const auto& take) {
        for (int first = keep + 1; first <= n; first += RUN) {
            const int last = std::min(first + RUN - 1, n);
            series.convertedNumbers(first, last, run.data());
            for (int p = first; p <= last; ++p) take(p, run[static_cast<std::size_t>(p - first)]);
        }
    };
    readRuns(*data.recDate, [this](int p, double t) {
        times_[static_cast<std::size_t>(p)] = t;
        if (p > 1 && !(t >= times_[static_cast<std::size_t>(p) - 1])) ++descents_;
    });
    readRuns(*data.dataType, [this](int p, double mark) {
        // As a whole number, rounded half away from zero.
        const double m = std::round(mark);
        // Example: marks 1.5 and 2.4 both round to 2 and start a recording; 0.4 rounds to 0 and
        // does not.
        starts_[static_cast<std::size_t>(p)] = m == 1 || m == 2 ? 1 : 0;
    });

    channels_.resize(static_cast<std::size_t>(std::max(data.dataValueCount(), 0)));
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        IndexedValues& values = channels_[static_cast<std::size_t>(c - 1)];
        // A channel the data set does not supply keeps 0 at its new points.
        values.resize(keep, n, GROWTH_STEP);
        if (const auto channel = data.dataValue(c))
            readRuns(*channel, [&values](int p, double v) { values.set(p, v); });
        // Must follow the writes: the blocks from point keep + 1 on are summed from the values
        // just set.
        values.reindex(keep + 1);
    }
    // count_ changes only at the end, because the clamp and the descent loop above use the
    // previous count.
    count_ = n;
}

int GraphSeriesCopies::firstAtOrAfter(double t, int from) const {
    from = std::max(from, 1);
    if (from > count_) return count_ + 1;
    // The point sought is mostly near `from` (the next pixel column):
    // bracket it by doubling steps before searching the bracket.
    int low = from;
    int step = 1;
    // Doubling from `from` brackets the answer. Example: with t just above times_[6] and from = 1,
    // low goes to 2, then 4, and stops when times_[8] ≥ t, leaving 4 … 8 to search.
    while (low + step <= count_ && times_[static_cast<std::size_t>(low + step)] < t) {
        low += step;
        step *= 2;
    }
    const auto begin = times_.begin() + low;
    // The bracket ends at low + step or at the last point; lower_bound gives count_ + 1 only when
    // every time there is before t.
    const auto end = times_.begin() + std::min(low + step, count_) + 1;
    return static_cast<int>(std::lower_bound(begin, end, t) - times_.begin());
}

int GraphSeriesCopies::firstAfter(double t, int from) const {
    from = std::max(from, 1);
    if (from > count_) return count_ + 1;
    const auto begin = times_.begin() + from;
    const auto end = times_.begin() + count_ + 1;
    // upper_bound over the points from `from` on gives the first time strictly after t.
    return static_cast<int>(std::upper_bound(begin, end, t) - times_.begin());
}
