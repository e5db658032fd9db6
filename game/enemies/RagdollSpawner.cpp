/*
 * Builds a line of enemies from a template, links neighbours, and passes what happens in the stage
 * on to the single enemies. Building is possible only before Awake has run. Play then starts with
 * Init, and the later reactions go through ForEachEnemy, which works on the list made at build
 * time. The walk back follows a completed game at once, and a game over or a completed move after
 * a delay whose id is kept for cancelling.
 */
#include "game/enemies/RagdollSpawner.h"

#include "engine/core/World.h"
#include "game/core/DelayAction.h"
#include "game/core/GameFlowManager.h"
#include "game/enemies/EnemyEntity.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/PureRagdoll.h"

namespace game {

namespace {

// Wait before the walk back after a game over or a completed move; a completed game does not use
// it.
constexpr float ReturnDelay = 1;

} // namespace

void RagdollSpawner::Awake() {
    // From here on SpawnEnemies returns at once, so the line cannot be rebuilt during play.
    _alive = true;
}

void RagdollSpawner::SpawnEnemies() {
    if (_alive || !_pureRagdollTemplate || !holder) return;
    ClearEnemies();
    engine::Transform& parent = holder->transform();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = world().Instantiate(*_pureRagdollTemplate, &parent);
        object.name = "Enemy " + std::to_string(i);
        // With a spawnOffset of 1.5, enemy 0 stands at x = 0 and enemy 2 at x = 3, measured in the
        // holder's space.
        object.transform().SetLocalPosition({static_cast<float>(i) * spawnOffset, 0, 0});
        object.tag = "Enemy";
        PureRagdoll* ragdoll = object.GetComponent<PureRagdoll>();
        if (!ragdoll) continue;
        ragdoll->index = i;
        ragdoll->RagdollSpawner = this;
        ragdoll->shouldCareAboutCollision = true;
        if (EnemyEntity* entity = ragdoll->EnemyEntity.Get();
            entity && static_cast<std::size_t>(i) < strengths.size())
            entity->SetStrength(strengths[static_cast<std::size_t>(i)]);
        _pureRagdollList.emplace_back(ragdoll);
    }
    // Linking needs a second pass, because an enemy's right neighbour does not exist yet while the
    // first loop creates it. The two ends get null on their outer side.
    for (std::size_t i = 0; i < _pureRagdollList.size(); ++i) {
        PureRagdoll* left = i > 0 ? _pureRagdollList[i - 1].Get() : nullptr;
        PureRagdoll* right = i + 1 < _pureRagdollList.size() ? _pureRagdollList[i + 1].Get() : nullptr;
        if (PureRagdoll* ragdoll = _pureRagdollList[i].Get()) ragdoll->SetNeighbor(left, right);
    }
}

void RagdollSpawner::ClearEnemies() {
    for (const auto& ragdoll : _pureRagdollList) {
        if (!ragdoll) break;
        world().DestroyImmediate(ragdoll->gameObject());
    }
    _pureRagdollList.clear();
}

void RagdollSpawner::Start() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        _hubEvents += hub->OnGameCompleteEvent.Add(this, &RagdollSpawner::OnGameComplete);
        _hubEvents += hub->OnGameOverEvent.Add(this, &RagdollSpawner::OnGameOver);
    }
}

void RagdollSpawner::OnDestroy() {
    // Both delayed calls capture this object, so they must not fire after it is gone.
    DelayAction::CancelInvoke(delaydOnGameOver);
    DelayAction::CancelInvoke(delayedOnMoveComplete);
}

void RagdollSpawner::Init() {
    // Bound here and not in Start, so a line whose stage has not become active does not react to
    // completed moves.
    if (GameFlowManager* hub = GameFlowManager::instance.Get())
        _hubEvents += hub->OnMoveCompleteEvent.Add(this, &RagdollSpawner::OnMoveComplete);
    if (MovementSystem* mover = movementSystem.Get()) mover->Init();
    ForEachEnemy([](PureRagdoll& ragdoll) {
        if (ragdoll.EnemyEntity) ragdoll.EnemyEntity->Init();
    });
}

