#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>

namespace engine {

/// Shared liveness record of one engine object. The object clears `target` when it dies; handles keep the
/// record itself alive, so a stale handle reads empty instead of dangling. Main thread only (not atomic).
struct LifeToken {
    void* target = nullptr;
    uint32_t refs = 0;
};

/// Counted reference to a LifeToken; the building block of Handle<T>.
class TokenRef {
public:
    TokenRef() = default;
    explicit TokenRef(LifeToken* token) : _token(token) { Retain(); }
    TokenRef(const TokenRef& other) : _token(other._token) { Retain(); }
    TokenRef(TokenRef&& other) noexcept : _token(std::exchange(other._token, nullptr)) {}
    TokenRef& operator=(TokenRef other) noexcept {
        std::swap(_token, other._token);
        return *this;
    }
    ~TokenRef() { Release(); }

    void* target() const { return _token ? _token->target : nullptr; }
    LifeToken* token() const { return _token; }
    bool operator==(const TokenRef& other) const { return _token == other._token; }

    /// Out of line: GCC 12 misreads the inlined count-and-delete as a use after free.
    static void FreeToken(LifeToken* token);

private:
    void Retain() {
        if (_token) ++_token->refs;
    }
    void Release() {
        if (_token && --_token->refs == 0) FreeToken(_token);
    }

    LifeToken* _token = nullptr;
};

/// Fails the dereference of an empty Handle<T> with a logic_error naming T.
[[noreturn]] void ThrowEmptyHandle(const std::type_info& type);

/// Weak reference to a GameObject or Component that reads empty once its target is destroyed.
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <typename U> Handle(U* target) requires std::is_convertible_v<U*, T*> {
        if (target) {
            _ref = target->lifeRef();
            _ptr = target;
        }
    }
    template <typename U>
    Handle(const Handle<U>& other) requires std::is_convertible_v<U*, T*> : _ref(other.ref()),
                                                                            _ptr(other.Get()) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return _ref.target() ? _ptr : nullptr; }
    /// The live target; an empty handle throws (naming T) instead of handing out a null pointer.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) ThrowEmptyHandle(typeid(T));
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool isAlive() const { return Get() != nullptr; }
    /// Two handles are equal when they were made from the same object (alive or not).
    template <typename U> bool operator==(const Handle<U>& other) const { return _ref == other.ref(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const TokenRef& ref() const { return _ref; }

private:
    TokenRef _ref;
    T* _ptr = nullptr;
};

} // namespace engine
