/*
 * Owns one value-axis item per channel, added in order; Items takes numbers from 1 and returns
 * null outside 1 … Count.
 */
#include "display/Class_AllGraphValue.h"

Class_SUB_DATA* Class_AllGraphValue::Items(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return items_[static_cast<std::size_t>(index - 1)].get();
}

Class_SUB_DATA& Class_AllGraphValue::AddAndSet(std::shared_ptr<Series> channel) {
    auto item = std::make_unique<Class_SUB_DATA>();
    item->SetData(std::move(channel));
    items_.push_back(std::move(item));
    return *items_.back();
}

void Class_AllGraphValue::Disp_Top_Bottom_Just() {
    for (const auto& item : items_) item->Disp_Top_Bottom_Just();
}
