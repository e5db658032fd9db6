#include "game/enemies/MovementSystem.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "game/core/GameFlowManager.h"
#include "game/enemies/RagdollSpawner.h"

namespace game {

namespace {

constexpr float MarchDistance = 50;

} // namespace

void MovementSystem::Start() {
    if (isEnemey && _spawner) _holder = _spawner->holder;
    p1 = transform().position();
    p2 = p1 + engine::Vector3(moveDist, 0, 0);
    if (GameFlowManager* hub = GameFlowManager::instance.Get())
        _onGameOver = hub->OnGameOverEvent.Add(this, &MovementSystem::OnGameOver);
}

void MovementSystem::OnDestroy() {
    KillTweens();
}

void MovementSystem::Init() {
    if (!shouldMove || !_holder) return;
    engine::Transform& holder = _holder->transform();
    if (shouldMarchForward) {
        OnMoveForward.Raise();
        engine::TweenMoveZ(holder, holder.position().z + MarchDistance, moveDuration)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear);
        return;
    }
    OnMoveStart.Raise();
    engine::Handle<MovementSystem> self(this);
    // The sequence may outlive this mover by a tick; its callbacks check first.
    auto raise = [self](engine::Event<> MovementSystem::*event) {
        return [self, event] {
            if (MovementSystem* mover = self.Get()) (mover->*event).Raise();
        };
    };
    seq = engine::Tweens(world()).CreateSequence();
    seq.AppendCallback(raise(&MovementSystem::OnMoveRight))
        .Append(engine::TweenMove(holder, p2, moveDuration).SetEase(engine::Ease::Linear))
        .AppendInterval(movePause)
        .AppendCallback(raise(&MovementSystem::OnMoveLeft))
        .Append(engine::TweenMove(holder, p1, moveDuration).SetEase(engine::Ease::Linear))
        .AppendInterval(movePause);
    seq.SetLoops(-1, engine::LoopType::Restart);
}

std::vector<engine::Handle<MovementSystem>> MovementSystem::InitBelow(engine::GameObject& root) {
    std::vector<engine::Handle<MovementSystem>> movers;
    for (MovementSystem* mover : root.GetComponentsInChildren<MovementSystem>())
        movers.emplace_back(mover);
    for (const auto& mover : movers)
        if (mover) mover->Init();
    return movers;
}

void MovementSystem::PauseMove() {
    SetPaused(true);
}

void MovementSystem::ContinueMove() {
    SetPaused(false);
}

void MovementSystem::SetPaused(bool paused) {
    if (!shouldMove) return;
    if (!shouldMarchForward) {
        paused ? seq.Pause() : seq.Play();
        return;
    }
    // The march and whatever else moves the holder.
    if (auto* tweens = world().GetSystem<engine::TweenService>(); tweens && _holder)
        paused ? tweens->PauseTarget(_holder->transform()) : tweens->PlayTarget(_holder->transform());
}

void MovementSystem::OnGameOver() {
    KillTweens();
}

void MovementSystem::KillTweens() {
    if (seq.isActive()) seq.Kill();
    // At teardown the service may already be gone; its tweens went with it.
    if (auto* tweens = world().GetSystem<engine::TweenService>(); tweens && _holder)
        tweens->KillTarget(_holder->transform());
}

} // namespace game
