/*
 * Checks that level JSON is read into the right stages and that bad input is refused with a
 * message naming the file and the field. Good levels come from the shipped data, a temporary file
 * or plain text, and their fields are compared after loading. Bad ones must make LevelFile::Load
 * throw game::DataError, whose text is compared with the expected one. Temporary names carry the
 * process id, so test processes running side by side do not overwrite each other's files.
 */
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
    // LoadAsset reports failure through an empty result and `error`, so the result is asserted
    // before it is used. LevelFile::Load throws instead, so the loop below ends at the first level
    // that does not load.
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
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << R"({ "stages": [ { "position": [0, 0, -30],
        "path": { "resolution": 8, "midSpeed": 1, "midRangeX": 2, "midDistance": 3, "endSpeed": 4,
                  "endRangeX": 5, "endDistance": 6 },
        "enemyLines": [ { "position": [1, 0, -9], "spawnOffset": 1.5, "count": 2, "strength": 7 },
                        { "position": [0, 0, -12], "spawnOffset": 1, "strengths": [1, 2, 3],
                          "mover": { "moveDist": 3, "moveDuration": 1.5, "movePause": 0.4 } } ],
        "pickups": [ { "type": "BigChungus", "position": [0, 0, -4] } ] } ] })";
    const LevelFile level = LevelFile::Load(file);
    // Removed before the first assertion, since a failing ASSERT returns from the test at once and
    // would leave the file behind.
    fs::remove(file);
    ASSERT_EQ(level.stages.size(), 1u);
    const auto& stage = level.stages[0];
    EXPECT_EQ(stage.position, engine::Vector3(0, 0, -30));
    EXPECT_EQ(stage.path.resolution, 8);
    EXPECT_FLOAT_EQ(stage.path.endDistance, 6);
    ASSERT_EQ(stage.enemyLines.size(), 2u);
    // A `count` of 2 with a single `strength` of 7 is spread out to one entry per enemy, {7, 7}.
    // The second line lists its strengths one by one and needs no count.
    EXPECT_EQ(stage.enemyLines[0].strengths, (std::vector<int>{7, 7}));
    // The file gives no `maxCheckDist`, so this is the default.
    EXPECT_EQ(stage.enemyLines[0].maxCheckDist, 3);
    EXPECT_FALSE(stage.enemyLines[0].mover);
    ASSERT_TRUE(stage.enemyLines[1].mover);
    // The mover block sets neither flag: its mere presence means moving, while marching forward
    // has to be asked for.
    EXPECT_TRUE(stage.enemyLines[1].mover->shouldMove);
    EXPECT_FALSE(stage.enemyLines[1].mover->shouldMarchForward);
    EXPECT_TRUE(stage.obstacles.empty());
    ASSERT_EQ(stage.pickups.size(), 1u);
    EXPECT_EQ(stage.pickups[0].kind, game::FindPickupKind("BigChungus"));
    // A BigChungus pickup may leave out `add` and gets 0; for a Player pickup the same omission is
    // an error, as the malformed cases show.
    EXPECT_EQ(stage.pickups[0].add, 0);
}

