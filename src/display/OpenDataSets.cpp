/*
 * Keeps one process-wide list of open data sets: windows report opening, conversion and closing,
 * and each report on a listed set is passed on as a signal. Weak references sit beside raw
 * pointers at the same index, so the list owns nothing, and closing can find a set by its address
 * alone.
 */
#include "display/OpenDataSets.h"

#include <algorithm>

#include "data/DataSet.h"

OpenDataSets& OpenDataSets::instance() {
    static OpenDataSets registry;
    return registry;
}

void OpenDataSets::opened(const std::shared_ptr<DataSet>& data) {
    // A null set or one already listed is ignored, so a second report sends no second signal.
    if (!data || std::find(keys_.cbegin(), keys_.cend(), data.get()) != keys_.cend()) return;
    sets_.push_back(data);
    keys_.push_back(data.get());
    emit setOpened(data);
}

void OpenDataSets::closed(const DataSet* data) {
    const auto at = std::find(keys_.cbegin(), keys_.cend(), data);
    if (!data || at == keys_.cend()) return;
    // The same index is erased from both vectors, which keeps each key beside its own weak
    // reference.
    const auto index = at - keys_.cbegin();
    keys_.erase(at);
    sets_.erase(sets_.begin() + index);
    emit setClosed(data);
}

void OpenDataSets::changed(const std::shared_ptr<DataSet>& data) {
    if (data && std::find(keys_.cbegin(), keys_.cend(), data.get()) != keys_.cend())
        emit setChanged(data);
}

std::vector<std::shared_ptr<DataSet>> OpenDataSets::sets() const {
    std::vector<std::shared_ptr<DataSet>> alive;
    for (const std::weak_ptr<DataSet>& w : sets_)
        if (std::shared_ptr<DataSet> s = w.lock()) alive.push_back(std::move(s));
    return alive;
}
