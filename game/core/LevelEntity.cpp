#include "game/core/LevelEntity.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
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
    // The first stage settles under the menu; the one ahead is drawn but costs no simulation until its
    // stage begins; the later ones are switched off until the stage before them begins.
    for (std::size_t i = 1; i < stages.size(); ++i) {
        if (static_cast<int>(i) <= StagesShownAhead)
            HoldStageAsleep(static_cast<int>(i), true);
        else if (StageEntity* stage = stages[i].Get())
            stage->gameObject().SetActive(false);
    }
}

void LevelEntity::InitStage(int index) {
    if (index < 0 || index >= static_cast<int>(stages.size())) return;
    HoldStageAsleep(index, false);
    if (StageEntity* stage = stages[static_cast<std::size_t>(index)].Get()) stage->Init();
    ShowStage(index + StagesShownAhead);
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

void LevelEntity::ShowStage(int index) {
    if (index < 0 || index >= static_cast<int>(stages.size())) return;
    StageEntity* stage = stages[static_cast<std::size_t>(index)].Get();
    if (!stage || stage->gameObject().activeSelf()) return;
    stage->gameObject().SetActive(true);
    HoldStageAsleep(index, true);
}

} // namespace game
