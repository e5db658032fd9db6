#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

/// A template of an object tree: `build` fills a fresh root object (named `name`) with components and
/// children. Every Instantiate runs it again, so references made inside point into the new copy.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

} // namespace engine
