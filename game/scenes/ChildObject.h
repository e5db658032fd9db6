#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <string>

namespace game {

/// A new object under `parent` at `localPosition`, for the scene and template builders.
inline engine::GameObject& Child(engine::GameObject& parent, std::string name,
                                 const engine::Vector3& localPosition = engine::Vector3(0)) {
    engine::GameObject& child = parent.world().CreateGameObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

} // namespace game
