#include "game/core/LevelEntity.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"
#include "game/core/LevelManager.h"
#include "game/core/StageEntity.h"

namespace game {

void LevelEntity::Awake() {
    if (instance)
        world().log.Error("Multiple Level Entity exists");
    else
        instance = this;
    if (LevelManager::instance) LevelManager::instance->LevelEntity = this;
}

void LevelEntity::Start() {
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (StageEntity* stage = stages[i].Get()) stage->SetupIndex(static_cast<int>(i));
    ShowStagesUpTo(StagesShownAhead);
}

void LevelEntity::InitStage(int index) {
    if (index < 0 || index >= static_cast<int>(stages.size())) return;
    ShowStagesUpTo(index + StagesShownAhead);
    if (StageEntity* stage = stages[static_cast<std::size_t>(index)].Get()) stage->Init();
}

void LevelEntity::ShowStagesUpTo(int last) {
    engine::RenderRegistry& registry = engine::RenderRegistry::Of(world());
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (StageEntity* stage = stages[i].Get())
            registry.SetHidden(stage->gameObject(), static_cast<int>(i) > last);
}

} // namespace game
