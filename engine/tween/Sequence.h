#pragma once

#include "engine/tween/Tween.h"

namespace engine {

/// A timeline of tweens, nested sequences and callbacks, played as one tween. Build it before its first
/// tick; a tween added to it is driven by it from then on (its own update type and time scale are
/// ignored). Its ease defaults to linear and warps the whole playhead.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// At the current end.
    Sequence& Append(const Tween& tween);
    /// At the start of the most recently added item.
    Sequence& Join(const Tween& tween);
    /// At `time` seconds; nothing shifts, the duration grows if needed.
    Sequence& Insert(float time, const Tween& tween);
    /// At 0, shifting every item by the tween's full length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    /// Shifts every item by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    /// At 0, without shifting anything.
    Sequence& PrependCallback(std::function<void()> callback);

private:
    friend class TweenService;
    Sequence(const TokenRef& service, uint32_t index, uint32_t generation)
        : Tween(service, index, generation) {}
};

} // namespace engine
