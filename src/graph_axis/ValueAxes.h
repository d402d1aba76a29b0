#pragma once

#include <memory>
#include <vector>

#include "graph_axis/ValueAxis.h"

class Series;

// The value axes of a graph, one per channel, numbered from 1 in channel
// order. Axes stay where they are while the collection grows.
class ValueAxes {
  public:
    // The axis of channel `index`; null for an index outside 1 … Count.
    ValueAxis* items(int index) const;
    int count() const { return static_cast<int>(items_.size()); }
    // Appends a new axis for `channel`, fitted to it.
    ValueAxis& addAndSet(std::shared_ptr<Series> channel);
    // Fits every axis to its channel.
    void dispTopBottomJust();

  private:
    std::vector<std::unique_ptr<ValueAxis>> items_;
};
