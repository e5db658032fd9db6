#include "game/scenes/LevelFile.h"
#include "game/core/GameData.h"
#include "game/core/JsonReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using game::LevelFile;

TEST(LevelFile, TheShippedGameDataAndEveryLevelItListsLoad) {
    const fs::path data = BENDRUN_DATA_DIR;
    std::string error;
    const auto asset = game::GameData::LoadAsset(data / "game_data.json", error);
    ASSERT_TRUE(asset) << error;
    EXPECT_GE(asset->Levels.size(), 3u);
    for (const auto& level : asset->Levels) {
        const LevelFile file = LevelFile::Load(data / "levels" / (level.name + ".json"));
        EXPECT_FALSE(file.stages.empty()) << level.name;
    }
}

TEST(LevelFile, ReadsStagesWithTheirContentsAndDefaults) {
    const fs::path file =
        fs::temp_directory_path() / ("bendrun-level-read-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({ "stages": [ { "position": [0, 0, -30],
        "path": { "resolution": 8, "midSpeed": 1, "midRangeX": 2, "midDistance": 3, "endSpeed": 4,
                  "endRangeX": 5, "endDistance": 6 },
        "enemyLines": [ { "position": [1, 0, -9], "spawnOffset": 1.5, "count": 2, "strength": 7 },
                        { "position": [0, 0, -12], "spawnOffset": 1, "strengths": [1, 2, 3],
                          "mover": { "moveDist": 3, "moveDuration": 1.5, "movePause": 0.4 } } ],
        "pickups": [ { "type": "BigChungus", "position": [0, 0, -4] } ] } ] })";
    const LevelFile level = LevelFile::Load(file);
    fs::remove(file);
    ASSERT_EQ(level.stages.size(), 1u);
    const auto& stage = level.stages[0];
    EXPECT_EQ(stage.position, engine::Vector3(0, 0, -30));
    EXPECT_EQ(stage.path.resolution, 8);
    EXPECT_FLOAT_EQ(stage.path.endDistance, 6);
    ASSERT_EQ(stage.enemyLines.size(), 2u);
    EXPECT_EQ(stage.enemyLines[0].strengths, (std::vector<int>{7, 7}));
    EXPECT_EQ(stage.enemyLines[0].maxCheckDist, 3);
    EXPECT_FALSE(stage.enemyLines[0].mover);
    ASSERT_TRUE(stage.enemyLines[1].mover);
    EXPECT_TRUE(stage.enemyLines[1].mover->shouldMove);
    EXPECT_FALSE(stage.enemyLines[1].mover->shouldMarchForward);
    EXPECT_TRUE(stage.obstacles.empty());
    ASSERT_EQ(stage.pickups.size(), 1u);
    EXPECT_EQ(stage.pickups[0].kind, game::PickupKind::BigChungus);
    EXPECT_EQ(stage.pickups[0].add, 0);
}

TEST(LevelFile, MalformedLevelsNameTheFileAndTheField) {
    const fs::path file =
        fs::temp_directory_path() / ("bendrun-level-bad-" + std::to_string(::getpid()) + ".json");
    const std::string path = R"("path": { "resolution": 4, "midSpeed": 1, "midRangeX": 2, "midDistance": 5,
        "endSpeed": 1, "endRangeX": 2, "endDistance": 10 })";
    std::string tooMany = "1";
    for (int i = 1; i < 101; ++i)
        tooMany += ", 1";
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"{ \"stages\": [ ", "not valid JSON"},
        {R"({ "stages": [] })", "field 'stages' must list at least one stage"},
        {R"({ "stages": [ {} ] })", "field 'stages[0].path' is missing"},
        {R"({ "stages": [ { "path": { "resolution": 4 } } ] })",
         "field 'stages[0].path.midSpeed' is missing"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0], "spawnOffset": 1, "count": 1, "strength": 1 } ] } ] })",
         "field 'stages[0].enemyLines[0].position' must be three numbers [x, y, z]"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 1, "count": 2, "strengths": [1] } ] } ] })",
         "field 'stages[0].enemyLines[0].count' must equal the number of 'strengths'"},
        {"{ \"stages\": [ { " + path +
             R"(, "pickups": [ { "type": "Coin", "add": 1, "position": [0, 0, 0] } ] } ] })",
         "field 'stages[0].pickups[0].type' must be \"Player\", \"Strength\" or \"BigChungus\", not "
         "\"Coin\""},
        {"{ \"stages\": [ { " + path +
             R"(, "pickups": [ { "type": "Player", "position": [0, 0, 0] } ] } ] })",
         "field 'stages[0].pickups[0].add' is missing"},
        {"{ \"stages\": [ { " + path +
             R"(, "obstacles": [ { "position": [0, 0, 0], "mover": { "moveDuration": 0 } } ] } ] })",
         "field 'stages[0].obstacles[0].mover.moveDuration' must be greater than 0"},
        {"{ \"stages\": [ { " + path +
             R"(, "obstacles": [ { "position": [0, 0, 0], "mover": { "moveDuration": 1e39 } } ] } ] })",
         "field 'stages[0].obstacles[0].mover.moveDuration' is too large"},
        {"{ \"stages\": [ { " + path + R"(, "obstacles": [ { "position": [0, 1e300, 0] } ] } ] })",
         "field 'stages[0].obstacles[0].position' must be three numbers [x, y, z]"},
        {"{ \"stages\": [ { " + path +
             R"(, "obstacles": [ { "position": [0, 0, 0] }, { "position": [0, 1e400, 0] } ] } ] })",
         "field 'stages[0].obstacles[1].position[1]' is out of range: 1e400"},
        {"{ \"stages\": [ { " + path +
             R"(, "obstacles": [ { "position": [0, 0, 0], "size": [1, 0, 1] } ] } ] })",
         "field 'stages[0].obstacles[0].size' must be positive in x, y and z"},
        {R"({ "stages": [ { "position": [3e38, 0, 0], )" + path +
             R"(, "obstacles": [ { "position": [3e38, 0, 0] } ] } ] })",
         "field 'stages[0].obstacles[0].position' lies too far away once the stage's position is added"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 1, "strengths": [)" + tooMany +
             "] } ] } ] }",
         "field 'stages[0].enemyLines[0].strengths' must list between 1 and 100 enemies, not 101"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 1, "strengths": [1, 100001] } ] } ] })",
         "field 'stages[0].enemyLines[0].strengths[1]' must lie between 0 and 100000, not 100001"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 3e38, "count": 3, "strength": 1 } ] } ] })",
         "field 'stages[0].enemyLines[0].spawnOffset' puts the line's last enemy too far away"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 1, "count": 1, "strength": 1, "maxCheckDist": -1 } ] } ] })",
         "field 'stages[0].enemyLines[0].maxCheckDist' must lie between 0 and 2147483647, not -1"},
        {"{ \"stages\": [ { " + path +
             R"(, "pickups": [ { "type": "Strength", "add": -2, "position": [0, 0, 0] } ] } ] })",
         "field 'stages[0].pickups[0].add' must not be negative"},
    };
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        try {
            LevelFile::Load(file);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const game::DataError& error) {
            const std::string expected = file.string() + ": " + c.problem;
            EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
        }
    }
    fs::remove(file);
}

} // namespace
