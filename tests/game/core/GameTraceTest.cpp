/*
 * Reads the game's trace back as one JSON object per line and checks both kinds of line: those
 * written when an event is raised, and the state lines that come at a fixed frame interval. The
 * tests drive the game through the hub's events or by running frames, then look at the collected
 * text.
 */
#include "tests/game/GameFixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using gametest::GameFixture;

class GameTraceTest : public GameFixture {
protected:
    // Parses the whole trace again on each call, so a result does not grow with later events. A
    // line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::istringstream text(trace.str());
        for (std::string line; std::getline(text, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(GameTraceTest, EveryRaisedEventIsOneLineInTheOrderOfRaising) {
    // With a second stage to go, the run ends in OnReadyForNextMoveEvent and not in the level's
    // completion.
    Write("data/levels/One.json",
          "{ \"stages\": [" + gametest::Stage(0) + "," + gametest::Stage(-30) + "] }");
    Start(true);
    hub().OnGameStartEvent.Raise();
    hub().OnPickupStrengthEvent.Raise(7);
    FinishRun();
    std::vector<std::string> names;
    for (const auto& line : Lines())
        names.push_back(line["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"OnLevelLoadCompleteEvent", "OnGameStartEvent",
                                               "OnPickupStrengthEvent", "OnMoveCompleteEvent",
                                               "OnStageCompleteEvent", "OnReadyForNextMoveEvent"}));
    // Comparing the dumps also tells 1.0 from 1, which == on the values would not; keys are
    // sorted, so their order doesn't matter. The expected times are read from the clock now, so no
    // frame may pass after the pickup.
    const nlohmann::json pickup = Lines()[2];
    // The state is the one the event met: the hub adds the pickup after the line is written.
    EXPECT_EQ(pickup.dump(),
              nlohmann::json::parse(R"({"kind":"event","event":"OnPickupStrengthEvent","arg":7,
        "frame":2,"time":)" + nlohmann::json(world->time.time()).dump() +
                                    R"(,"realTime":)" +
                                    nlohmann::json(world->time.realtimeSinceStartup()).dump() +
                                    R"(,"currentStrength":5,"collectedCoin":0,"isBig":false,"stage":0,
        "timeScale":1.0,"units":1,"moving":false})")
                  .dump());
    EXPECT_EQ(Lines()[4]["arg"], 0);
    // The stage index has already moved on when this event is raised.
    EXPECT_EQ(Lines()[5]["stage"], 1);
    EXPECT_TRUE(Lines()[1]["arg"].is_null());
}

TEST_F(GameTraceTest, StateLinesComeEveryNFrames) {
    Start(true, 10);
    // Drops the lines written during start-up. Any 30 frames in a row hold three multiples of 10,
    // so the count doesn't depend on the frame Start ended on.
    trace.str("");
    world->Frames(30);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line["kind"], "state");
        EXPECT_FALSE(line.contains("event"));
        EXPECT_EQ(line["frame"].get<int>() % 10, 0);
        EXPECT_TRUE(line.contains("currentStrength") && line.contains("collectedCoin") &&
                    line.contains("isBig") && line.contains("stage") && line.contains("timeScale") &&
                    line.contains("time") && line.contains("realTime") && line.contains("units") &&
                    line.contains("moving"));
    }
}

} // namespace
