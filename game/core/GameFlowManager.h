#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/GameInstances.h"

namespace game {

/// The hub through which the game's parts talk: the game events, and the play state of the running
/// level. It raises none of its events itself; each is raised by the part that observes the fact.
class GameFlowManager : public engine::Component {
public:
    /// The live hub.
    static inline GameInstance<GameFlowManager> instance;

    /// Speed of the crowd's run along the path, units per second.
    float moveSpeed = 5;
    /// The crowd's strength during a level; enemy strengths are compared with it.
    int currentStrength = 30;
    /// Coins earned in the current level.
    int collectedCoin = 0;
    /// Big mode: the crowd beats every enemy and ignores obstacles.
    bool isBig = false;

    /// The start tap in the main menu (raised by the main menu).
    engine::Event<> OnGameStartEvent;
    /// The last stage of the level is done (raised by the level manager).
    engine::Event<> OnGameCompleteEvent;
    /// The last player unit died (raised by the crowd).
    engine::Event<> OnGameOverEvent;
    /// The crowd starts running the drawn path (raised by the crowd).
    engine::Event<> OnMoveStartEvent;
    /// The run along the path has ended, once a run (raised by the crowd).
    engine::Event<> OnMoveCompleteEvent;
    /// The next stage is set up and a new path may be drawn (raised by the level manager).
    engine::Event<> OnReadyForNextMoveEvent;
    /// A strength pickup, with the strength to add (raised by the pickup).
    engine::Event<int> OnPickupStrengthEvent;
    /// A unit pickup, with the number of units to add (raised by the pickup).
    engine::Event<int> OnPlayerPickupEvent;
    /// The crowd's strength went down in a won fight (raised by the crowd's hit resolution).
    engine::Event<> OnReduceStrengthEvent;
    /// An enemy was killed (raised by the enemy).
    engine::Event<> OnEnemyDeathEvent;
    /// A strength upgrade was bought and stored (raised by the upgrade shop).
    engine::Event<> OnStrengthUpgradeEvent;
    /// A defence upgrade was bought; nothing sells one.
    engine::Event<> OnDefenseUpgradeEvent;
    /// Big mode begins (raised by the big-mode pickup).
    engine::Event<> OnGetBigEvent;
    /// Big mode ends (raised by the big-mode timer and by player units).
    engine::Event<> OnGetNormalEvent;

    /// True when the current strength reaches `_strength`.
    bool HasEnoughStrenght(float _strength) const;

    void Awake() override;
    void Start() override;

private:
    /// Its handlers of its own events and of the level reset.
    engine::Connections _ownEvents;
    void OnPickupStrength(int add);
    void OnStrengthUpgrade();
    void OnEnemyDeath();
    void OnGetBig();
    void OnGetNormal();
    void OnReset();
    void OnGameOver();
    engine::Routine _OnGameOver();
};

} // namespace game
