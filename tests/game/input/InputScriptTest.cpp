/*
 * Checks input scripts from text to play. The first tests parse lines or load files and look at
 * the steps or the error message, with no world involved. The later ones write a script to disk,
 * load it, hand it to a player system in a running level and read the JSON trace to see which
 * events and clicks came out. Parse and Load give back an empty result on failure and put the
 * reason in `error`.
 */
#include "game/input/InputScript.h"
#include "tests/game/PlayFixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using game::InputScript;
using gametest::PlayFixture;

TEST(InputScript, MalformedLinesAreNamedWithTheirNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"t\": 0, \"kind\": \"down\", \"x\": 1, \"y\": 2", "s line 1: not valid JSON"},
        {"[1, 2]", "s line 1: a line must hold one JSON object"},
        {"{\"t\": 1e400, \"kind\": \"down\", \"x\": 1, \"y\": 2}",
         "s line 1: field 't' is out of range: 1e400"},
        {"# taps\n\n{\"t\": 0, \"kind\": \"press\", \"x\": 1, \"y\": 2}",
         "s line 3: field 'kind' must be \"down\", \"move\", \"up\" or \"tap\", not \"press\""},
        {"{\"t\": 0, \"kind\": \"tap\", \"button\": \"StartButton\"}\n"
         "{\"t\": 1, \"kind\": \"tap\", \"button\": \"StrtButton\"}",
         "s line 2: field 'button' names no button of the screens: \"StrtButton\""},
        {"{\"t\": 0, \"kind\": \"tap\", \"x\": 1}", "s line 1: field 'y'"},
        {"{\"t\": 0, \"kind\": \"down\", \"x\": 1}", "s line 1: field 'y'"},
        {"{\"t\": 0, \"kind\": \"down\", \"button\": \"StartButton\"}",
         "s line 1: field 'button' is taken by a \"tap\" line alone; a \"down\" line gives \"x\" and \"y\""},
        {"{\"kind\": \"down\", \"x\": 1, \"y\": 2}", "s line 1: field 't'"},
        {"{\"t\": \"soon\", \"kind\": \"down\", \"x\": 1, \"y\": 2}", "s line 1: field 't'"},
        {"{\"t\": 2, \"kind\": \"down\", \"x\": 1, \"y\": 2}\n{\"t\": 1.5, \"kind\": \"up\", \"x\": 1, "
         "\"y\": 2}",
         "s line 2: field 't' must not be earlier than the line before"},
        {"{\"t\": 0, \"kind\": \"move\", \"x\": 721, \"y\": 2}",
         "s line 1: field 'x' must lie on the screen"},
        {"{\"t\": 0, \"kind\": \"move\", \"x\": 1, \"y\": -1}", "s line 1: field 'y' must lie on the screen"},
    };
    for (const auto& c : cases) {
        std::istringstream text(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "s", error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It lets a case give just "field 'y'" and leave out the wording that follows.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// A script that is no plain file is refused with the reason, never read as an empty script.
TEST(InputScript, AScriptThatIsNoPlainFileSaysWhy) {
    // A read of /dev/zero would never reach an end, so the kind of file has to be checked first.
    // The name of 300 letters is beyond the usual limit of 255 for a file name.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"/tmp", "/tmp: the file is a directory"},
        {"/dev/zero", "/dev/zero: the file is not a regular file"},
        {"/nowhere/s.jsonl", "/nowhere/s.jsonl: the file cannot be read: No such file or directory"},
        {"/tmp/" + std::string(300, 'n'),
         "/tmp/" + std::string(300, 'n') + ": the file cannot be read: File name too long"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.file, error)) << c.file;
        // The whole message is compared here, not just its start.
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, ReadsStepsSkippingBlankAndCommentLines) {
    // The first step has leading spaces and a Windows line end, and both must be tolerated. The
    // two steps share one time, which is allowed since only an earlier time is refused, and 720,
    // 1280 is still on the screen.
    std::istringstream text("# a tap\n\n  {\"t\": 1.25, \"kind\": \"down\", \"x\": 360, \"y\": 900}\r\n"
                            "{\"t\": 1.25, \"kind\": \"up\", \"x\": 720, \"y\": 1280}\n");
    std::string error;
    const auto script = InputScript::Parse(text, "s", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].t, 1.25);
    EXPECT_EQ(script->steps[0].kind, engine::PointerInput::Kind::Down);
    EXPECT_EQ(script->steps[0].position, engine::Vector2(360, 900));
    EXPECT_EQ(script->steps[1].kind, engine::PointerInput::Kind::Up);
}

// Two tap lines become four steps: presses at 0 and 2, each followed by its release at 1 and 3
// with the same time, place and button.
TEST(InputScript, ATapIsAPressAndAReleaseAtOneTime) {
    std::istringstream text("{\"t\": 2, \"kind\": \"tap\", \"x\": 360, \"y\": 1100}\n"
                            "{\"t\": 3, \"kind\": \"tap\", \"button\": \"ClaimButton\"}\n");
    std::string error;
    const auto script = InputScript::Parse(text, "s", error);
    ASSERT_TRUE(script) << error;
    // Must stop the test on failure, since the loop reads steps up to index 3.
    ASSERT_EQ(script->steps.size(), 4u);
    using Kind = engine::PointerInput::Kind;
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(script->steps[i].kind, Kind::Down);
        EXPECT_EQ(script->steps[i + 1].kind, Kind::Up);
        EXPECT_EQ(script->steps[i].t, script->steps[i + 1].t);
        EXPECT_EQ(script->steps[i].position, script->steps[i + 1].position);
        EXPECT_EQ(script->steps[i].button, script->steps[i + 1].button);
    }
    EXPECT_EQ(script->steps[0].position, engine::Vector2(360, 1100));
    EXPECT_EQ(script->steps[2].button, "ClaimButton");
}

