#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// A plain multicast callback. Handlers run in the order they were added, on the raiser's call; a handler
/// may raise further events, which run to completion inside it. A handler disconnected during a dispatch
/// does not run later in that dispatch; one added during a dispatch runs from the next raise. Main thread
/// only. Raised from a lifecycle callback, a handler may destroy the event's owner at once: the world frees
/// it only after the callbacks have returned.
///
/// `Add` returns the subscription's `Connection`; the subscriber keeps it (usually as a member) for as long
/// as it listens. A handler added for an engine object, as an object and member function (`Add(this,
/// &T::OnX)`) or as a free callable with the object as its owner, also watches that object: once it is
/// destroyed the handler is skipped and dropped, so a released connection cannot call a dead subscriber.
template <typename... Args> class Event final : private ConnectionSource {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        // Connections that outlive the event see it gone before its handlers are destroyed.
        _self.reset();
    }

    template <typename T> Connection Add(T* owner, void (T::*method)(Args...)) {
        return AddEntry([owner, method](Args... args) { (owner->*method)(args...); }, LifeOf(owner));
    }
    /// Adds a free callable; `owner` is watched when it is an engine object.
    template <typename K> Connection Add(const K* owner, std::function<void(Args...)> handler) {
        return AddEntry(std::move(handler), LifeOf(owner));
    }

    void Raise(Args... args) {
        if (_entries.empty()) return;
        const std::size_t count = _entries.size();
        ++_dispatchDepth;
        for (std::size_t i = 0; i < count; ++i) {
            // Entries live on the heap, so one stays put while a handler adds others.
            Entry& entry = *_entries[i];
            if (!entry.removed && !DropIfOwnerGone(entry)) entry.handler(args...);
        }
        if (--_dispatchDepth == 0 && _hasRemoved) Compact();
    }

    std::size_t subscriberCount() const {
        std::size_t count = 0;
        for (const auto& entry : _entries)
            count += entry->removed || entry->OwnerGone() ? 0 : 1;
        return count;
    }
    bool hasSubscribers() const { return subscriberCount() > 0; }
    /// Drops every handler (teardown of static events when their world ends); their connections then
    /// read disconnected.
    void Clear() {
        if (_dispatchDepth > 0) {
            for (auto& entry : _entries)
                entry->removed = true;
            _hasRemoved = true;
        } else {
            _entries.clear();
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void(Args...)> handler;
        /// The owning engine object's liveness; empty for other owners.
        TokenRef life;
        bool removed = false;
        bool OwnerGone() const { return life.token() && !life.target(); }
    };

    template <typename T> static TokenRef LifeOf(const T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner->lifeRef();
        else
            return {};
    }

    Connection AddEntry(std::function<void(Args...)> handler, TokenRef life) {
        if (!_self)
            _self = std::shared_ptr<ConnectionSource>(static_cast<ConnectionSource*>(this),
                                                      [](ConnectionSource*) {});
        const std::uint64_t id = ++_lastId;
        _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), std::move(life)}));
        return Connection(_self, id);
    }
    /// Marks an entry whose owner is gone as removed; true if it was.
    bool DropIfOwnerGone(Entry& entry) {
        if (!entry.OwnerGone()) return false;
        entry.removed = true;
        _hasRemoved = true;
        return true;
    }
    /// The entry with `id`, or the end: ids grow in the order entries are added, and stay in that order.
    auto Find(std::uint64_t id) const {
        const auto at = std::lower_bound(
            _entries.begin(), _entries.end(), id,
            [](const std::unique_ptr<Entry>& entry, std::uint64_t wanted) { return entry->id < wanted; });
        return at != _entries.end() && (*at)->id == id ? at : _entries.end();
    }
    void Disconnect(std::uint64_t id) final {
        const auto at = Find(id);
        if (at == _entries.end()) return;
        if (_dispatchDepth > 0) {
            (*at)->removed = true;
            _hasRemoved = true;
        } else {
            _entries.erase(at);
        }
    }
    bool IsConnected(std::uint64_t id) const final {
        const auto at = Find(id);
        return at != _entries.end() && !(*at)->removed && !(*at)->OwnerGone();
    }
    void Compact() {
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
        _hasRemoved = false;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _lastId = 0;
    int _dispatchDepth = 0;
    bool _hasRemoved = false;
    /// What connections reach the event through (owning nothing); made on the first `Add`.
    std::shared_ptr<ConnectionSource> _self;
};

} // namespace engine
