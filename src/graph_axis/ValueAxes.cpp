#include "graph_axis/ValueAxes.h"

ValueAxis* ValueAxes::Items(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return items_[static_cast<std::size_t>(index - 1)].get();
}

ValueAxis& ValueAxes::AddAndSet(std::shared_ptr<Series> channel) {
    auto item = std::make_unique<ValueAxis>();
    item->SetData(std::move(channel));
    items_.push_back(std::move(item));
    return *items_.back();
}

void ValueAxes::Disp_Top_Bottom_Just() {
    for (const auto& item : items_) item->Disp_Top_Bottom_Just();
}
