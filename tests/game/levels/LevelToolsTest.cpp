// The level author's tools: proofs that go stale with their level, the content check's verdicts on bad
// levels, the curve's purchases, the mechanics named, and the generator's repeatability.

#include "game/core/GameData.h"
#include "game/entity/EntityStrength.h"
#include "game/levels/ContentCheck.h"
#include "game/levels/LevelCurve.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelMechanics.h"
#include "game/levels/ProofCheck.h"
#include "game/scenes/LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using State = game::ProofCheck::State;

const fs::path Shipped = BENDRUN_DATA_DIR;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// A content folder of its own for each test, removed afterwards.
class LevelTools : public testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("bendrun-level-tools-" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(folder); }

    /// The shipped economy with `levels` listed, each written as given.
    void Content(const std::vector<std::pair<std::string, std::string>>& levels) {
        std::string list;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            list += (i ? ", " : "") + std::string("{\"name\": \"") + levels[i].first +
                    "\", \"levelIndex\": " + std::to_string(i + 1) + "}";
            WriteText(folder / "levels" / (levels[i].first + ".json"), levels[i].second);
        }
        WriteText(folder / "game_data.json",
                  "{\"Levels\": [" + list +
                      "], \"strengthColor\": [{\"time\": 0, \"color\": [1, 1, 1]}], \"coinAddAmount\": 10, "
                      "\"currentStrength\": 5, \"strengthAddAmount\": 5, \"strengthPriceMultiplier\": 1, "
                      "\"defaultStrengthPrice\": 50}");
    }
};

