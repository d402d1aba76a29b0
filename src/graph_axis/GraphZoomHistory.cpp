/*
 * Records the displayed ranges of a graph as snapshots and keeps them on back and forward stacks,
 * to undo and redo the user's changes. lastGesture_ merges the changes of one gesture into one
 * step. WheelRun decides which wheel turns belong to one gesture.
 */
#include "graph_axis/GraphZoomHistory.h"

#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"

GraphRanges GraphRanges::of(const TimeAxis& date, const ValueAxes& values) {
    GraphRanges r;
    r.start = date.shownStart;
    r.end = date.shownEnd;
    for (int c = 1; c <= values.count(); ++c) {
        const ValueAxis& axis = *values.items(c);
        r.values.emplace_back(axis.shownTop, axis.shownBottom);
    }
    return r;
}

void GraphRanges::applyTo(TimeAxis& date, ValueAxes& values) const {
    date.setDispDate(start, end);
    // Only channels present both on the axes and in the snapshot are set; the others keep their
    // ranges.
    for (int c = 1; c <= values.count() && c <= static_cast<int>(this->values.size()); ++c) {
        ValueAxis& axis = *values.items(c);
        axis.shownTop = this->values[static_cast<std::size_t>(c - 1)].first;
        axis.shownBottom = this->values[static_cast<std::size_t>(c - 1)].second;
    }
}

void GraphZoomHistory::changed(const GraphRanges& before, const GraphRanges& after, int gesture) {
    // No change makes no step, and the forward steps are kept.
    if (before == after) return;
    forward_.clear();
    // A change that continues the last step's gesture only clears the forward steps; the `before`
    // saved at its first change remains the step.
    if (gesture != 0 && gesture == lastGesture_ && !back_.empty()) return;
    lastGesture_ = gesture;
    back_.push_back(before);
    while (back_.size() > DEPTH) back_.pop_front();
}

std::optional<GraphRanges> GraphZoomHistory::back(const GraphRanges& present) {
    if (back_.empty()) return std::nullopt;
    GraphRanges r = std::move(back_.back());
    back_.pop_back();
    // The present ranges become the step forward, so forward returns to them.
    forward_.push_back(present);
    // A gesture that goes on after this starts a step of its own.
    lastGesture_ = 0;
    return r;
}

std::optional<GraphRanges> GraphZoomHistory::forward(const GraphRanges& present) {
    if (forward_.empty()) return std::nullopt;
    GraphRanges r = std::move(forward_.back());
    forward_.pop_back();
    back_.push_back(present);
    lastGesture_ = 0;
    return r;
}

void GraphZoomHistory::clear() {
    back_.clear();
    forward_.clear();
    lastGesture_ = 0;
}

int WheelRun::gestureOf(int axis, std::uint32_t now, int lastGesture,
                        const std::function<int()>& newGesture) {
    const bool goesOn = gesture_ != 0 && gesture_ == lastGesture && axis_ == axis &&
                        static_cast<std::int32_t>(now - tick_) < GESTURE_MS;
    if (!goesOn) gesture_ = newGesture();
    axis_ = axis;
    tick_ = now;
    return gesture_;
}
