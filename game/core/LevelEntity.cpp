#include "game/core/LevelEntity.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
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
    // The first stage settles under the menu; the others cost no simulation until their stage begins.
    for (std::size_t i = 1; i < stages.size(); ++i)
        HoldStageAsleep(static_cast<int>(i), true);
}

void LevelEntity::InitStage(int index) {
    if (index < 0 || index >= static_cast<int>(stages.size())) return;
    ShowStagesUpTo(index + StagesShownAhead);
    HoldStageAsleep(index, false);
    if (StageEntity* stage = stages[static_cast<std::size_t>(index)].Get()) stage->Init();
}

void LevelEntity::HoldStageAsleep(int index, bool asleep) {
    StageEntity* stage = stages[static_cast<std::size_t>(index)].Get();
    if (!stage) return;
    for (engine::Rigidbody* body : stage->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        if (asleep)
            body->Sleep();
        else
            body->WakeUp();
    }
}

void LevelEntity::ShowStagesUpTo(int last) {
    engine::RenderRegistry& registry = engine::RenderRegistry::Of(world());
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (StageEntity* stage = stages[i].Get())
            registry.SetHidden(stage->gameObject(), static_cast<int>(i) > last);
}

} // namespace game
