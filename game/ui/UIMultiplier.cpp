/*
 * Moves the needle with an endless slider tween and turns its position into segments. Move starts
 * the tween, whose update calls Highlight; Highlight acts on a change of segment, and Stop or
 * OnDestroy ends the loop. ShowUI doesn't start the needle, so Move must be called as well.
 */
#include "game/ui/UIMultiplier.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/GameSounds.h"
#include "game/core/VibrationManager.h"

#include <cmath>

namespace game {

void UIMultiplier::Start() {
    ratio = 1.0f / static_cast<float>(_count);
}

void UIMultiplier::OnDestroy() {
    Stop();
}

void UIMultiplier::ShowUI() {
    if (_slider) _slider->SetValue(0);
    // Scale 0 first, so that the tween grows the bar from nothing.
    transform().SetLocalScale(engine::Vector3(0));
    engine::TweenScale(transform(), 1, 0.2f);
}

void UIMultiplier::HideUI() {
    transform().SetLocalScale(engine::Vector3(0));
}

void UIMultiplier::Move() {
    if (!_slider) return;
    const engine::Handle<UIMultiplier> self(this);
    engine::TweenValue(*_slider, 1, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnUpdate([self] {
            if (self) self->Highlight();
        });
}

void UIMultiplier::Stop() {
    if (_slider) engine::Tweens(world()).KillTarget(*_slider);
}

void UIMultiplier::Highlight() {
    if (!_slider || ratio <= 0) return;
    // The full value falls in the last segment; never an index past the end.
    const int index = std::min(static_cast<int>(std::floor(_slider->value() / ratio)), _count - 1);
    currentIndex = index;
    // Within one segment nothing more happens, so the event, sound and haptics come once per entry
    // and not once per update.
    if (index == prevIndex) return;
    // Null for the initial -1 and for a segment without a highlight object.
    const auto highlight = [this](int at) -> engine::GameObject* {
        return at >= 0 && at < static_cast<int>(_highlights.size()) ? _highlights[at].Get() : nullptr;
    };
    if (engine::GameObject* previous = highlight(prevIndex)) previous->SetActive(false);
    if (engine::GameObject* current = highlight(index)) current->SetActive(true);
    const int half = _count / 2;
    // With seven segments half is 3, so index 5 gives 7 - 1 - 5 = 1, the same step as index 1.
    const int step = index > half ? _count - 1 - index : index;
    prevIndex = index;
    multiplier = step;
    // Raised after the fields are set, so a listener that reads multiplier finds the new step.
    OnHighlight.Raise(step);
    PlaySound(world(), SoundCue::MultiplierNeedle);
    if (VibrationManager::instance) VibrationManager::instance->PlayHapticLight();
}

} // namespace game
