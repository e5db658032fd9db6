#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/LevelManager.h"
#include "game/scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace gametest {

namespace fs = std::filesystem;

/// Game data of the tests: level "One" (one stage), then level "Three" (three stages).
inline const char* TestGameData = R"({
  "Levels": [ { "name": "One", "levelIndex": 1 }, { "name": "Three", "levelIndex": 2 } ],
  "strengthColor": [ { "time": 0, "color": [0, 1, 0] }, { "time": 1, "color": [1, 0, 0] } ],
  "coinAddAmount": 5, "currentStrength": 5, "strengthAddAmount": 10,
  "strengthPriceMultiplier": 2, "defaultStrengthPrice": 100
})";

inline std::string Stage(int z) {
    return R"({ "position": [0, 0, )" + std::to_string(z) +
           R"(], "path": { "resolution": 4, "midSpeed": 1, "midRangeX": 2, "midDistance": 5,
       "endSpeed": 1, "endRangeX": 2, "endDistance": 10 },
       "enemyLines": [ { "position": [0, 0, -12], "spawnOffset": 1, "count": 3, "strength": 4 } ],
       "obstacles": [ { "position": [1, 0, -6] } ],
       "pickups": [ { "type": "Strength", "add": 5, "position": [0, 0, -4] } ] })";
}

/// A temporary data root and save directory, and a world running the real main scene on the headless
/// clock (1/60 s a frame).
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // One directory per test process: ctest runs the tests of a binary in parallel processes.
        root = fs::temp_directory_path() / ("bendrun-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data" / "levels");
        fs::create_directories(root / "save");
        Write("data/game_data.json", TestGameData);
        Write("data/levels/One.json", "{ \"stages\": [" + Stage(0) + "] }");
        Write("data/levels/Three.json",
              "{ \"stages\": [" + Stage(0) + "," + Stage(-30) + "," + Stage(-60) + "] }");
    }

    void TearDown() override {
        listening.Clear();
        world.reset();
        data = nullptr;
        fs::remove_all(root);
        // Everything a world subscribed to the static events went with it.
        EXPECT_FALSE(game::LevelManager::OnResetEvent.hasSubscribers());
        EXPECT_FALSE(game::LevelManager::OnLevelLoadCompleteEvent.hasSubscribers());
        EXPECT_FALSE(game::GameData::OnPreBuildEvent.hasSubscribers());
    }

    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path SavePath() const { return root / "save" / "SaveData"; }
    std::string ReadSave() const {
        std::ifstream file(SavePath(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /// Sets up the world and opens the main scene (creation steps run); no frame yet.
    void Open(bool withTrace = false, int traceEvery = 0) {
        world = std::make_unique<engine::World>();
        game::GameConfig config;
        config.dataRoot = root / "data";
        config.saveDirectory = root / "save";
        if (withTrace) config.trace = &trace;
        config.traceEvery = traceEvery;
        std::string error;
        data = game::SetUpGame(*world, config, error);
        ASSERT_TRUE(data) << error;
        world->scenes().LoadSceneNow(game::MainSceneName);
    }
    /// Opens the main scene and runs the two frames after which the first level is alive.
    void Start(bool withTrace = false, int traceEvery = 0) {
        Open(withTrace, traceEvery);
        world->Frames(2);
        ASSERT_TRUE(game::LevelEntity::instance);
    }

    game::GameFlowManager& hub() { return *game::GameFlowManager::instance; }
    game::LevelManager& levels() { return *game::LevelManager::instance; }
    engine::Log& log() { return world->log; }
    /// The open level scene's name, or empty.
    std::string OpenLevel() const {
        for (std::size_t i = 0; i < world->scenes().sceneCount(); ++i)
            if (world->scenes().GetSceneAt(i).name() != game::MainSceneName)
                return world->scenes().GetSceneAt(i).name();
        return "";
    }
    /// Ends the active stage's run as the crowd does.
    void FinishRun() { hub().OnMoveCompleteEvent.Raise(); }

    fs::path root;
    std::unique_ptr<engine::World> world;
    game::GameData* data = nullptr;
    std::ostringstream trace;
    /// The test's own handlers, disconnected first when it ends.
    engine::Connections listening;
};

} // namespace gametest
