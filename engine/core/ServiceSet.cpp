/*
 * Keeps services in registration order and searches them one by one for the exact type, so a
 * service registered as a derived class is not found under its base.
 */
#include "engine/core/ServiceSet.h"

#include "engine/core/TypeName.h"

#include <stdexcept>

namespace engine {

void ServiceSet::Register(std::type_index type, void* service, std::shared_ptr<void> owned) {
    if (FindSlot(type))
        throw std::logic_error("a service of type " + TypeName(type) + " is already registered");
    _slots.push_back({type, service, std::move(owned)});
}

void* ServiceSet::FindSlot(std::type_index type) const {
    for (const Slot& slot : _slots)
        if (slot.type == type) return slot.service;
    return nullptr;
}

void ServiceSet::ThrowMissing(const std::type_info& type) {
    throw std::logic_error("no service of type " + TypeName(type) + " is registered with this world");
}

void ServiceSet::Clear() {
    // One at a time: a service's destructor may still look up the ones registered before it.
    while (!_slots.empty()) {
        // The slot stays listed until its service's destructor has returned. A lent service has no
        // owner here, so the reset leaves it untouched.
        std::shared_ptr<void> owned = std::move(_slots.back().owned);
        owned.reset();
        _slots.pop_back();
    }
}

} // namespace engine
