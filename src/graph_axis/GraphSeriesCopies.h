#pragma once

#include <cstdint>
#include <vector>

class DataSet;

// The values of one series, numbered from 1, with their highest, lowest, sum
// and count by blocks of 16, 256, 4096, … points. The extremes of any run of
// points, and where they lie, are found in a number of steps that grows with
// the logarithm of the run's length rather than with the length. Only finite
// values count: a missing point (not-a-number) and an infinity are a gap,
// left out of every figure.
class IndexedValues {
  public:
    int size() const { return count_; }
    double operator[](int point) const { return values_[static_cast<std::size_t>(point)]; }
    // Some value is not a finite number.
    bool hasGaps() const { return gapCount_ > 0; }

    // Keeps points 1 … `keep` (at most the present count) and makes room for
    // `count` points in all, the capacity growing in steps of `growth` beyond
    // the count. Points after `keep` are then written with Set and summed up
    // again with Reindex.
    void resize(int keep, int count, int growth);
    void set(int point, double value);
    // Sums up the blocks that hold points from `fromPoint` on.
    void reindex(int fromPoint);

    // The highest and lowest finite value of a run of points, their sum and
    // their number; −∞, +∞, 0 and 0 when the run has none.
    struct Block {
        double max;
        double min;
        double sum;
        int count;
    };

    // Over the points a … b (1 ≤ a ≤ b ≤ size):
    Block run(int a, int b) const;
    double max(int a, int b) const { return run(a, b).max; }
    double min(int a, int b) const { return run(a, b).min; }
    double sum(int a, int b) const { return run(a, b).sum; }
    // The mean of the finite values, also where their sum would overflow;
    // not-a-number when there is none.
    double mean(int a, int b) const;
    // Every value is finite.
    bool allFinite(int a, int b) const { return run(a, b).count == b - a + 1; }
    // The first or the last point holding `value`, which must be the run's
    // highest (`highest`) or lowest value, of a run with a finite value.
    int firstOf(int a, int b, double value, bool highest) const;
    int lastOf(int a, int b, double value, bool highest) const;
    // The first or the last point holding the run's highest or lowest value.
    int firstOfMax(int a, int b) const { return firstOf(a, b, max(a, b), true); }
    int lastOfMax(int a, int b) const { return lastOf(a, b, max(a, b), true); }
    int firstOfMin(int a, int b) const { return firstOf(a, b, min(a, b), false); }
    int lastOfMin(int a, int b) const { return lastOf(a, b, min(a, b), false); }

  private:
    // Level 0 is the values; level k ≥ 1 is blocks_[k − 1], each element of
    // which sums up 16 elements of the level below. Elements are counted
    // from 0 (element e of level 0 is point e + 1).
    Block at(int level, int element) const;
    int levelSize(int level) const;
    bool holds(int level, int element, double value, bool highest) const;
    int descend(int level, int element, double value, bool highest, bool last) const;
    int findFirst(int level, int a, int b, double value, bool highest) const;
    int findLast(int level, int a, int b, double value, bool highest) const;

    std::vector<double> values_;  // slot 0 unused
    std::vector<std::vector<Block>> blocks_;
    int count_ = 0;
    int gapCount_ = 0;
};

// What the graph draws from: copies of a data set's time stamps, point marks
// and channel values (their converted values, as shown), read once per
// extraction instead of once per drawing. Points are numbered from 1.
class GraphSeriesCopies {
  public:
    // The copies grow this many points beyond the data set at a time, so that
    // a set growing point by point is rarely moved.
    static constexpr int GROWTH_STEP = 15000;

    // Rewrites every copy from the data set.
    void extract(const DataSet& data);
    // Copies only the points the data set gained since the last extraction
    // (all of them when it has as many or fewer, or other channels).
    void extractAdded(const DataSet& data);

    int size() const { return count_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }
    double time(int point) const { return times_[static_cast<std::size_t>(point)]; }
    // The point begins a recording (its mark is 1 or 2): the line does not
    // join it to the point before.
    bool startsRecording(int point) const { return starts_[static_cast<std::size_t>(point)] != 0; }
    // Channel numbers from 1.
    const IndexedValues& values(int channel) const {
        return channels_[static_cast<std::size_t>(channel - 1)];
    }
    // Every time stamp is at or after the one before (and none is naN).
    bool timesAscending() const { return descents_ == 0; }
    // The first point at or after `t`, and the first after `t`, among points
    // from ≥ 1 on; size + 1 when there is none. Only while timesAscending.
    int firstAtOrAfter(double t, int from) const;
    int firstAfter(double t, int from) const;

  private:
    void fill(const DataSet& data, int keep);

    std::vector<double> times_;         // slot 0 unused
    std::vector<std::uint8_t> starts_;  // slot 0 unused
    std::vector<IndexedValues> channels_;
    int count_ = 0;
    // Points whose time is before the previous point's (or not a number).
    int descents_ = 0;
};
