#include "game/scenes/EnemyTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/CharacterClips.h"
#include "game/art/EffectArt.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyEntity.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollConnection.h"
#include "game/entity/EmojiSystem.h"
#include "game/entity/EntityStrength.h"
#include "game/scenes/CharacterParts.h"
#include "game/scenes/ChildObject.h"

#include <limits>
#include <vector>

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

/// Spring of the limbs while the enemy stands (the dead body softens to 15).
constexpr float StandingSpring = 200;
constexpr Vector3 HitBoxSize{1, 2, 1};
/// Solver iterations of the standing body's joints, which only hold a pose (a thrown body gets the full
/// count back): the cost of a standing line is nearly all in them.
constexpr int StandingSolverIterations = 4;
/// The standing enemy's ragdoll: the humanoid rig on the standing spring, its hip carried by the object.
constexpr engine::RagdollSettings StandingBody{
    engine::HumanoidBones,
    {StandingSpring, StandingSpring / 20, std::numeric_limits<float>::max()},
    StandingSolverIterations,
    true,
};

/// What every enemy of a level shares: its materials and the coin burst left where one dies.
struct EnemyLook {
    /// Source of the badge colours.
    const GameData* data = nullptr;
    std::shared_ptr<engine::Material> body = std::make_shared<engine::Material>("EnemyBody");
    std::shared_ptr<engine::Material> dead = std::make_shared<engine::Material>("EnemyDead");
    std::shared_ptr<const engine::Prefab> coins = std::make_shared<const engine::Prefab>(
        engine::Prefab{"EnemyCoinBurst", [](GameObject& effect) {
                           engine::ParticleSystem& burst = effect.AddComponent<engine::ParticleSystem>();
                           DressEffect(burst, EffectLook::Coins);
                           burst.burstCount = 6;
                       }});
};

engine::ParticleSystem& Effect(GameObject& parent, const char* name, int burst) {
    engine::ParticleSystem& effect = Child(parent, name, {0, 1, 0}).AddComponent<engine::ParticleSystem>();
    effect.burstCount = burst;
    effect.duration = 0.5f;
    return effect;
}

void BuildAnimator(GameObject& root) {
    engine::Animator& animator = root.AddComponent<engine::Animator>();
    animator.clips = EnemyClips();
    for (const char* state : {"Idle", "LegForward", "LegSideway"}) {
        animator.AddState(state);
        animator.AddAnyStateTransition(state, state);
    }
}

void BuildEnemy(GameObject& root, const EnemyLook& look) {
    root.tag = "Enemy";
    EnemyEntity& entity = root.AddComponent<EnemyEntity>();
    PureRagdoll& ragdoll = root.AddComponent<PureRagdoll>();
    entity.pureRagdoll = &ragdoll;
    ragdoll.EnemyEntity = &entity;
    engine::BoxCollider& box = root.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(HitBoxSize);
    box.SetCenter({0, HitBoxSize.y / 2, 0});
    entity._collider = &box;

    const engine::RagdollParts rig = StandingBody.Build(root);
    const std::vector<GameObject*>& limbs = rig.objects;
    const std::vector<engine::Rigidbody*>& bodies = rig.bodies;
    for (engine::ConfigurableJoint* joint : rig.joints)
        if (joint) ragdoll._configurableJoints.emplace_back(joint);
    ragdoll._hipRigidbody = bodies.front();
    ragdoll._leftHandrb = bodies[engine::HumanoidHandL];
    ragdoll._rightHandrb = bodies[engine::HumanoidHandR];

    // The standing body: the chest held fast to the kinematic hip, which its object carries (and the
    // walk-back moves). The joint lets go at death.
    engine::FixedJoint& stand = limbs[engine::HumanoidChest]->AddComponent<engine::FixedJoint>();
    stand.SetConnectedBody(bodies.front());
    ragdoll._fixedJoint = &stand;

    // The right hand holds the neighbour's left hand, tip to tip.
    GameObject& hand = *limbs[engine::HumanoidHandR];
    RagdollConnection& link = hand.AddComponent<RagdollConnection>();
    link._pureRagdoll = &ragdoll;
    link.myJoint = rig.joints[engine::HumanoidHandR];
    engine::FixedJoint& grip = hand.AddComponent<engine::FixedJoint>();
    grip.SetAnchor({engine::HumanoidBones[engine::HumanoidHandR].size.x / 2, 0, 0});
    link.neightborJoint = &grip;
    ragdoll.ragdollConnection = &link;

    BuildAnimator(root);
    ragdoll._animator = root.GetComponent<engine::Animator>();
    engine::SkinnedMeshRenderer& mesh = root.AddComponent<engine::SkinnedMeshRenderer>();
    mesh.mesh = "Enemy";
    mesh.material = look.body;
    ragdoll._skinnedMeshRenderer = &mesh;
    ragdoll._deadMat = look.dead;

    entity._headButtParticle = &Effect(root, "HeadButt", 8);
    entity._deadParticle = &Effect(root, "DeadBurst", 20);
    DressEffect(*entity._headButtParticle, EffectLook::Burst);
    DressEffect(*entity._deadParticle, EffectLook::Burst);
    entity._coinParticle = look.coins;
    GameObject& shadow = Child(root, "DropShadow", {0, 0.01f, 0});
    shadow.AddComponent<engine::SpriteRenderer>().sprite = "Shadow";
    entity._dropShadow = &shadow;

    EntityStrength& strength = root.AddComponent<EntityStrength>();
    strength.isEnemy = true;
    strength.gameData = look.data;
    strength._skinnedMesheRends.emplace_back(&mesh);
    BuildStrengthBadge(root, strength);
    entity.entityStrength = &strength;

    // Active, so that its first frame hides it at once and not after the stage has shown it.
    entity._emojiSystem = &BuildEmoji(root);

    ragdoll.GetRigidbodies();
    ragdoll.GetColliders();
    // The body's parts never meet one another or the hit box around them: their near misses would cost
    // the physics more than all the rest of a standing line.
    engine::PhysicsWorld& physics = engine::Physics(root.world());
    for (std::size_t i = 0; i < ragdoll._colliders.size(); ++i)
        for (std::size_t j = i + 1; j < ragdoll._colliders.size(); ++j)
            physics.IgnoreCollision(*ragdoll._colliders[i], *ragdoll._colliders[j]);
}

} // namespace

std::shared_ptr<const engine::Prefab> MakeEnemyTemplate() {
    auto look = std::make_shared<EnemyLook>();
    if (GameManager::instance) look->data = GameManager::instance->GameData;
    return std::make_shared<const engine::Prefab>(
        engine::Prefab{"Enemy", [look](GameObject& root) { BuildEnemy(root, *look); }});
}

} // namespace game
