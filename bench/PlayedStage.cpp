/*
 * Builds a temporary content folder with a single benchmark level and drives the game through it
 * without a player. The shipped level files are searched for the stage with the most enemies,
 * which is copied along the run and written out beside the shipped game data. A world is then set
 * up on that folder, and the run is started through the game's own singletons and events. The
 * order is content, LoadGame, StartRun, then RunUntilFirstHit if wanted, since each step relies on
 * what the one before has put in place.
 */
#include "bench/PlayedStage.h"

#include "engine/core/World.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PathManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/enemies/PureRagdoll.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/UIMainMenu.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;

/// Distance between the starts of two stages of a shipped level.
constexpr float StageLength = 30;

// A line with a list of strengths counts one enemy per entry, so three strengths add 3; any other
// line must carry a count. A stage without lines counts 0.
std::size_t EnemiesOf(const nlohmann::json& stage) {
    std::size_t count = 0;
    for (const auto& line : stage.value("enemyLines", nlohmann::json::array()))
        count += line.contains("strengths") ? line["strengths"].size() : line["count"].get<std::size_t>();
    return count;
}

/// The stage of the shipped levels with the most enemies, `stages` times along the run.
std::string LargestStages(int stages) {
    const fs::path shipped = BENDRUN_DATA_DIR;
    const nlohmann::json data = nlohmann::json::parse(std::ifstream(shipped / "game_data.json"));
    nlohmann::json largest;
    for (const auto& level : data["Levels"]) {
        const auto file = nlohmann::json::parse(
            std::ifstream(shipped / "levels" / (level["name"].get<std::string>() + ".json")));
        // The null test must come first, as there is nothing to count yet. On a tie the earlier
        // stage stays.
        for (const auto& stage : file["stages"])
            if (largest.is_null() || EnemiesOf(stage) > EnemiesOf(largest)) largest = stage;
    }
    nlohmann::json level = nlohmann::json::array();
    for (int i = 0; i < stages; ++i) {
        // Overwriting the position is fine because push_back copies: the third copy lands at z =
        // -60.
        largest["position"] = {0, 0, -StageLength * static_cast<float>(i)};
        level.push_back(largest);
    }
    return level.dump();
}

} // namespace

LevelContent::LevelContent(const std::string& stages) {
    const fs::path shipped = BENDRUN_DATA_DIR;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(shipped / "game_data.json"));
    // The process id keeps processes apart, and the counter keeps apart the folders made within
    // one.
    static int made = 0;
    _root = fs::temp_directory_path() /
            ("bendrun-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    fs::create_directories(_root / "levels");
    fs::create_directories(saves());
    // The name must match the file written below, levels/Bench.json.
    data["Levels"] = {{{"name", "Bench"}, {"levelIndex", 1}}};
    std::ofstream(_root / "game_data.json") << data.dump();
    std::ofstream(_root / "levels" / "Bench.json")
        << nlohmann::json{{"stages", nlohmann::json::parse(stages)}}.dump();
}

LevelContent::~LevelContent() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(_root, ignored);
}

LargestStageContent::LargestStageContent(int stages) : LevelContent(LargestStages(stages)) {}

void LoadGame(engine::World& world, const LevelContent& content) {
    game::GameConfig config;
    config.dataRoot = content.root();
    config.saveDirectory = content.saves();
    std::string error;
    if (!game::SetUpGame(world, config, error)) throw std::runtime_error(error);
    world.scenes().LoadSceneNow(game::MainSceneName);
}

void StartRun(engine::World& world) {
    // Has no time limit, so the main scene must already be loaded.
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

// Stops on the first hit or when the world's clock reaches 30 seconds, time before this call
// included; the caller is not told which.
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
