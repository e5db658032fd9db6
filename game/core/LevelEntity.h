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

    /// Stages drawn beyond the active one: the one the crowd runs toward; later ones are switched off, and
    /// cost nothing, until the stage before them begins.
    static constexpr int StagesShownAhead = 1;

    /// Makes stage `index` the active stage (its bodies awake), and shows the stage after it.
    void InitStage(int index);

    void Awake() override;
    void Start() override;

private:
    /// Sets the moving bodies of stage `index` to sleep until the stage begins, or wakes them.
    void HoldStageAsleep(int index, bool asleep);
    /// Switches stage `index` on, its bodies asleep, if it was off.
    void ShowStage(int index);
};

} // namespace game
