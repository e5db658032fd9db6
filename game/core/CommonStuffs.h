#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/core/GameInstances.h"

#include <functional>

namespace game {

/// The full-screen white overlay that hides scene changes; carried across scene loads.
class CommonStuffs : public engine::Component {
public:
    /// The live overlay.
    static inline GameInstance<CommonStuffs> instance;

    /// The overlay image; always white, only its alpha changes.
    engine::Handle<engine::Image> fadeImg;

    /// The screen goes to white over `duration` game seconds; `OnComplete` (may be empty) runs then.
    void FadeIn(float duration, std::function<void()> OnComplete);
    /// The white goes away over `duration` game seconds.
    void FadeOut(float duration, std::function<void()> OnComplete);

    void Awake() override;

private:
    void Fade(float from, float to, float duration, std::function<void()> onComplete);
};

} // namespace game
