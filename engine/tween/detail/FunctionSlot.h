#pragma once

#ifndef BENDRUN_OWN_ENGINE_TWEEN
#error "engine/tween/detail/ belongs to engine_tween: other modules use its public headers"
#endif

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

/// Holds one std::function of a tweenable signature; the record's access table knows which one and
/// destroys it. Records never move (pooled in fixed chunks), so the function is never relocated.
class FunctionSlot {
public:
    template <typename F> void Emplace(F&& function) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= sizeof(_bytes) && alignof(Stored) <= alignof(std::function<void()>));
        new (_bytes) Stored(std::forward<F>(function));
    }
    template <typename F> F& As() { return *std::launder(reinterpret_cast<F*>(_bytes)); }
    template <typename F> void Destroy() { As<F>().~F(); }

private:
    alignas(std::function<void()>) std::byte _bytes[sizeof(std::function<void()>)];
};

} // namespace engine
