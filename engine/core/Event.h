#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A plain multicast callback. Handlers run in the order they were added, on the raiser's call; a handler
/// may raise further events, which run to completion inside it. A handler removed during a dispatch does
/// not run later in that dispatch; one added during a dispatch runs from the next raise. Removing a handler
/// that was never added changes nothing. Main thread only. Raised from a lifecycle callback, a handler may
/// destroy the event's owner at once: the world frees it only after the callbacks have returned.
///
/// A handler is identified by what it was added with: an object and member function (`Add(this,
/// &T::OnX)`), or a key chosen by the caller for a free callable.
template <typename... Args> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T> void Add(T* owner, void (T::*method)(Args...)) {
        AddEntry(Identity(owner, method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <typename T> void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveEntry(Identity(owner, method));
    }
    /// Adds a free callable under `key`; remove it with the same key.
    void Add(const void* key, std::function<void(Args...)> handler) {
        AddEntry(Key{key, {}}, std::move(handler));
    }
    void Remove(const void* key) { RemoveEntry(Key{key, {}}); }

    void Raise(Args... args) {
        if (_entries.empty()) return;
        const std::size_t count = _entries.size();
        ++_dispatchDepth;
        for (std::size_t i = 0; i < count; ++i) {
            // Entries live on the heap, so one stays put while a handler adds others.
            Entry& entry = *_entries[i];
            if (!entry.removed) entry.handler(args...);
        }
        if (--_dispatchDepth == 0 && _hasRemoved) Compact();
    }

    std::size_t subscriberCount() const {
        std::size_t count = 0;
        for (const auto& entry : _entries)
            count += entry->removed ? 0 : 1;
        return count;
    }
    bool HasSubscribers() const { return subscriberCount() > 0; }
    /// Drops every handler (teardown of static events between runs).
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
        bool removed = false;
    };

    template <typename T, typename M> static Key Identity(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key{owner, {}};
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }

    void AddEntry(Key key, std::function<void(Args...)> handler) {
        _entries.push_back(std::make_unique<Entry>(Entry{key, std::move(handler)}));
    }
    void RemoveEntry(const Key& key) {
        // The most recent matching subscription goes, as with multicast delegates.
        for (std::size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i]->removed || !(_entries[i]->key == key)) continue;
            if (_dispatchDepth > 0) {
                _entries[i]->removed = true;
                _hasRemoved = true;
            } else {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
    void Compact() {
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
        _hasRemoved = false;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    int _dispatchDepth = 0;
    bool _hasRemoved = false;
};

/// Removes a keyed handler from an event when it goes out of scope (for owners that can die first).
template <typename... Args> class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Event<Args...>& event, std::function<void(Args...)> handler) : _event(&event) {
        event.Add(this, std::move(handler));
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }
    void Disconnect() {
        if (_event) _event->Remove(this);
        _event = nullptr;
    }

private:
    Event<Args...>* _event = nullptr;
};

} // namespace engine
