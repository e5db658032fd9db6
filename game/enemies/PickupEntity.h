#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/enemies/PickupKind.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// A collectable on a stage that the front unit runs through: more units, more strength, or big mode.
/// Shows its amount as "+N", and once collected punches, bursts and drops out of sight.
class PickupEntity : public engine::Component {
public:
    /// What it gives (a row of the pickup table).
    const PickupKind* m_PickupType = &PickupKinds().front();
    /// Units or strength added (not used by big mode).
    int add = 0;
    /// The visible pickup that is punched and dropped.
    engine::Handle<engine::GameObject> _holder;
    engine::Handle<engine::TextMesh> _text;
    engine::Handle<engine::ParticleSystem> _pickupParticle;
    /// The trigger the front unit enters; disabled once collected.
    engine::Handle<engine::Collider> _collider;

    /// Writes the label: "+" and the amount.
    void OnValueChange();
    /// Collects the pickup: its event is raised once, then it drops away.
    void GetPickedUp();

    void Start() override;
};

} // namespace game
