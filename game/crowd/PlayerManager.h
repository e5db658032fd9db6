#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/platform/FeedbackSet.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"
#include "game/core/GameInstances.h"

#include <memory>
#include <vector>

namespace game {

class EnemyEntity;
class PlayerController;

/// The crowd: a fixed row of formation slots (holders) with one unit in each, slot 0 at the front. It
/// places the slots at every level load, clones units into them as the crowd grows, closes the gap when
/// the front unit dies, runs the slots along the drawn path, and destroys every unit at a level reset.
class PlayerManager : public engine::Component {
public:
    /// The live crowd manager (the first one made).
    static inline GameInstance<PlayerManager> instance;

    /// Distance between neighbouring slots along world z.
    float offset = 2;
    /// Cloned for every unit; carries a PlayerController.
    std::shared_ptr<const engine::Prefab> playerTemplate;
    /// Living units; also the slot the next unit takes.
    int playerCount = 0;
    /// The crowd runs the path.
    bool isMoving = false;
    /// Number of slots, and the most units alive at once.
    int maxCount = 10;
    /// Easing of the run: elapsed fraction to covered fraction of the path.
    std::shared_ptr<const engine::EaseCurve> _moveCurve;
    /// The slots, index = slot number; made once, before the first frame.
    std::vector<engine::Handle<engine::GameObject>> _playerHolders;
    /// The living units in crowd order, front first (the last unit stays listed after its death).
    std::vector<engine::Handle<PlayerController>> _playerControllers;
    engine::Handle<engine::FeedbackSet> enemyDeathFeedback;
    engine::Handle<engine::FeedbackSet> bounceBackFeedback;
    engine::Handle<engine::FeedbackSet> playerPickupFeedback;
    /// The holders' path tweens of the current run, in slot order.
    std::vector<engine::Tween> _moveTweenList;
    /// Tweens that slow the path tweens during a contact.
    std::vector<engine::Tween> _timeScaleTweenList;
    /// Every unit cloned since the last reset, living or dead, in order of creation.
    std::vector<engine::Handle<PlayerController>> _playerBuffer;
    /// Pause after each enemy contact, seconds.
    float delayBetweenCollision = 0.1f;
    bool shouldCheckForEnemyCollision = true;
    bool hasHitObstacle = false;

    void SetupHolders();
    /// Sets the crowd up for a freshly loaded level: slots placed, one unit, the camera following it.
    void Init();
    void RepositionHolders();
    /// Clones one unit into the next free slot; ignored when the crowd is full or its last unit has died.
    void AddPlayer();
    /// Renumbers the units and slides each into the slot of its new number.
    void ReparentPlayerEntities();
    /// Starts a run along `points` (world positions) unless one is under way.
    void MoveStart(const std::vector<engine::Vector3>& points);
    /// Ends the run; called when a holder's path tween completes.
    void MoveStop();
    /// Kills every tween that moves or turns a holder.
    void KillAllMoveTween();
    /// Kills the front unit; the next steps up, or the game is lost with the last. Ignored when no unit
    /// is alive.
    void FrontPlayerDeath();

    /// A unit died, with its slot number (raised by FrontPlayerDeath; the trace reads it).
    engine::Event<int> OnUnitDeathEvent;
    /// The front unit struck an obstacle, the first of the level or a later one (raised by OnHitObstacle;
    /// the trace reads it).
    engine::Event<> OnObstacleHitEvent;
    /// An enemy contact handed over by the front unit: a fight while the crowd runs, else the front unit
    /// is lost without one.
    void OnHitEnemy(EnemyEntity& hitEnemy);
    /// Ends the braking of a fight: the run goes on at full speed.
    void OnReleaseEnemy();
    /// The first obstacle strike of a level stops the crowd and kills it front first, 0.15 s apart.
    void OnHitObstacle();

    void Awake() override;
    void Start() override;

private:
    engine::Connections _gameEvents;
    void OnPlayerPickup(int amount);
    void OnGameOver();
    void OnEnemyDeath();
    void OnReset();
    void SetFrontAsCameraTarget();
    /// One fight against `hitEnemy`, the gate closed meanwhile.
    engine::Routine _DelayedCheck(engine::Handle<EnemyEntity> hitEnemy);
    /// Tweens the time scale of every running path tween to 0 over `duration` seconds.
    void Brake(float duration);
    /// Kills the front unit `delay` real seconds from now, and then the rest one by one (ObstacleDeath),
    /// unless a level reset came first.
    void ScheduleObstacleDeath(float delay);
    /// Kills the front unit and, while units are left after an obstacle strike, the next one 0.15 s later.
    void ObstacleDeath();
};

} // namespace game
