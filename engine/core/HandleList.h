#pragma once

#include "engine/core/Handle.h"

#include <algorithm>
#include <vector>

namespace engine {

/// Lists of weak handles kept by registries: objects list themselves once and leave on their own, taking
/// with them any entry whose object died without leaving.
template <typename T> void AddOnce(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(&item);
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

template <typename T> void RemoveWithDead(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(&item);
    std::erase_if(list, [&](const Handle<T>& entry) { return entry == handle || !entry; });
}

} // namespace engine
