/*
 * Gives one unit of the crowd its reactions: animation, particles, strength badge, size and death.
 * Start sets up its look and subscribes it to the hub's events, whose handlers drive whichever
 * parts are present. Death marks the unit dead, cuts those subscriptions and throws it backwards
 * with a tweened jump; when that ends, LandDeathJump hands the body over to physics.
 */
#include "game/crowd/PlayerController.h"

#include "engine/core/World.h"
#include "engine/tween/Jump.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "game/camera/CameraController.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/VibrationManager.h"
#include "game/crowd/PlayerManager.h"

namespace game {

namespace {

void Play(const engine::Handle<engine::ParticleSystem>& effect) {
    if (effect) effect->Play();
}

void Shake(float duration, float strength, int vibrato) {
    if (CameraController* rig = CameraController::instance.Get()) rig->Shake(duration, strength, vibrato);
}

// The pulse is rate-limited, so units that die in quick succession share one pulse instead of
// buzzing for each.
void HapticMedium() {
    if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->PlayHapticMedium();
}

} // namespace

void PlayerController::Awake() {
    _rb = gameObject().GetComponent<engine::Rigidbody>();
    _transform = &transform();
}

void PlayerController::Start() {
    if (AvatarBody) AvatarBody->EnableAnimator();
    PrepareLook();
    // A unit that appears while the crowd is already running has missed the start of the move, so
    // it catches up here.
    if (PlayerManager::instance && PlayerManager::instance->isMoving) OnMoveStart();
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        _hubEvents += hub->OnGameCompleteEvent.Add(this, &PlayerController::OnGameComplete);
        _hubEvents += hub->OnStrengthUpgradeEvent.Add(this, &PlayerController::OnStrenthUpgrade);
        _hubEvents += hub->OnDefenseUpgradeEvent.Add(this, &PlayerController::OnDefenseUpgrade);
        _hubEvents += hub->OnPickupStrengthEvent.Add(this, &PlayerController::OnPickupStrength);
        _hubEvents += hub->OnGetBigEvent.Add(this, &PlayerController::OnGetBig);
        _hubEvents += hub->OnGetNormalEvent.Add(this, &PlayerController::OnGetNormal);
    }
}

void PlayerController::PrepareLook() {
    if (!EntityStrength) return;
    // The first value comes from GameManager's data; after a pickup the badge follows the hub's
    // currentStrength instead.
    EntityStrength->strength = GameManager::GetGameData().currentStrength;
    EntityStrength->SetupColorAndScale();
}

void PlayerController::Unsubscribe() {
    _hubEvents.Clear();
}

void PlayerController::SetAsActivePlayer() {
    if (EntityStrength) EntityStrength->SetAsActive();
    if (particleForceField) particleForceField->SetActive(true);
}

void PlayerController::SetAsInactivePlayer() {
    if (EntityStrength) EntityStrength->SetAsInactive();
    if (particleForceField) particleForceField->SetActive(false);
}

void PlayerController::OnMoveStart() {
    Play(dustParticle);
    if (AvatarBody) AvatarBody->PlayRun(0);
}

void PlayerController::OnMoveStop() {
    const LevelManager* levels = LevelManager::instance.Get();
    // No cheer once currentStageIndex has reached totalStageCount, that is, when no stage is left.
    if (levels && levels->currentStageIndex < levels->totalStageCount && AvatarBody) AvatarBody->PlayCheer(0);
}

void PlayerController::OnGameComplete() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get(); hub && hub->isBig)
        hub->OnGetNormalEvent.Raise();
    if (AvatarBody) AvatarBody->PlayVictory(0);
}

void PlayerController::OnPickupStrength(int add) {
    (void)add; // the hub has already added it to the crowd's strength
    if (!EntityStrength || !GameFlowManager::instance) return;
    EntityStrength->LerpStrength(GameFlowManager::instance->currentStrength);
    EntityStrength->ScaleHolder();
}

void PlayerController::OnStrenthUpgrade() {
    Play(strenthUpgradeParticle);
    if (AvatarBody) AvatarBody->PlayStrongGesture(0);
    if (EntityStrength) EntityStrength->LerpStrength(GameManager::GetGameData().currentStrength);
    Shake(0.2f, 0.1f, 20);
}

