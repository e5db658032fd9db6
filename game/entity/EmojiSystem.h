#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace game {

/// A speech-bubble emoji over a character's head: a sad face when a unit dies, a happy one on enemies
/// when the player loses. Once shown it keeps turning toward the camera rig.
class EmojiSystem : public engine::Component {
public:
    /// The bubble: shown, scaled and turned toward the camera.
    engine::Handle<engine::GameObject> _holder;
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    /// Picture names; each list must hold at least one.
    std::vector<std::string> happySprites;
    std::vector<std::string> sadSprites;
    bool isShown = false;

    /// Pops the bubble up with a random happy or sad picture, `delay` game seconds from now.
    void ShowEmoji(bool isHappy, float delay);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

} // namespace game
