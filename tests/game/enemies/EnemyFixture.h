#pragma once

#include "engine/core/World.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/enemies/EnemyEntity.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollSpawner.h"
#include "tests/game/GameFixture.h"

#include <string>

namespace gametest {

/// The real main scene with level "One" made of the stage contents given, started on the headless clock.
class EnemyFixture : public GameFixture {
protected:
    /// `contents`: the stage's "enemyLines", "obstacles" and "pickups" members, as JSON text.
    void StartWith(const std::string& contents) {
        Write("data/levels/One.json", R"({ "stages": [ { "path": { "resolution": 4, "midSpeed": 1,
            "midRangeX": 2, "midDistance": 5, "endSpeed": 1, "endRangeX": 2, "endDistance": 10 }, )" +
                                          contents + " } ] }");
        Start();
    }
    /// A line of `count` enemies of strength 10, 1.5 units apart, standing at z = -12.
    void StartWithLine(int count, const std::string& extra = "") {
        StartWith(R"("enemyLines": [ { "position": [0, 0, -12], "spawnOffset": 1.5, "count": )" +
                  std::to_string(count) + R"(, "strength": 10 )" + extra + " } ]");
    }
    game::StageEntity& Stage(int index = 0) {
        return *game::LevelEntity::instance->stages[static_cast<std::size_t>(index)];
    }
    game::RagdollSpawner& Line(int index = 0) {
        return *Stage()
                    .gameObject()
                    .GetComponentsInChildren<game::RagdollSpawner>()[static_cast<std::size_t>(index)];
    }
    game::PureRagdoll& Enemy(int index, int line = 0) {
        return *Line(line)._pureRagdollList[static_cast<std::size_t>(index)];
    }
    /// Enemies of the line that have died, as a string of 0 (alive) and 1 (dead).
    std::string Deaths(int line = 0) {
        std::string marks;
        for (const auto& ragdoll : Line(line)._pureRagdollList)
            marks += ragdoll->EnemyEntity->isDead ? '1' : '0';
        return marks;
    }
    /// Plays the start tap: stage 0 becomes active.
    void BeginPlay() { hub().OnGameStartEvent.Raise(); }
};

} // namespace gametest
