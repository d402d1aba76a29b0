#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TimeAxis;
class ValueAxes;

// The displayed ranges of a graph: the time range and every channel's value
// range, as they stood at one moment.
struct GraphRanges {
    double start = 0;
    double end = 0;
    // Per channel from 1 (element 0 is channel 1): top and bottom.
    std::vector<std::pair<double, double>> values;

    static GraphRanges of(const TimeAxis& date, const ValueAxes& values);
    // Puts the ranges back on the axes, exactly as they were.
    void applyTo(TimeAxis& date, ValueAxes& values) const;
    friend bool operator==(const GraphRanges&, const GraphRanges&) = default;
};

// Where the user has been with the axes, to go back and forward through
// like a browser's history. Every change of the ranges that the user makes
// is a step; the changes of one gesture (a held button, a run of wheel
// turns, a drag) make one step together, so that going back undoes the
// gesture rather than each of its 50 ms steps.
class GraphZoomHistory {
  public:
    // Steps kept back; older ones are forgotten.
    static constexpr std::size_t DEPTH = 100;

    // The ranges changed from `before` to `after` in `gesture` (any number
    // but 0 for a gesture of its own); a change within the gesture of the
    // last step adds no step. Going forward is no longer possible.
    void changed(const GraphRanges& before, const GraphRanges& after, int gesture);
    bool canGoBack() const { return !back_.empty(); }
    bool canGoForward() const { return !forward_.empty(); }
    // The ranges to show instead of `present`; nothing at the end.
    std::optional<GraphRanges> back(const GraphRanges& present);
    std::optional<GraphRanges> forward(const GraphRanges& present);
    void clear();

  private:
    std::deque<GraphRanges> back_;
    std::vector<GraphRanges> forward_;
    int lastGesture_ = 0;
};

// Turns of the wheel on one axis in quick succession, with nothing else
// between, are one gesture: going back undoes the run, not each notch.
class WheelRun {
  public:
    // Turns closer together than this belong to one run.
    static constexpr int GESTURE_MS = 600;

    // The gesture of a turn of `axis` at tick `now` (milliseconds): the
    // run's while it goes on (its gesture is still `lastGesture`, the last
    // one made), else a new one from `newGesture`.
    int gestureOf(int axis, std::uint32_t now, int lastGesture,
                  const std::function<int()>& newGesture);

  private:
    int gesture_ = 0;
    int axis_ = -1;
    std::uint32_t tick_ = 0;
};