void PlayerController::OnDefenseUpgrade() {
    Play(defenseUpgradeParticle);
    if (AvatarBody) AvatarBody->PlayStrongGesture(0);
    Shake(0.2f, 0.1f, 20);
}

void PlayerController::OnGetBig() {
    Play(strenthUpgradeParticle);
    Play(defenseUpgradeParticle);
    engine::TweenScale(*_transform, 2, 0.5f);
    // Only the badge goes to 100. The hub's currentStrength is not changed here, which is what
    // lets OnGetNormal bring the true value back.
    if (EntityStrength) EntityStrength->LerpStrength(100);
}

void PlayerController::OnGetNormal() {
    engine::TweenScale(*_transform, 1, 1);
    if (EntityStrength && GameFlowManager::instance)
        EntityStrength->LerpStrength(GameFlowManager::instance->currentStrength);
}

void PlayerController::Death() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get(); hub && hub->isBig)
        hub->OnGetNormalEvent.Raise();
    isDead = true;
    Play(deathParticleSystem);
    if (dustParticle) dustParticle->Stop();
    Shake(0.2f, 0.2f, 10);
    HapticMedium();

    if (_rb) _rb->SetVelocity(engine::Vector3(0));
    if (_trigger) _trigger->SetEnabled(false);
    // Leaves the crowd's hierarchy, so that the crowd's further movement does not carry the body
    // along.
    _transform->SetParent(nullptr);
    // Must come before the tweens below: older ones would pull against the jump, and a later call
    // would kill the jump as well.
    engine::Tweens(world()).KillTarget(*_transform);

    engine::Random& random = world().random;
    const float r = random.Range(0.0f, 1.0f);
    const int c = PlayerManager::instance ? PlayerManager::instance->playerCount : 0;
    // With a playerCount of 0 the unit flies 8 units straight back. Otherwise it goes 1 to 4 back
    // and to one side: r = 0.7 gives s = -1, r = 0.3 gives s = 1.
    const float d = c == 0 ? 8.0f : random.Range(1.0f, 4.0f);
    const float s = c == 0 ? 0.0f : (r > 0.5f ? -1.0f : 1.0f);
    // The sidestep starts at once and on unscaled time, while the jump still waits out its delay.
    if (c > 1) engine::TweenMoveX(*_transform, _transform->position().x + s, 0.25f).SetUpdate(true);

    const float k = random.Range(2.0f, 4.0f);
    // With d = 2, k = 3 and s = 1 the unit lands 2 behind and 3 along positive x. When s is 0 the
    // sideways part vanishes, whatever k is.
    const engine::Vector3 landing =
        _transform->position() - d * _transform->forward() + k * s * engine::math::Right;
    // The jump's callbacks run after this call, so they reach the unit through a handle and do
    // nothing if it has been destroyed. The bounce animation sits in OnStart to begin with the
    // jump, not with the delay.
    const engine::Handle<PlayerController> self(this);
    engine::Jump(*_transform, landing, 3, 1, 0.6f)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Fixed)
        .SetDelay(0.2f)
        .OnStart([self] {
            if (self && self->AvatarBody) self->AvatarBody->PlayBounceBack(0);
        })
        .OnComplete([self] {
            if (self) self->LandDeathJump();
        });

    if (EntityStrength) EntityStrength->OnDeath();
    if (_emojiSystem) {
        // The emoji object is switched on before it is asked to show anything.
        _emojiSystem->gameObject().SetActive(true);
        _emojiSystem->ShowEmoji(false, 1);
    }
    if (_dropShadow) _dropShadow->SetActive(false);
    if (particleForceField) particleForceField->SetActive(false);
    // From here on the hub's events no longer reach this unit, so a later upgrade or victory does
    // not animate a fallen body.
    Unsubscribe();
}

void PlayerController::LandDeathJump() {
    // The count is read again on landing, 0.2 s of delay plus 0.6 s of jump after Death, so units
    // lost in the meantime are taken into account.
    if (PlayerManager::instance && PlayerManager::instance->playerCount == 0) {
        HapticMedium();
        Shake(0.3f, 0.6f, 5);
    }
    Play(dizzyParticle);
    // Gravity and free motion start only now; during the jump they would drag the body off its
    // tweened arc.
    if (_rb) {
        _rb->SetUseGravity(true);
        _rb->SetIsKinematic(false);
    }
    if (_boxCollider) _boxCollider->SetEnabled(true);
}

} // namespace game