// Visits each enemy whose handle still resolves, which can include dead ones; a visitor that must
// spare the dead checks isDead itself.
template <typename F> void RagdollSpawner::ForEachEnemy(F&& visit) {
    // A copy: a visit may kill enemies, which then leave the holder but stay listed.
    const auto line = _pureRagdollList;
    for (const auto& handle : line)
        if (PureRagdoll* ragdoll = handle.Get()) visit(*ragdoll);
}

// Walks outward from the hit enemy and anchors one enemy per side. With ten linked enemies, a hit
// on 4 and a reach of 3, these are 7 and 1; a hit on 8 anchors 9, where the line ends, and 5.
void RagdollSpawner::SetupStationaryRagdoll(int hitRagdollIndex) {
    const int h = hitRagdollIndex;
    const int n = static_cast<int>(_pureRagdollList.size());
    const int m = maxCheckDist;
    auto at = [this](int i) { return _pureRagdollList[static_cast<std::size_t>(i)].Get(); };
    if (h < n - 1) {
        for (int i = 0; h + i < n; ++i) {
            PureRagdoll* e = at(h + i);
            // The walk starts at the hit enemy itself, so that one is anchored when its link on
            // this side is already cut. A place whose enemy is gone is passed over, which can push
            // the anchor beyond the reach.
            if (e && (!e->neighborRight || i >= m)) {
                e->SetStationary();
                break;
            }
        }
    }
    if (h >= 1) {
        for (int i = 0; h - i >= 0; ++i) {
            PureRagdoll* e = at(h - i);
            if (e && (!e->neighborLeft || i >= m)) {
                e->SetStationary();
                break;
            }
        }
    }
}

void RagdollSpawner::OnFirstHit() {
    ForEachEnemy([](PureRagdoll& ragdoll) {
        // Enemies already hit in the body keep their tag and go on reacting to collisions.
        if (ragdoll.isBodyHit) return;
        ragdoll.shouldCareAboutCollision = false;
        ragdoll.gameObject().tag = "Untagged";
    });
}

void RagdollSpawner::OnBreakJoint() {
    ForEachEnemy([](PureRagdoll& ragdoll) {
        if (!ragdoll.neighborLeft && !ragdoll.neighborRight) ragdoll.OnBreakJoint();
    });
}

void RagdollSpawner::ChainKillEnemy() {
    ForEachEnemy([](PureRagdoll& ragdoll) { ragdoll.OnBreakForceHit(); });
}

void RagdollSpawner::OnMoveStart() {
    ForEachEnemy([](PureRagdoll& ragdoll) { ragdoll.PlaySidewayWalk(); });
}

void RagdollSpawner::OnMoveForward() {
    ForEachEnemy([](PureRagdoll& ragdoll) { ragdoll.PlayWalkForward(); });
}

void RagdollSpawner::MoveToInitialPosition() {
    ForEachEnemy([](PureRagdoll& ragdoll) {
        // An enemy without an EnemyEntity counts as living and walks back too.
        if (ragdoll.EnemyEntity && ragdoll.EnemyEntity->isDead) return;
        ragdoll.SetMovable();
        ragdoll.MoveToInitialPosition();
    });
}

void RagdollSpawner::OnGameComplete() {
    MoveToInitialPosition();
}

void RagdollSpawner::OnGameOver() {
    delaydOnGameOver = DelayAction::Invoke(
        *this, [this] { MoveToInitialPosition(); }, ReturnDelay);
}

void RagdollSpawner::OnMoveComplete() {
    delayedOnMoveComplete = DelayAction::Invoke(
        *this, [this] { MoveToInitialPosition(); }, ReturnDelay);
}

} // namespace game
