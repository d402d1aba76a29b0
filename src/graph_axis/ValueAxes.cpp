/*
 * Holds one owned ValueAxis per channel. Axes are looked up by a 1-based index and fitted in the
 * order they were added.
 */
#include "graph_axis/ValueAxes.h"

ValueAxis* ValueAxes::items(int index) const {
    if (index < 1 || index > count()) return nullptr;
    // Index 1 is vector element 0.
    return items_[static_cast<std::size_t>(index - 1)].get();
}

ValueAxis& ValueAxes::addAndSet(std::shared_ptr<Series> channel) {
    auto item = std::make_unique<ValueAxis>();
    item->setData(std::move(channel));
    items_.push_back(std::move(item));
    return *items_.back();
}

void ValueAxes::dispTopBottomJust() {
    for (const auto& item : items_) item->dispTopBottomJust();
}