/// One stage: a line of seven at the given strengths, optionally a pickup.
std::string OneStage(const std::string& strengths, const std::string& pickups = "") {
    return R"({"stages": [{"path": {"resolution": 20, "midSpeed": 24, "midRangeX": 5, "midDistance": 15,
        "endSpeed": 60, "endRangeX": 5, "endDistance": 30},
        "enemyLines": [{"position": [-4.5, 0, -20], "spawnOffset": 1.5, "strengths": [)" +
           strengths + "]}]" + (pickups.empty() ? "" : ", \"pickups\": [" + pickups + "]") + "}]}";
}

TEST_F(LevelTools, AChangedLevelMakesOnlyItsOwnProofStale) {
    fs::copy(Shipped, folder, fs::copy_options::recursive);
    // The last two levels: a change to an earlier one, or its missing proof, may move the coins the curve
    // counts for it, and with them the curve's strength for the levels after it.
    std::string error;
    const auto data = game::GameData::LoadAsset(folder / "game_data.json", error);
    ASSERT_TRUE(data && data->Levels.size() >= 2) << error;
    const std::string changed = data->Levels.back().name;
    const std::string unproven = data->Levels[data->Levels.size() - 2].name;
    std::string level = ReadText(folder / "levels" / (changed + ".json"));
    const std::size_t at = level.find("\"add\": ");
    ASSERT_NE(at, std::string::npos);
    level.replace(at, 8, "\"add\": 9");
    WriteText(folder / "levels" / (changed + ".json"), level);
    fs::remove(folder / "proofs" / (unproven + ".json"));

    game::ProofCheck proofs;
    ASSERT_TRUE(proofs.Read(folder, error)) << error;
    for (const game::ProofCheck::Level& each : proofs.levels()) {
        const State expected = each.name == changed    ? State::Stale
                               : each.name == unproven ? State::Missing
                                                       : State::Current;
        EXPECT_EQ(each.state, expected) << each.name << ": " << each.why;
    }
    EXPECT_NE(proofs.RegenerateCommand().find("--check-content " + folder.string() + " --write-proofs"),
              std::string::npos);
}

TEST_F(LevelTools, TheContentCheckNamesEveryLevelThatFailsAndWhy) {
    Content({{"Good", OneStage("20, 20, 20, 3, 20, 20, 20")},
             {"Broken", R"({"stages": [{"path": {"resolution": 20}}]})"},
             {"Unwinnable", OneStage("900, 900, 900, 900, 900, 900, 900")},
             {"Unlosable", OneStage("1, 1, 1, 1, 1, 1, 1")}});
    game::ContentCheck check;
    std::string error;
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(check.Run({folder, 3, true, out, false}, error)) << error;
    std::fclose(out);
    ASSERT_EQ(check.levels().size(), 4u);
    EXPECT_FALSE(check.allPassed());
    const auto& levels = check.levels();
    EXPECT_TRUE(levels[0].passed()) << levels[0].Line();
    EXPECT_NE(levels[0].Line().find("Good: passed at strength 5"), std::string::npos) << levels[0].Line();
    EXPECT_NE(levels[1].Line().find("Broken: malformed: "), std::string::npos) << levels[1].Line();
    EXPECT_NE(levels[1].Line().find("field 'stages[0].path.midSpeed'"), std::string::npos)
        << levels[1].Line();
    EXPECT_NE(levels[2].Line().find("Unwinnable: FAILED: no drag gets through stage 1"), std::string::npos)
        << levels[2].Line();
    EXPECT_NE(levels[3].Line().find("Unlosable: FAILED: no drag loses it"), std::string::npos)
        << levels[3].Line();
    // Only the level that passed has its proof written.
    EXPECT_TRUE(fs::exists(folder / "proofs" / "Good.json"));
    EXPECT_FALSE(fs::exists(folder / "proofs" / "Unwinnable.json"));
    const game::LevelProof proof = game::LevelProof::Load(folder / "proofs" / "Good.json");
    EXPECT_EQ(proof.win, levels[0].result.win);
    EXPECT_EQ(proof.coins, levels[0].result.coins);
}

TEST_F(LevelTools, TheCurveBuysStrengthWhenTheLeastPayReachesThePrice) {
    Content({{"Good", OneStage("20, 20, 20, 3, 20, 20, 20")}});
    game::LevelCurve curve(folder / "game_data.json");
    // Collected coins per level and the shop level expected at the next. The prices are 50 at shop level 1
    // and 50 x N from level 2 on (100, 150, 200): each step ends one coin short of a price or just at it.
    const struct {
        int collected;
        int strengthLevel;
        int coinsLeft;
    } steps[] = {{30, 1, 30}, {20, 2, 0}, {99, 2, 99}, {1, 3, 0}, {349, 4, 199}, {1, 5, 0}};
    for (const auto& step : steps) {
        curve.Complete(step.collected);
        EXPECT_EQ(curve.strengthLevel(), step.strengthLevel) << "after " << step.collected;
        EXPECT_EQ(curve.coins(), step.coinsLeft) << "after " << step.collected;
    }
    EXPECT_EQ(curve.strength(), 25);
    EXPECT_EQ(curve.StrengthAt(1), 5);
    EXPECT_EQ(curve.StrengthAt(3), 15);
}

TEST(LevelMechanics, AreNamedFromTheLevelAndItsWay) {
    const std::string stage =
        R"({"path": {"resolution": 20, "midSpeed": 24, "midRangeX": 5, "midDistance": 15,
        "endSpeed": 60, "endRangeX": 5, "endDistance": 30}, )";
    const struct {
        std::string stages;
        bool hooked;
        std::vector<std::string> mechanics;
    } cases[] = {
        {stage +
             R"("enemyLines": [{"position": [0, 0, -20], "spawnOffset": 1.5, "count": 7, "strength": 3}]})",
         false,
         {}},
        {stage + R"("enemyLines": [{"position": [0, 0, -20], "spawnOffset": 1.5, "count": 12, "strength": 3,
            "mover": {"moveDist": 3, "moveDuration": 1}}],
            "obstacles": [{"position": [0, 0, -10], "mover": {"moveDist": 3, "moveDuration": 1}}]})",
         true,
         {"obstacle", "moving line", "moving obstacle", "hooked path", "long line"}},
        // The crowd of 5 grows to 2 units of 10 at most: 21 outlasts it, so only big mode gets through.
        {stage + R"("enemyLines": [{"position": [0, 0, -20], "spawnOffset": 1.5, "count": 7, "strength": 21,
            "mover": {"shouldMarchForward": true, "moveDuration": 1}}],
            "pickups": [{"type": "Strength", "add": 5, "position": [0, 0, -5]},
                        {"type": "Player", "add": 1, "position": [0, 0, -8]},
                        {"type": "BigChungus", "position": [0, 0, -9], "mover": {"moveDist": 2, "moveDuration": 1}}]})",
         false,
         {"unit pickup", "strength pickup", "big pickup", "moving pickup", "marching line",
          "big-only stage"}},
        // One unit of strength less and the crowd breaks through by its own strength.
        {stage + R"("enemyLines": [{"position": [0, 0, -20], "spawnOffset": 1.5, "count": 7, "strength": 20}],
            "pickups": [{"type": "Strength", "add": 5, "position": [0, 0, -5]},
                        {"type": "Player", "add": 1, "position": [0, 0, -8]},
                        {"type": "BigChungus", "position": [0, 0, -9]}]})",
         false,
         {"unit pickup", "strength pickup", "big pickup"}},
    };
    for (const auto& each : cases) {
        const game::LevelFile level =
            game::LevelFile::Parse("{\"stages\": [" + each.stages + "]}", "test.json");
        EXPECT_EQ(game::LevelMechanics::Of(level, 5, each.hooked), each.mechanics) << each.stages;
    }
}