// Adds nothing to PlayFixture, but gives these tests a suite name of their own: googletest does
// not let plain tests and fixture tests share one.
class InputScriptPlayTest : public PlayFixture {};

TEST_F(InputScriptPlayTest, APlayedScriptRunsOnePathPerDragAndNoneForATap) {
    StartLevel(2, true);
    // The start tap at 0.9 s, the camera's intro until 1.4 s; then a tap and two drawn paths.
    std::string lines = "{\"t\": 0.9, \"kind\": \"tap\", \"button\": \"StartButton\"}\n"
                        "# a tap, then two drawn paths\n"
                        "{\"t\": 2.0, \"kind\": \"down\", \"x\": 360, \"y\": 900}\n"
                        "{\"t\": 2.1, \"kind\": \"up\", \"x\": 360, \"y\": 900}\n";
    // Each path presses at its start time, moves 20 pixels every 0.05 s up to x 400, and lets go
    // there 0.3 s after the press.
    for (double start : {2.5, 7.0}) {
        lines += "{\"t\": " + std::to_string(start) + ", \"kind\": \"down\", \"x\": 300, \"y\": 900}\n";
        for (int i = 1; i <= 5; ++i)
            lines += "{\"t\": " + std::to_string(start + 0.05 * i) +
                     ", \"kind\": \"move\", \"x\": " + std::to_string(300 + 20 * i) + ", \"y\": 880}\n";
        lines += "{\"t\": " + std::to_string(start + 0.3) + ", \"kind\": \"up\", \"x\": 400, \"y\": 880}\n";
    }
    Write("taps.jsonl", lines);
    std::string error;
    auto script = InputScript::Load(root / "taps.jsonl", error);
    ASSERT_TRUE(script) << error;
    // The reference is kept so that the test can ask afterwards whether the script was played to
    // its end.
    auto& player = world->AddSystem<game::InputScriptPlayer>(std::move(*script));
    // The second stage starts 28 units beyond the first run's end: its run takes about 8 s.
    world->RunRealSeconds(17);
    EXPECT_TRUE(player.finished());

    std::map<std::string, int> counts;
    std::vector<double> drags;
    std::istringstream text(trace.str());
    for (std::string line; std::getline(text, line);) {
        const auto json = nlohmann::json::parse(line);
        // Clicks are counted under their button's name and skip the rest of the loop, which reads
        // the event's name.
        if (json["kind"] == "click") {
            ++counts[json["button"].get<std::string>()];
            continue;
        }
        const std::string event = json["event"];
        ++counts[event];
        if (event == "OnPointerDragEvent") drags.push_back(json["arg"]);
    }
    // One tap and two paths make three presses. The tap on StartButton is not among them; it shows
    // up as a click instead.
    EXPECT_EQ(counts["OnPointerDownEvent"], 3);
    EXPECT_EQ(counts["OnPointerUpEvent"], 3);
    EXPECT_EQ(counts["OnMoveStartEvent"], 2);
    EXPECT_EQ(counts["OnMoveCompleteEvent"], 2);
    EXPECT_EQ(counts["OnGameCompleteEvent"], 1);
    EXPECT_EQ(counts["StartButton"], 1);
    EXPECT_EQ(counts["OnGameStartEvent"], 1);
    // Two paths of five moves each. The releases add none, because they come at the x of the last
    // move.
    ASSERT_EQ(drags.size(), 10u);
    // The first move covers 20 of 720 pixels at 20 per width, about 0.556. Its 20 pixels of height
    // do not count.
    EXPECT_NEAR(drags.front(), 20.0 / 720 * 20, 1e-4);
}

TEST_F(InputScriptPlayTest, AButtonTapReachesTheButtonOnlyWhileItTakesTaps) {
    StartLevel(1, true);
    // Five taps, of which just the one at 1.0 s may land. The script still loads, although its
    // last button is missing from the screens: that name is accepted by the parser and reported
    // only when the tap is played.
    Write("taps.jsonl", "{\"t\": 0.5, \"kind\": \"tap\", \"button\": \"StartButton\"}\n"
                        "{\"t\": 0.7, \"kind\": \"tap\", \"button\": \"ClaimButton\"}\n"
                        "{\"t\": 1.0, \"kind\": \"tap\", \"button\": \"StartButton\"}\n"
                        "{\"t\": 1.1, \"kind\": \"tap\", \"button\": \"StartButton\"}\n"
                        "{\"t\": 1.2, \"kind\": \"tap\", \"button\": \"DebugOpenButton\"}\n");
    std::string error;
    auto script = InputScript::Load(root / "taps.jsonl", error);
    ASSERT_TRUE(script) << error;
    world->AddSystem<game::InputScriptPlayer>(std::move(*script));
    world->RunRealSeconds(1.5);

    // Kept as a list rather than as counts, so that the order is checked as well: the click comes
    // before the start it causes.
    std::vector<std::string> seen;
    std::istringstream text(trace.str());
    for (std::string line; std::getline(text, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json["kind"] == "click") seen.push_back("click " + json["button"].get<std::string>());
        if (json["kind"] == "event" && json["event"] == "OnGameStartEvent") seen.push_back("start");
    }
    // Coming up at 0.5 s, hidden at 0.7 s, taken at 1.0 s, refused after the first tap.
    EXPECT_EQ(seen, (std::vector<std::string>{"click StartButton", "start"}));
    EXPECT_TRUE(log().Mentions("the screens have no button \"DebugOpenButton\""));
}

} // namespace
