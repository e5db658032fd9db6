/*
 * Finds a button by name, checks that a pointer at its centre would really hit it, and injects a
 * press and a release there. Tap injects only after Reachable has given a point.
 */
#include "game/input/ButtonTap.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace game {

std::optional<engine::Vector2> ButtonTap::Reachable(engine::World& world, std::string_view name) {
    engine::GameObject* object = world.Find(std::string(name));
    if (!object) return std::nullopt;
    engine::Button* button = object->GetComponent<engine::Button>();
    engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
    if (!button || !rect || !button->IsInteractable()) return std::nullopt;
    const engine::Vector2 at(rect->WorldCenter());
    const engine::GameObject* top = engine::Canvas::RaycastAll(world, at);
    // A hit on a child, such as a label inside the button, counts as the button. An unrelated
    // element on top makes it unreachable.
    if (!top || (top != object && !top->transform().IsChildOf(object->transform()))) return std::nullopt;
    return at;
}

bool ButtonTap::Tap(engine::World& world, std::string_view name) {
    const std::optional<engine::Vector2> at = Reachable(world, name);
    if (!at) return false;
    engine::PointerInput& pointer = engine::PointerInput::Of(world);
    pointer.InjectDown(*at);
    pointer.InjectUp(*at);
    return true;
}

} // namespace game
