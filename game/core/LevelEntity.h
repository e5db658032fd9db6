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

    /// Makes stage `index` the active stage.
    void InitStage(int index);

    void Awake() override;
    void Start() override;
};

} // namespace game