TEST_F(LevelTools, OneSeedGeneratesTheSameFilesByteForByte) {
    std::FILE* log = std::tmpfile();
    auto generate = [&](const fs::path& out, uint32_t seed) {
        game::LevelGenerator::Setup setup;
        setup.count = 1;
        setup.attempts = 2;
        setup.seed = seed;
        setup.out = out;
        setup.economy = Shipped / "game_data.json";
        setup.jobs = 3;
        setup.log = log;
        std::string error;
        EXPECT_TRUE(game::LevelGenerator::Run(setup, error)) << error;
    };
    generate(folder / "a", 11);
    generate(folder / "b", 11);
    std::fclose(log);
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder / "a")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path relative = fs::relative(entry.path(), folder / "a");
        EXPECT_EQ(ReadText(entry.path()), ReadText(folder / "b" / relative)) << relative;
    }
    // The game data, the level and its proof.
    EXPECT_EQ(files, 3u);
    // What the generator wrote passes the check it was kept by.
    game::ProofCheck proofs;
    std::string error;
    ASSERT_TRUE(proofs.Read(folder / "a", error)) << error;
    for (const game::ProofCheck::Level& level : proofs.levels())
        EXPECT_EQ(level.state, State::Current) << level.name << " " << level.why;
}

TEST_F(LevelTools, GeneratedLevelsStayWithinTheStrengthsTheGamePlays) {
    // A crowd that starts near the top, with strength pickups known from the base level: a pickup sized
    // from the crowd would carry it past the maximum, and walls sized to outlast it would read stronger
    // than any enemy plays.
    Content({{"Base", OneStage("100, 100, 100, 40, 100, 100, 100",
                               R"({"type": "Strength", "add": 5, "position": [0, 0, -8]})")}});
    std::string economy = ReadText(folder / "game_data.json");
    const std::size_t at = economy.find("\"currentStrength\": 5");
    ASSERT_NE(at, std::string::npos);
    economy.replace(at, 20, "\"currentStrength\": 90");
    WriteText(folder / "game_data.json", economy);
    game::LevelGenerator::Setup setup;
    setup.count = 1;
    setup.attempts = 2;
    setup.seed = 3;
    setup.out = folder / "out";
    setup.base = folder;
    setup.economy = folder / "game_data.json";
    setup.jobs = 3;
    setup.log = std::tmpfile();
    std::string error;
    ASSERT_TRUE(game::LevelGenerator::Run(setup, error)) << error;
    std::fclose(setup.log);
    const game::LevelFile level = game::LevelFile::Load(folder / "out" / "levels" / "Level2.json");
    int crowd = 90;
    bool picked = false;
    for (const game::StageSettings& stage : level.stages) {
        for (const game::PickupSettings& pickup : stage.pickups)
            if (pickup.kind->gives == game::PickupKind::Gives::Strength) {
                crowd += pickup.add;
                picked = true;
            }
        EXPECT_LE(crowd, game::EntityStrength::MostStrength);
        for (const game::EnemyLineSettings& line : stage.enemyLines)
            for (int enemy : line.strengths)
                EXPECT_LE(enemy, game::EntityStrength::MostStrength);
    }
    EXPECT_TRUE(picked) << "the seed should give a strength pickup, or the crowd's limit goes untried";
}

} // namespace