TEST(LevelFile, MalformedLevelsNameTheFileAndTheField) {
    const fs::path file =
        fs::temp_directory_path() / ("bendrun-level-bad-" + std::to_string(::getpid()) + ".json");
    // A valid path shared by the cases below, so that the fault a case names is the only one in
    // its text and no missing path field is reported first.
    const std::string path = R"("path": { "resolution": 4, "midSpeed": 1, "midRangeX": 2, "midDistance": 5,
        "endSpeed": 1, "endRangeX": 2, "endDistance": 10 })";
    // n stages, and n full lines of enemies.
    auto stages = [&](int n) {
        // The first stage goes in without a comma and the loop adds the other n - 1, so stages(21)
        // is one stage over the limit of 20.
        std::string text = "{ " + path + " }";
        for (int i = 1; i < n; ++i)
            text += ", { " + path + " }";
        return text;
    };
    // Each line holds 100 enemies, the most one line may have, so only the level's total can be at
    // fault. With lines(3) in the first stage and lines(2) in the second, the running total
    // reaches 300, then 400, which is still allowed, then 500, so the error names
    // stages[1].enemyLines[1].
    auto lines = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += std::string(i ? ", " : "") +
                    R"({ "position": [0, 0, -10], "spawnOffset": 1, "count": 100, "strength": 1 })";
        return text;
    };
    // Starts with one strength and adds 100 more, giving 101, one above what a line may list.
    std::string tooMany = "1";
    for (int i = 1; i < 101; ++i)
        tooMany += ", 1";
    // Each `problem` is the message without the leading file name. Numbers fail in different ways
    // by size: 1e-40 is read and then found outside the range, 1e39 is beyond the largest float
    // (about 3.4e38) and is called too large, and 1e400 is beyond even a double (about 1.8e308)
    // and is reported with the index of its coordinate.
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
         "field 'stages[0].obstacles[0].mover.moveDuration' must lie between 0.05 and 1000, not 0"},
        // A leg this short never ends a frame.
        {"{ \"stages\": [ { " + path +
             R"(, "obstacles": [ { "position": [0, 0, 0], "mover": { "moveDuration": 1e-40 } } ] } ] })",
         "field 'stages[0].obstacles[0].mover.moveDuration' must lie between 0.05 and 1000, not 1e-40"},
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
         "field 'stages[0].obstacles[0].size' must lie between 0.01 and 100 in x, y and z, not 0 in y"},
        {R"({ "stages": [ { "position": [0, 0, 1e38], )" + path + "} ] }",
         "field 'stages[0].position' must lie between -10000 and 10000 in x, y and z, not 1e+38 in z"},
        {"{ \"stages\": [ { " + path + R"(, "obstacles": [ { "position": [1000.5, 0, 0] } ] } ] })",
         "field 'stages[0].obstacles[0].position' must lie between -1000 and 1000 in x, y and z, not 1000.5 "
         "in x"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 1, "strengths": [)" + tooMany +
             "] } ] } ] }",
         "field 'stages[0].enemyLines[0].strengths' must list between 1 and 100 enemies, not 101"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 1, "strengths": [1, 100001] } ] } ] })",
         "field 'stages[0].enemyLines[0].strengths[1]' must lie between 0 and 100000, not 100001"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 3e38, "count": 3, "strength": 1 } ] } ] })",
         "field 'stages[0].enemyLines[0].spawnOffset' must lie between 0.1 and 20, not 3e+38"},
        {"{ \"stages\": [ { " + path +
             R"(, "enemyLines": [ { "position": [0, 0, 0], "spawnOffset": 1, "count": 1, "strength": 1, "maxCheckDist": -1 } ] } ] })",
         "field 'stages[0].enemyLines[0].maxCheckDist' must lie between 0 and 100, not -1"},
        {"{ \"stages\": [ { " + path +
             R"(, "pickups": [ { "type": "Strength", "add": -2, "position": [0, 0, 0] } ] } ] })",
         "field 'stages[0].pickups[0].add' must lie between 0 and 100, not -2"},
        // One delayed action per unit added.
        {"{ \"stages\": [ { " + path +
             R"(, "pickups": [ { "type": "Player", "add": 2147483647, "position": [0, 0, 0] } ] } ] })",
         "field 'stages[0].pickups[0].add' must lie between 0 and 100, not 2147483647"},
        {R"({ "stages": [ { "path": { "resolution": 4, "midSpeed": -1, "midRangeX": 2, "midDistance": 5,
             "endSpeed": 1, "endRangeX": 2, "endDistance": 10 } } ] })",
         "field 'stages[0].path.midSpeed' must lie between 0 and 1000, not -1"},
        {"{ \"stages\": [ " + stages(21) + " ] }", "field 'stages' must list at most 20, not 21"},
        {"{ \"stages\": [ { " + path + ", \"enemyLines\": [ " + lines(3) + " ] }, { " + path +
             ", \"enemyLines\": [ " + lines(2) + " ] } ] }",
         "field 'stages[1].enemyLines[1]' brings the level's enemies to 500; a level holds at most 400"},
    };
    for (const auto& c : cases) {
        // Opening the stream empties the file, so each case replaces the text of the one before,
        // and the stream is closed again before Load runs.
        std::ofstream(file) << c.text;
        try {
            LevelFile::Load(file);
            // Reached only when Load returns without throwing. The failure is not fatal, so the
            // remaining cases are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const game::DataError& error) {
            const std::string expected = file.string() + ": " + c.problem;
            // Only the start of the message is compared, so it may go on with further detail after
            // the expected text. A message shorter than expected is taken whole by substr and
            // simply differs.
            EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
        }
    }
    fs::remove(file);
}

