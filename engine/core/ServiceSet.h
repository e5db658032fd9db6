#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

/// The services of one world (game data, save store, log, haptics, SDK fronts), one per type, looked up
/// by type. Owned services are freed in reverse order of registration, so a later one may use an earlier
/// one until its end.
class ServiceSet {
public:
    ServiceSet() = default;
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;
    ~ServiceSet() { Clear(); }

    /// Takes ownership of `service`; a second service of the same type is a logic_error.
    template <typename T> T& Adopt(std::unique_ptr<T> service) {
        T& ref = *service;
        Register(typeid(T), &ref, std::shared_ptr<void>(std::move(service)));
        return ref;
    }
    /// Lists an object the caller owns for at least as long as this set.
    template <typename T> T& Lend(T& service) {
        Register(typeid(T), &service, nullptr);
        return service;
    }
    template <typename T> T* Find() const { return static_cast<T*>(FindSlot(typeid(T))); }
    /// The registered T; a logic_error naming T when there is none.
    template <typename T> T& Get() const {
        if (T* service = Find<T>()) return *service;
        ThrowMissing(typeid(T));
    }
    /// Frees the owned services, last registered first.
    void Clear();

private:
    struct Slot {
        std::type_index type;
        void* service;
        std::shared_ptr<void> owned;
    };

    void Register(std::type_index type, void* service, std::shared_ptr<void> owned);
    void* FindSlot(std::type_index type) const;
    [[noreturn]] static void ThrowMissing(const std::type_info& type);

    std::vector<Slot> _slots;
};

} // namespace engine
