/*
 * Keeps a single overlay alive and fades its image; both public fades go through Fade, which
 * tweens the alpha and reports the end.
 */
#include "game/core/CommonStuffs.h"

#include "engine/core/World.h"
#include "engine/ui/UiTweens.h"
#include "game/art/Palette.h"

namespace game {

void CommonStuffs::Awake() {
    // A later copy destroys its own object and leaves the first one registered.
    if (instance && instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void CommonStuffs::FadeIn(float duration, std::function<void()> OnComplete) {
    Fade(0, 1, duration, std::move(OnComplete));
}

void CommonStuffs::FadeOut(float duration, std::function<void()> OnComplete) {
    Fade(1, 0, duration, std::move(OnComplete));
}

void CommonStuffs::Fade(float from, float to, float duration, std::function<void()> onComplete) {
    engine::Image* image = fadeImg.Get();
    if (!image) {
        // Without an image the callback runs inside this call, so whatever waits on the fade still
        // goes on.
        if (onComplete) onComplete();
        return;
    }
    image->color = palette::Alpha(palette::Fade, from);
    engine::TweenFade(*image, to, duration).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

} // namespace game
