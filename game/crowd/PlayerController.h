#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/crowd/AvatarBody.h"
#include "game/entity/EmojiSystem.h"
#include "game/entity/EntityStrength.h"

namespace game {

/// One member of the crowd, cloned from the unit template into a formation slot: it carries a strength
/// badge, an animation front, an emoji bubble and its effects, reacts to upgrades, pickups, big mode and
/// the level's end, and plays its own death (a bounce back out of the crowd, then a fall under physics).
class PlayerController : public engine::Component {
public:
    /// Slot number in the crowd; 0 is the front unit.
    int index = 0;
    engine::Handle<game::AvatarBody> AvatarBody;
    engine::Handle<game::EntityStrength> EntityStrength;
    /// Plays when the death tumble lands.
    engine::Handle<engine::ParticleSystem> dizzyParticle;
    /// Plays while the crowd runs.
    engine::Handle<engine::ParticleSystem> dustParticle;
    engine::Handle<engine::ParticleSystem> strenthUpgradeParticle;
    engine::Handle<engine::ParticleSystem> defenseUpgradeParticle;
    engine::Handle<engine::ParticleSystem> deathParticleSystem;
    /// Marker shown on the front unit only.
    engine::Handle<engine::GameObject> particleForceField;
    engine::Handle<engine::GameObject> _dropShadow;
    /// The contact volume; disabled at death.
    engine::Handle<engine::CapsuleCollider> _trigger;
    /// Solid collider, enabled when the death tumble lands.
    engine::Handle<engine::BoxCollider> _boxCollider;
    engine::Handle<EmojiSystem> _emojiSystem;
    bool isDead = false;

    /// Sets the badge's number and the body's colour from the stored strength. The crowd calls it as it
    /// adds the unit, before the unit can be drawn; Start calls it again.
    void PrepareLook();
    void SetAsActivePlayer();
    void SetAsInactivePlayer();
    void OnMoveStart();
    void OnMoveStop();
    /// The front unit dies; called by the crowd after it has lowered its count.
    void Death();
    /// Removes the game-event handlers.
    void Unsubscribe();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameComplete();
    void OnStrenthUpgrade();
    void OnDefenseUpgrade();
    void OnPickupStrength(int add);
    void OnGetBig();
    void OnGetNormal();
    void LandDeathJump();

    engine::Handle<engine::Rigidbody> _rb;
    engine::Transform* _transform = nullptr;
};

} // namespace game
