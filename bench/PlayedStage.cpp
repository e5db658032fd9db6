#include "bench/PlayedStage.h"

#include "engine/core/World.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PlayerManager.h"
#include "game/enemies/PureRagdoll.h"
#include "game/input/PathManager.h"
#include "game/ui/UIMainMenu.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;

/// Distance between the starts of two stages of a shipped level.
constexpr float StageLength = 30;

std::size_t EnemiesOf(const nlohmann::json& stage) {
    std::size_t count = 0;
    for (const auto& line : stage.value("enemyLines", nlohmann::json::array()))
        count += line.contains("strengths") ? line["strengths"].size() : line["count"].get<std::size_t>();
    return count;
}

} // namespace

LargestStageContent::LargestStageContent(int stages) {
    const fs::path shipped = BENDRUN_DATA_DIR;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(shipped / "game_data.json"));
    nlohmann::json largest;
    for (const auto& level : data["Levels"]) {
        const auto file = nlohmann::json::parse(
            std::ifstream(shipped / "levels" / (level["name"].get<std::string>() + ".json")));
        for (const auto& stage : file["stages"])
            if (largest.is_null() || EnemiesOf(stage) > EnemiesOf(largest)) largest = stage;
    }
    nlohmann::json level = {{"stages", nlohmann::json::array()}};
    for (int i = 0; i < stages; ++i) {
        largest["position"] = {0, 0, -StageLength * static_cast<float>(i)};
        level["stages"].push_back(largest);
    }
    static int made = 0;
    _root = fs::temp_directory_path() /
            ("bendrun-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    fs::create_directories(_root / "levels");
    fs::create_directories(saves());
    data["Levels"] = {{{"name", "Largest"}, {"levelIndex", 1}}};
    std::ofstream(_root / "game_data.json") << data.dump();
    std::ofstream(_root / "levels" / "Largest.json") << level.dump();
}

LargestStageContent::~LargestStageContent() {
    std::error_code ignored;
    fs::remove_all(_root, ignored);
}

void StartRun(engine::World& world) {
    while (!game::LevelEntity::instance)
        world.Frame();
    game::GameFlowManager& hub = *game::GameFlowManager::instance;
    // The start button's own handler: it also takes the menu off the screen, as a tap does.
    if (game::UIMainMenu* menu = game::UIMainMenu::instance.Get())
        menu->OnClickStart();
    else
        hub.OnGameStartEvent.Raise();
    hub.OnPlayerPickupEvent.Raise(9);
    world.RunRealSeconds(1);
    game::StageEntity& stage = *game::LevelEntity::instance->stages.front();
    game::PlayerManager::instance->MoveStart(stage._pathManager->points);
}

void RunUntilFirstHit(engine::World& world) {
    game::StageEntity& stage = *game::LevelEntity::instance->stages.front();
    const auto enemies = stage.gameObject().GetComponentsInChildren<game::PureRagdoll>();
    const auto touched = [&] {
        for (const game::PureRagdoll* enemy : enemies)
            if (enemy->isBodyHit) return true;
        return false;
    };
    while (!touched() && world.time.time() < 30)
        world.Frame();
}

} // namespace bench
