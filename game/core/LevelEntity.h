#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameInstances.h"

#include <vector>

namespace game {

class StageEntity;

/// The root of a level scene; knows the level's stages in play order.
class LevelEntity : public engine::Component {
public:
    /// The live level root (the first one when two are open).
    static inline GameInstance<LevelEntity> instance;

    std::vector<engine::Handle<StageEntity>> stages;

    /// Stages drawn beyond the active one: the one the crowd runs toward, left out of the simulation; later
    /// ones are switched off, and cost nothing, until the stage before them begins.
    static constexpr int StagesShownAhead = 1;

    /// Makes stage `index` the active stage (its bodies in the simulation), and shows the stage after it.
    void InitStage(int index);

    void Awake() override;
    void Start() override;

private:
    /// Takes the bodies of stage `index`, with their colliders and joints, out of the simulation until the
    /// stage begins (they stand as built, costing no physics step), or puts them back.
    void SwitchStagePhysics(int index, bool on);
    /// Switches stage `index` on, out of the simulation, if it was off.
    void ShowStage(int index);

    /// Per stage, the physics components switched off by SwitchStagePhysics, bodies last.
    std::vector<std::vector<engine::Handle<engine::Component>>> _physicsOff;
};

} // namespace game
