/*
 * Assembles one crowd unit on an empty game object: physics body and colliders, animator, strength
 * badge, emoji bubble, controller, effects and contact handling. The public function builds no
 * unit itself; it returns a prefab whose callback does the assembly on the object it is given.
 * Assembly runs from parts to users: each component is added first, then its address is stored in
 * the component that works with it. The controller is the hub, holding pointers to most of the
 * other parts, and the contact component points back to it.
 */
#include "game/scenes/PlayerTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/CharacterClips.h"
#include "game/art/EffectArt.h"
#include "game/core/GameData.h"
#include "game/crowd/AvatarBody.h"
#include "game/crowd/PlayerCollision.h"
#include "game/crowd/PlayerController.h"
#include "game/entity/EmojiSystem.h"
#include "game/entity/EntityStrength.h"
#include "game/scenes/CharacterParts.h"
#include "game/scenes/ChildObject.h"

namespace game {

namespace {

using engine::GameObject;

// Each effect gets its own child object, so it can be moved without shifting the unit or the other
// effects. The loop flag is written in both cases, so a caller that omits it gets a one-shot
// effect.
engine::ParticleSystem& Effect(GameObject& unit, const char* name, bool loop = false) {
    engine::ParticleSystem& effect = Child(unit, name).AddComponent<engine::ParticleSystem>();
    effect.loop = loop;
    return effect;
}

// The twelve triggers of the unit's animations, each leading to the state of the same name from any state.
constexpr const char* AnimationTriggers[] = {"Idle",     "BounceBack", "Run",           "Stop",
                                             "Break",    "Cheer",      "WalkRight",     "WalkLeft",
                                             "Headbutt", "Dance",      "StrongGesture", "Victory"};

void BuildUnit(GameObject& unit, const GameData& data, const std::shared_ptr<engine::Material>& material) {
    engine::Rigidbody& body = unit.AddComponent<engine::Rigidbody>();
    // Kinematic and free of gravity, so the unit's position comes from code that sets it, not from
    // simulated forces.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    engine::CapsuleCollider& trigger = unit.AddComponent<engine::CapsuleCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(0.4f);
    trigger.SetHeight(1.8f);
    trigger.SetCenter({0, 0.9f, 0});
    // The box matches the capsule's size: 0.8 wide is twice the 0.4 radius, and 1.8 high centred
    // at 0.9 spans 0 to 1.8 above the unit's origin. Change both together to keep them aligned.
    engine::BoxCollider& box = unit.AddComponent<engine::BoxCollider>();
    box.SetSize({0.8f, 1.8f, 0.8f});
    box.SetCenter({0, 0.9f, 0});
    // The box starts off, leaving the trigger capsule as the unit's one enabled collider; the
    // controller receives both pointers below.
    box.SetEnabled(false);

    engine::Animator& animator = unit.AddComponent<engine::Animator>();
    animator.AddState("Idle");
    for (const char* trigger : AnimationTriggers)
        animator.AddAnyStateTransition(trigger, trigger);
    animator.clips = PlayerClips();
    AvatarBody& avatar = unit.AddComponent<AvatarBody>();
    avatar._animator = &animator;

    EntityStrength& strength = unit.AddComponent<EntityStrength>();
    strength.gameData = &data;
    auto& skin = Child(unit, "Body").AddComponent<engine::SkinnedMeshRenderer>();
    skin.mesh = "Player";
    skin.material = material;
    strength._skinnedMesheRends.emplace_back(&skin);
    BuildStrengthBadge(unit, strength);
    EmojiSystem& emoji = BuildEmoji(unit);

    PlayerController& controller = unit.AddComponent<PlayerController>();
    controller.AvatarBody = &avatar;
    controller.EntityStrength = &strength;
    controller.dizzyParticle = &Effect(unit, "DizzyParticle");
    // Dust is the one effect here created as looping.
    controller.dustParticle = &Effect(unit, "DustParticle", true);
    controller.strenthUpgradeParticle = &Effect(unit, "StrengthUpgradeParticle");
    controller.defenseUpgradeParticle = &Effect(unit, "DefenseUpgradeParticle");
    controller.deathParticleSystem = &Effect(unit, "DeathParticle");
    DressEffect(*controller.dizzyParticle, EffectLook::Dizzy);
    DressEffect(*controller.dustParticle, EffectLook::Dust);
    DressEffect(*controller.strenthUpgradeParticle, EffectLook::Sparkle);
    DressEffect(*controller.defenseUpgradeParticle, EffectLook::Sparkle);
    DressEffect(*controller.deathParticleSystem, EffectLook::Burst);
    // Height 2 puts the effect 0.2 above the colliders' top at 1.8.
    controller.dizzyParticle->transform().SetLocalPosition({0, 2, 0});
    controller.particleForceField = &Child(unit, "ParticleForceField");
    // The 0.01 lift keeps the sprite from being coplanar with ground at the unit's origin, which
    // would flicker.
    GameObject& shadow = Child(unit, "DropShadow", {0, 0.01f, 0});
    shadow.AddComponent<engine::SpriteRenderer>().sprite = "Shadow";
    controller._dropShadow = &shadow;
    controller._trigger = &trigger;
    controller._boxCollider = &box;
    controller._emojiSystem = &emoji;
    PlayerCollision& contacts = unit.AddComponent<PlayerCollision>();
    contacts._playerController = &controller;
    contacts.hitParticle = &Effect(unit, "HitParticle");
}

} // namespace

// The callback holds its own shared pointer to the material, so the material lives as long as the
// prefab, and units built from it share that one instance.
std::shared_ptr<const engine::Prefab> MakePlayerTemplate(const GameData& data,
                                                         const std::shared_ptr<engine::Material>& material) {
    return std::make_shared<const engine::Prefab>(
        engine::Prefab{"Player", [&data, material](GameObject& unit) { BuildUnit(unit, data, material); }});
}

} // namespace game
