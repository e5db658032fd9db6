/*
 * Turns a character's strength into a number on a badge and a colour on badge and body.
 * SetupColorAndScale carries the value to the screen, and LerpStrength calls it on each update
 * while the number counts. An enemy's badge is hidden in Awake, grows in with InitializeForEnemy
 * and goes again on game over. Death sets a flag that stops further refreshes.
 */
#include "game/entity/EntityStrength.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "game/art/Palette.h"
#include "game/camera/CameraController.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"

#include <algorithm>
#include <string>

namespace game {

void EntityStrength::Awake() {
    if (isEnemy && _strenghtHolder) _strenghtHolder->SetActive(false);
}

void EntityStrength::Start() {
    if (isEnemy)
        if (GameFlowManager* hub = GameFlowManager::instance.Get())
            hub->OnGameOverEvent.Add(this, &EntityStrength::OnGameOver);
}

void EntityStrength::OnDestroy() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get())
        hub->OnGameOverEvent.Remove(this, &EntityStrength::OnGameOver);
}

void EntityStrength::FixedUpdate() {
    if (_strenghtHolder && CameraController::instance)
        _strenghtHolder->transform().LookAt(CameraController::instance->transform().position());
}

void EntityStrength::SetupColorAndScale() {
    // A count that is still running at death keeps calling this; the return stops it from painting
    // the gradient over the grey.
    if (isDead) return;
    // The limit is written back to the field: 0 becomes 1, and 130 becomes 100.
    strength = std::clamp(strength, 1, MostStrength);
    if (_strengthText) _strengthText->text = std::to_string(strength);
    // Enemies sit slightly further along the gradient than player units of equal strength: 50
    // gives 0.5 for a unit and 0.53 for an enemy. At 100 an enemy asks for 1.03, so the gradient
    // has to accept values just above 1.
    const float t =
        static_cast<float>(strength) / static_cast<float>(MostStrength) + (isEnemy ? 0.03f : 0.0f);
    const engine::Color color = gameData ? gameData->strengthColor.Evaluate(t) : palette::White;
    if (_strengthText && shouldChangeColorOfBG && _strengthBG) _strengthBG->color = color;
    if (shouldChangebodyColor) SetColor(color);
}

void EntityStrength::SetColor(const engine::Color& _color) {
    if (!_property) _property.emplace();
    auto paint = [&](engine::Renderer& renderer) {
        // Reading the renderer's own block first keeps its other properties, and lets one block
        // serve the renderers in turn.
        renderer.GetPropertyBlock(*_property);
        _property->SetColor(engine::MaterialPropertyBlock::ColorProperty, _color);
        renderer.SetPropertyBlock(*_property);
    };
    for (const auto& renderer : _skinnedMesheRends)
        if (renderer) paint(*renderer);
    for (const auto& renderer : _mesheRends)
        if (renderer) paint(*renderer);
}

void EntityStrength::SetAsActive() {
    if (_strenghtHolder) {
        // Becoming the active unit does not bring back the badge of a dead one.
        _strenghtHolder->SetActive(!isDead);
        _strenghtHolder->transform().SetLocalScale(engine::Vector3(1.2f));
    }
    if (_shadowSR) _shadowSR->SetEnabled(false);
}

void EntityStrength::SetAsInactive() {
    // The whole crowd shares one strength, which the front unit's badge shows: the followers' badges
    // would only stack into a tower of the same number behind it.
    if (_strenghtHolder) {
        _strenghtHolder->SetActive(false);
        _strenghtHolder->transform().SetLocalScale(engine::Vector3(0.8f));
    }
    if (_shadowSR) _shadowSR->SetEnabled(true);
}

void EntityStrength::ScaleHolder() {
    if (!_strenghtHolder) return;
    engine::Transform& badge = _strenghtHolder->transform();
    // The first tween ends at 0.1 and the second starts at 0.3, so the badge rests at 1.6 in
    // between. The final 1.2 is the size that SetAsActive gives.
    engine::TweenScale(badge, 1.6f, 0.1f);
    engine::TweenScale(badge, 1.2f, 0.3f).SetDelay(0.3f);
}

void EntityStrength::LerpStrength(int _targetValue) {
    // Finishing the running count first makes the new one start from the earlier target: a count
    // from 10 to 20 that is interrupted by a target of 25 goes on from 20.
    if (strengthLerpTween.isPlaying()) strengthLerpTween.Complete();
    // The tween writes the strength field itself, so code that reads it during the count sees the
    // values in between.
    strengthLerpTween = engine::Tweens(world())
                            .To<int>([this] { return strength; }, [this](int value) { strength = value; },
                                     _targetValue, 0.25f)
                            .SetEase(engine::Ease::Linear)
                            .SetUpdate(true)
                            .SetTarget(*this)
                            .OnUpdate([this] { SetupColorAndScale(); });
}

void EntityStrength::ToggleState(bool state) {
    if (_strenghtHolder) _strenghtHolder->SetActive(state);
    SetEnabled(state);
}

void EntityStrength::OnDeath() {
    isDead = true;
    // Painted directly, because SetupColorAndScale returns early once isDead is set.
    SetColor(palette::DeadGrey);
    ToggleState(false);
}

void EntityStrength::OnGameOver() {
    ToggleState(false);
}

void EntityStrength::InitializeForEnemy() {
    ToggleState(true);
    if (!_strenghtHolder) return;
    _strenghtHolder->SetActive(true);
    // The badge starts at nothing and grows; OutBack carries it past 1 before it settles there.
    _strenghtHolder->transform().SetLocalScale(engine::Vector3(0));
    engine::TweenScale(_strenghtHolder->transform(), 1, 0.3f).SetEase(engine::Ease::OutBack, 4);
}

} // namespace game
