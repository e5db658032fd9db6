#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {

/// What a shortcut's read and write are handed: the object the tween is tagged with (checked alive before
/// every call), the axis of an axis-constrained shortcut and the name of a named property.
struct ShortcutTarget {
    Object& object;
    int axis;
    const std::string& name;

    template <typename T> T& As() const { return static_cast<T&>(object); }
};

/// How a shortcut of a module built on the tween service (canvas elements, renderers, materials) reads and
/// writes what it animates. One static table per kind, given to TweenService::CreateShortcut.
struct ShortcutAccess {
    void (*read)(const ShortcutTarget& target, Vector4& value);
    void (*write)(const ShortcutTarget& target, const Vector4& value);
    /// Components that are tweened, snapped and measured (1..4).
    uint8_t components = 1;
    /// A speed-based duration counts whole transitions (colours) instead of the length of the change.
    bool unitLength = false;
};

namespace shortcutaccess {

/// Every channel of a component's `color`; speed-based, one full transition per unit.
template <typename T> const ShortcutAccess& Color() {
    static const ShortcutAccess access{
        .read = [](const ShortcutTarget& t, Vector4& v) { v = t.As<T>().color; },
        .write = [](const ShortcutTarget& t, const Vector4& v) { t.As<T>().color = v; },
        .components = 4,
        .unitLength = true,
    };
    return access;
}

/// Only the alpha of a component's `color`, read fresh every tick.
template <typename T> const ShortcutAccess& Alpha() {
    static const ShortcutAccess access{
        .read = [](const ShortcutTarget& t, Vector4& v) { v.x = t.As<T>().color.w; },
        .write = [](const ShortcutTarget& t, const Vector4& v) { t.As<T>().color.w = v.x; },
        .unitLength = true,
    };
    return access;
}

} // namespace shortcutaccess

} // namespace engine
