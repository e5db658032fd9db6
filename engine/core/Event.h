#pragma once

#include "engine/core/Object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// A plain multicast callback. Handlers run in the order they were added, on the raiser's call; a handler
/// may raise further events, which run to completion inside it. A handler removed during a dispatch does
/// not run later in that dispatch; one added during a dispatch runs from the next raise. Removing a handler
/// that was never added changes nothing. Main thread only. Raised from a lifecycle callback, a handler may
/// destroy the event's owner at once: the world frees it only after the callbacks have returned.
///
/// A handler is identified by what it was added with: an object and member function (`Add(this,
/// &T::OnX)`), or a key chosen by the caller for a free callable. A member handler of an engine object
/// watches that object: once it is destroyed the handler is skipped and dropped, so a subscriber that
/// never removes itself cannot be called after its death. So is a free callable keyed by an engine object.
template <typename... Args> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T> void Add(T* owner, void (T::*method)(Args...)) {
        TokenRef life;
        if constexpr (std::is_base_of_v<Object, T>) life = owner->lifeRef();
        AddEntry(
            Identity(owner, method), [owner, method](Args... args) { (owner->*method)(args...); },
            std::move(life));
    }
    template <typename T> void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveEntry(Identity(owner, method));
    }
    /// Adds a free callable under `key`; remove it with the same key. A key that is an engine object is
    /// watched like the owner of a member handler.
    template <typename K> void Add(const K* key, std::function<void(Args...)> handler) {
        TokenRef life;
        if constexpr (std::is_base_of_v<Object, K>) life = key->lifeRef();
        AddEntry(Key{key, {}}, std::move(handler), std::move(life));
    }
    void Remove(const void* key) { RemoveEntry(Key{key, {}}); }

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
    /// Drops every handler (teardown of static events when their world ends).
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
    struct Key {
        const void* owner;
        unsigned char method[sizeof(void(Key::*)()) * 2];
        bool operator==(const Key& other) const {
            return owner == other.owner && std::memcmp(method, other.method, sizeof(method)) == 0;
        }
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> handler;
        /// The owning engine object's liveness; empty for plain owners and keyed callables.
        TokenRef life;
        bool removed = false;
        bool OwnerGone() const { return life.token() && !life.target(); }
    };

    template <typename T, typename M> static Key Identity(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key{owner, {}};
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }

    void AddEntry(Key key, std::function<void(Args...)> handler, TokenRef life) {
        _entries.push_back(std::make_unique<Entry>(Entry{key, std::move(handler), std::move(life)}));
    }
    /// Marks an entry whose owner is gone as removed; true if it was.
    bool DropIfOwnerGone(Entry& entry) {
        if (!entry.OwnerGone()) return false;
        entry.removed = true;
        _hasRemoved = true;
        return true;
    }
    void RemoveEntry(const Key& key) {
        // The most recent matching subscription goes, as with multicast delegates. One of a dead owner
        // never matches: a new object may live at its address.
        for (std::size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i]->removed || DropIfOwnerGone(*_entries[i]) || !(_entries[i]->key == key)) continue;
            if (_dispatchDepth > 0) {
                _entries[i]->removed = true;
                _hasRemoved = true;
            } else {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
        if (_hasRemoved && _dispatchDepth == 0) Compact();
    }
    void Compact() {
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
        _hasRemoved = false;
    }

    template <typename... A> friend class ScopedConnection;
    /// Expires when the event is destroyed; made on first request.
    std::weak_ptr<void> Lifetime() {
        if (!_lifetime) _lifetime = std::make_shared<char>();
        return _lifetime;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    int _dispatchDepth = 0;
    bool _hasRemoved = false;
    std::shared_ptr<void> _lifetime;
};

/// Removes a keyed handler from an event when it goes out of scope (for owners that can die first). It
/// knows whether its event still exists, so it may outlive the event.
template <typename... Args> class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Event<Args...>& event, std::function<void(Args...)> handler)
        : _event(&event), _eventLifetime(event.Lifetime()) {
        event.Add(this, std::move(handler));
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }
    void Disconnect() {
        if (connected()) _event->Remove(this);
        _event = nullptr;
        _eventLifetime.reset();
    }
    /// Still subscribed: neither disconnected nor outlived by its event.
    bool connected() const { return _event && !_eventLifetime.expired(); }

private:
    Event<Args...>* _event = nullptr;
    std::weak_ptr<void> _eventLifetime;
};

} // namespace engine
