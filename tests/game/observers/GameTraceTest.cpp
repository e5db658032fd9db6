/*
 * Starts the game with its trace switched on and checks the JSON lines left in the fixture's
 * `trace` stream. Each test provokes events or runs frames, then reads the stream through Lines()
 * and compares event names, arguments and the state written with them. Lines() sees whatever has
 * gathered since the stream was last emptied, so a test that cares only about later lines clears
 * it after the set-up.
 */
#include "game/crowd/PlayerManager.h"
#include "game/enemies/EnemyEntity.h"
#include "tests/game/GameFixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using gametest::GameFixture;

class GameTraceTest : public GameFixture {
protected:
    // Parses a copy of the stream's text, so a call uses nothing up and later calls see the same
    // lines plus new ones. A line that is not whole JSON makes parse throw, which fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::istringstream text(trace.str());
        for (std::string line; std::getline(text, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(GameTraceTest, EveryRaisedEventIsOneLineInTheOrderOfRaising) {
    // The second stage is what lets the finished run lead on to the next move, as the last
    // expected event shows.
    Write("data/levels/One.json",
          "{ \"stages\": [" + gametest::Stage(0) + "," + gametest::Stage(-30) + "] }");
    Start(true);
    hub().OnGameStartEvent.Raise();
    hub().OnPickupStrengthEvent.Raise(7);
    FinishRun();
    std::vector<std::string> names;
    for (const auto& line : Lines())
        names.push_back(line["event"]);
    // The load event comes from Start itself, before the test raises anything, so the start event
    // is at index 1 and the pickup at index 2.
    EXPECT_EQ(names, (std::vector<std::string>{"OnLevelLoadCompleteEvent", "OnGameStartEvent",
                                               "OnPickupStrengthEvent", "OnMoveCompleteEvent",
                                               "OnStageCompleteEvent", "OnReadyForNextMoveEvent"}));
    // Both sides are dumped with sorted keys, so the order of fields in the literal does not
    // matter, but 1.0 and 1 would differ. The clock is read only now, so the match needs FinishRun
    // to leave the time unchanged.
    const nlohmann::json pickup = Lines()[2];
    // The state is the one the event met: the hub adds the pickup after the line is written.
    EXPECT_EQ(pickup.dump(),
              nlohmann::json::parse(R"({"kind":"event","event":"OnPickupStrengthEvent","arg":7,
        "frame":2,"time":)" + nlohmann::json(world->time.time()).dump() +
                                    R"(,"realTime":)" +
                                    nlohmann::json(world->time.realtimeSinceStartup()).dump() +
                                    R"(,"currentStrength":5,"collectedCoin":0,"isBig":false,"stage":0,
        "timeScale":1.0,"units":1,"moving":false,"enemyDeaths":0,"coins":0,"strengthLevel":1})")
                  .dump());
    EXPECT_EQ(Lines()[4]["arg"], 0);
    EXPECT_EQ(Lines()[5]["stage"], 1);
    EXPECT_TRUE(Lines()[1]["arg"].is_null());
}

TEST_F(GameTraceTest, EnemyDeathsAreCountedAndUnitDeathsAndObstacleStrikesAreLines) {
    Start(true);
    hub().OnGameStartEvent.Raise();
    hub().OnPlayerPickupEvent.Raise(1);
    world->RunRealSeconds(0.2);
    ASSERT_EQ(game::PlayerManager::instance->playerCount, 2);
    // Drops the lines of the start and the pickup, so that index 0 below is the enemy's death.
    trace.str("");
    hub().currentStrength = 100;
    game::LevelEntity::instance->gameObject().GetComponentInChildren<game::EnemyEntity>()->ReduceStrength(
        100);
    game::PlayerManager::instance->OnHitObstacle();
    world->RunRealSeconds(0.5);
    std::vector<std::string> names;
    std::vector<int> deaths;
    for (const auto& line : Lines()) {
        names.push_back(line["event"]);
        deaths.push_back(line["enemyDeaths"]);
    }
    // One obstacle strike costs both units: the strike's line comes first, then one line per unit,
    // and the game ends after the last.
    EXPECT_EQ(names, (std::vector<std::string>{"OnEnemyDeathEvent", "ObstacleHit", "UnitDeath", "UnitDeath",
                                               "OnGameOverEvent"}));
    // The death's own line counts it.
    EXPECT_EQ(deaths, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Lines()[2]["arg"], 0);
    EXPECT_EQ(Lines()[3]["arg"], 0);
    EXPECT_TRUE(Lines()[1]["arg"].is_null());
}

TEST_F(GameTraceTest, StateLinesComeEveryNFrames) {
    Start(true, 10);
    trace.str("");
    world->Frames(30);
    const auto lines = Lines();
    // Any 30 frames in a row hold exactly three multiples of 10, so the count does not depend on
    // the frame at which Start ended.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line["kind"], "state");
        EXPECT_FALSE(line.contains("event"));
        EXPECT_EQ(line["frame"].get<int>() % 10, 0);
        EXPECT_TRUE(line.contains("currentStrength") && line.contains("collectedCoin") &&
                    line.contains("isBig") && line.contains("stage") && line.contains("timeScale") &&
                    line.contains("time") && line.contains("realTime") && line.contains("units") &&
                    line.contains("moving") && line.contains("enemyDeaths") && line.contains("coins") &&
                    line.contains("strengthLevel"));
    }
}

} // namespace
