#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class MovementSystem;
class PureRagdoll;

/// One enemy line of a stage: enemies side by side under `holder`, holding hands. Decides how the line
/// reacts as a whole: the anchors around a hit enemy, who stops counting touches after the first hit,
/// who falls with a dead neighbour, the big crowd's chain kill, and the walk back after a run.
class RagdollSpawner : public engine::Component {
public:
    /// Number of enemies in the line.
    int count = 0;
    /// Strengths of the enemies left to right, given to them when the line is built; a missing entry
    /// leaves the template's strength.
    std::vector<int> strengths;
    /// Parent of every enemy of the line; the line's mover moves it.
    engine::Handle<engine::GameObject> holder;
    /// Distance between neighbours along the holder's x axis.
    float spawnOffset = 1;
    std::shared_ptr<const engine::Prefab> _pureRagdollTemplate;
    /// The line, ordered by index.
    std::vector<engine::Handle<PureRagdoll>> _pureRagdollList;
    /// The line's mover, on this object; none for a standing line.
    engine::Handle<MovementSystem> movementSystem;
    /// How many places from the hit enemy the anchoring reaches.
    int maxCheckDist = 3;
    std::string delaydOnGameOver;
    std::string delayedOnMoveComplete;

    /// Builds the line from the template while the stage is built; does nothing during play.
    void SpawnEnemies();
    /// Destroys every enemy object in list order up to the first one already gone, then empties the list.
    void ClearEnemies();

    /// The stage became active: the line's mover starts and the badges pop in.
    void Init();
    /// Anchors the enemies at the reach limit on both sides of the hit enemy.
    void SetupStationaryRagdoll(int hitRagdollIndex);
    /// Only enemies body-hit by now can be touched for the rest of the stage.
    void OnFirstHit();
    /// Every enemy left without a neighbour on either side breaks out as well.
    void OnBreakJoint();
    /// The big crowd's touch: every enemy of the line breaks out.
    void ChainKillEnemy();
    /// Handler of the mover's OnMoveStart.
    void OnMoveStart();
    /// Handler of the mover's OnMoveForward.
    void OnMoveForward();

    /// Every living enemy walks back to its place in the line.
    void MoveToInitialPosition();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameComplete();
    void OnGameOver();
    void OnMoveComplete();
    /// Living enemies of the list, in order.
    template <typename F> void ForEachEnemy(F&& visit);

    bool _alive = false;
};

} // namespace game
