#include "game/core/LevelEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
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
    _physicsOff.assign(stages.size(), {});
    // The first stage settles under the menu; the one ahead is drawn but left out of the simulation until
    // its stage begins; the later ones are switched off until the stage before them begins.
    for (std::size_t i = 1; i < stages.size(); ++i) {
        if (static_cast<int>(i) <= StagesShownAhead)
            SwitchStagePhysics(static_cast<int>(i), false);
        else if (StageEntity* stage = stages[i].Get())
            stage->gameObject().SetActive(false);
    }
}

void LevelEntity::InitStage(int index) {
    if (index < 0 || index >= static_cast<int>(stages.size())) return;
    SwitchStagePhysics(index, true);
    if (StageEntity* stage = stages[static_cast<std::size_t>(index)].Get()) stage->Init();
    ShowStage(index + StagesShownAhead);
}

void LevelEntity::SwitchStagePhysics(int index, bool on) {
    if (static_cast<std::size_t>(index) >= _physicsOff.size()) return;
    std::vector<engine::Handle<engine::Component>>& off = _physicsOff[static_cast<std::size_t>(index)];
    if (on) {
        // Bodies first, so that their colliders and joints come back on them.
        for (auto it = off.rbegin(); it != off.rend(); ++it)
            if (engine::Component* component = it->Get()) component->SetEnabled(true);
        off.clear();
        return;
    }
    StageEntity* stage = stages[static_cast<std::size_t>(index)].Get();
    if (!stage || !off.empty()) return;
    const engine::GameObject& root = stage->gameObject();
    // Only what is on: what the stage keeps switched off itself stays so. Static colliders (the road, the
    // obstacles) stay on, for what flies in from the stage before.
    const auto switchOff = [&](engine::Component& component) {
        if (!component.enabled()) return;
        component.SetEnabled(false);
        off.emplace_back(&component);
    };
    for (engine::Joint* joint : root.GetComponentsInChildren<engine::Joint>(true))
        switchOff(*joint);
    for (engine::Collider* collider : root.GetComponentsInChildren<engine::Collider>(true))
        if (collider->gameObject().GetComponentInParent<engine::Rigidbody>()) switchOff(*collider);
    for (engine::Rigidbody* body : root.GetComponentsInChildren<engine::Rigidbody>(true))
        switchOff(*body);
}

void LevelEntity::ShowStage(int index) {
    if (index < 0 || index >= static_cast<int>(stages.size())) return;
    StageEntity* stage = stages[static_cast<std::size_t>(index)].Get();
    if (!stage || stage->gameObject().activeSelf()) return;
    // Left out before it comes on, so that its bodies are not made only to be taken away again.
    SwitchStagePhysics(index, false);
    stage->gameObject().SetActive(true);
}

} // namespace game
