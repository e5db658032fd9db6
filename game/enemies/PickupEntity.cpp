#include "game/enemies/PickupEntity.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Punch.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameFlowManager.h"

#include <string>

namespace game {

namespace {

constexpr float PunchSize = 0.1f;
constexpr float PunchDuration = 0.3f;
constexpr float DropDelay = 0.2f;
constexpr float DropDepth = 10;
constexpr float DropDuration = 1;

} // namespace

void PickupEntity::Start() {
    OnValueChange();
}

void PickupEntity::OnValueChange() {
    if (_text) _text->text = m_PickupType->label(add);
}

void PickupEntity::GetPickedUp() {
    if (_collider) _collider->SetEnabled(false);
    if (_holder) {
        engine::PunchScale(_holder->transform(), engine::Vector3(PunchSize), PunchDuration, {10, 1})
            .SetUpdate(true);
    }
    if (_text) _text->gameObject().SetActive(false);
    if (_pickupParticle) _pickupParticle->Play();
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) m_PickupType->Collect(*hub, add);
    if (_holder)
        engine::TweenMoveY(_holder->transform(), -DropDepth, DropDuration).SetRelative().SetDelay(DropDelay);
}

} // namespace game
