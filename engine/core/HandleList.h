#pragma once

#include "engine/core/Handle.h"

#include <algorithm>
#include <vector>

namespace engine {

/// Lists of handles that objects join while enabled (renderers, cameras, effects, pointer surfaces).

/// Appends `item` unless it is listed already.
template <typename T> void AddOnce(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(&item);
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

/// Drops `item`, and with it every entry whose object has died, keeping the order of the rest.
template <typename T> void RemoveWithDead(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(&item);
    std::erase_if(list, [&](const Handle<T>& entry) { return entry == handle || !entry; });
}

} // namespace engine