// A level file that is a directory or whose name the system refuses says so, with the reason.
TEST(LevelFile, ALevelThatCannotBeReadSaysWhy) {
    const fs::path folder = fs::temp_directory_path() / ("bendrun-level-dir-" + std::to_string(::getpid()));
    // Makes a directory that bears a level file's name, and with it the parent folder that the
    // second case's path runs through.
    fs::create_directories(folder / "Level1.json");
    // The name is 305 characters long, above the 255 bytes that common Linux file systems allow,
    // so opening it fails with the system's own reason and not merely because no such file exists.
    const std::string longName = (folder / (std::string(300, 'L') + ".json")).string();
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {(folder / "Level1.json").string(), (folder / "Level1.json").string() + ": the file is a directory"},
        {longName, longName + ": the file cannot be read: File name too long"},
    };
    for (const auto& c : cases) {
        try {
            LevelFile::Load(c.file);
            ADD_FAILURE() << "read " << c.file;
        } catch (const game::DataError& error) {
            // Here the whole message must match, unlike in the malformed cases, so nothing may
            // follow the reason.
            EXPECT_EQ(error.what(), c.error);
        }
    }
    fs::remove_all(folder);
}

// The ends of the ranges are accepted: 20 stages, 400 enemies, the shortest leg, the largest pickup.
TEST(LevelFile, ValuesAtTheEndsOfTheirRangesAreAccepted) {
    const std::string path =
        R"("path": { "resolution": 1000, "midSpeed": 0, "midRangeX": 100, "midDistance": 0,
        "endSpeed": 1000, "endRangeX": 0, "endDistance": 0.1 })";
    // Used four times below, this line brings 4 * 100 = 400 enemies, exactly what a level may
    // hold. Its spawn offset and move duration sit at their lower ends, its strength and check
    // distance at their upper ones.
    const std::string line =
        R"({ "position": [-1000, 0, 1000], "spawnOffset": 0.1, "count": 100, "strength": 100000,
        "maxCheckDist": 100, "mover": { "moveDist": -100, "moveDuration": 0.05, "movePause": 60 } })";
    // The size of 0.01 also tests rounding: as a float it is slightly less than the double 0.01,
    // so checking a float against a double bound would refuse it.
    std::string text = R"({ "stages": [ { "position": [10000, 0, -10000], )" + path +
                       R"(, "enemyLines": [ )" + line + ", " + line + ", " + line + ", " + line +
                       R"( ], "obstacles": [ { "position": [0, 0, 0], "size": [0.01, 100, 1] } ],
        "pickups": [ { "type": "Player", "add": 100, "position": [0, 0, 0] } ] })";
    // Counts from 1 because the text already holds the first stage; the 19 added here make 20.
    for (int i = 1; i < 20; ++i)
        text += ", { " + path + " }";
    text += " ] }";
    // Parse takes the text itself, so no file named edges.json is written or has to be removed.
    const LevelFile level = LevelFile::Parse(text, "edges.json");
    EXPECT_EQ(level.stages.size(), 20u);
    EXPECT_EQ(level.stages[0].enemyLines.size(), 4u);
    EXPECT_FLOAT_EQ(level.stages[0].enemyLines[0].mover->moveDuration, 0.05f);
    EXPECT_EQ(level.stages[0].pickups[0].add, 100);
}

} // namespace
