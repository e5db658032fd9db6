/*
 * Records the input of a played script and plays the recording back, expecting the same trace and
 * the same recording again. Run does one complete play from a fresh state and is called twice, the
 * second time with the first call's record as its script.
 */
#include "game/input/InputRecorder.h"
#include "game/input/InputScript.h"
#include "tests/game/PlayFixture.h"

#include <sstream>

namespace {

using game::InputScript;

class InputRecorderTest : public gametest::PlayFixture {
protected:
    /// A fresh launch (no save) playing `script` for `seconds`; returns its trace, records into `record`.
    std::string Run(const std::string& script, std::ostream& record, double seconds) {
        // The old world, its save and its trace all go before the new level starts; anything left
        // over would make the second run differ from the first.
        world.reset();
        std::filesystem::remove(SavePath());
        trace.str("");
        StartLevel(2, true);
        std::istringstream text(script);
        std::string error;
        auto parsed = InputScript::Parse(text, "script", error);
        EXPECT_TRUE(parsed) << error;
        world->AddSystem<game::InputScriptPlayer>(std::move(*parsed));
        game::InputRecorder recorder(*world, record);
        world->RunRealSeconds(seconds);
        return trace.str();
    }
};

TEST_F(InputRecorderTest, ARecordedRunReplaysToTheSameTrace) {
    std::string script = "{\"t\": 0.9, \"kind\": \"tap\", \"button\": \"StartButton\"}\n"
                         "{\"t\": 1.6, \"kind\": \"down\", \"x\": 300, \"y\": 640}\n";
    // Moves come at 1.63 to 1.75 s with x from 317.5 to 385.5. The half pixels check that
    // fractions survive the recording.
    for (int i = 1; i <= 5; ++i)
        script += "{\"t\": " + std::to_string(1.6 + 0.03 * i) +
                  ", \"kind\": \"move\", \"x\": " + std::to_string(300 + 17 * i) + ".5, \"y\": 650}\n";
    script += "{\"t\": 1.8, \"kind\": \"up\", \"x\": 390, \"y\": 650}\n";
    std::ostringstream recorded;
    const std::string first = Run(script, recorded, 6);
    // Without these two checks, a pair of runs in which nothing happened would also compare equal.
    ASSERT_NE(first.find("\"button\":\"StartButton\""), std::string::npos);
    ASSERT_NE(first.find("OnMoveStartEvent"), std::string::npos);

    std::ostringstream again;
    const std::string replayed = Run(recorded.str(), again, 6);
    EXPECT_EQ(replayed, first);
    EXPECT_EQ(again.str(), recorded.str()) << "the replay records itself alike";
}

} // namespace
