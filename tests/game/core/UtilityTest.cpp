/*
 * Checks the timed effects of Utility and the plain calculations beside it. Slow motion, label
 * counting and text reveal run in a started game, where frames are advanced by a set time and the
 * result is read off the clock or the label. Slow motion runs on real time, while counting follows
 * game time and so slows with the time scale. Curve sampling, Remap and FormatN0 are static and
 * are tested without a world.
 */
#include "game/core/Utility.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/ExtensionMethods.h"
#include "tests/game/GameFixture.h"

#include <set>
#include <vector>

namespace {

using engine::Vector3;
using game::ExtensionMethods;
using game::Utility;
using gametest::GameFixture;

class UtilityTest : public GameFixture {
protected:
    // Valid only after Start, which brings the instance into being.
    Utility& utility() { return *Utility::instance; }
};

TEST_F(UtilityTest, SlowMotionEasesOnRealTimeAndTheFixedStepFollows) {
    Start();
    int completions = 0;
    utility().SlowMo(0.2f, 0.3f, engine::Ease::Linear, [&] {
        ++completions;
        utility().ResetTimeScale();
    });
    world->RunRealSeconds(0.15);
    // Half of 0.3 s has passed, so the scale is halfway from 1 to 0.2, at 0.6, and the fixed step
    // is 0.6 * 0.02 = 0.012.
    EXPECT_NEAR(world->time.timeScale(), 0.6f, 1e-4f);
    EXPECT_NEAR(world->time.fixedDeltaTime(), 0.6f * 0.02f, 1e-6f);
    world->RunRealSeconds(0.16);
    EXPECT_EQ(completions, 1);
    // The completion callback resets the scale, so it ends at exactly 1 and not at the target of
    // 0.2.
    EXPECT_EQ(world->time.timeScale(), 1.0f);
    EXPECT_EQ(world->time.fixedDeltaTime(), 0.02f);
}

TEST_F(UtilityTest, ASecondSlowMotionTakesOverWhereTheFirstStands) {
    Start();
    int firstCompletions = 0;
    utility().SlowMo(0.2f, 0.3f, engine::Ease::Linear, [&] { ++firstCompletions; });
    world->RunRealSeconds(0.15);
    const float reached = world->time.timeScale();
    utility().SlowMo(0.5f, 1, engine::Ease::Linear, nullptr);
    world->Frame();
    // One frame is 1/60 of the 1 s ease. From about 0.6 the scale moves to about 0.598; an ease
    // starting over from 1 would stand near 0.99.
    EXPECT_NEAR(world->time.timeScale(), reached + (0.5f - reached) / 60, 1e-3f);
    world->RunRealSeconds(1);
    EXPECT_FLOAT_EQ(world->time.timeScale(), 0.5f);
    // A slow motion that is replaced never reports completion.
    EXPECT_EQ(firstCompletions, 0);
}

TEST_F(UtilityTest, ResetTimeScaleStopsASlowMotion) {
    Start();
    // Resetting with no slow motion running is allowed and leaves the normal values.
    utility().ResetTimeScale();
    EXPECT_EQ(world->time.timeScale(), 1.0f);
    EXPECT_EQ(world->time.fixedDeltaTime(), 0.02f);
    utility().SlowMo(0.1f, 1, engine::Ease::Linear, nullptr);
    world->RunRealSeconds(0.5);
    utility().ResetTimeScale();
    // This is the time the ease still had to run, so a tween left alive would pull the scale down
    // again.
    world->RunRealSeconds(0.5);
    EXPECT_EQ(world->time.timeScale(), 1.0f);
    EXPECT_EQ(world->time.fixedDeltaTime(), 0.02f);
}

TEST_F(UtilityTest, CountingALabelShowsWholeNumbersInTheN0FormatOnGameTime) {
    Start();
    auto& label = world->CreateGameObject("Coins").AddComponent<engine::Text>();
    std::vector<std::string> shown;
    int completions = 0;
    int starts = 0;
    utility().UpdateText(
        label, 1200, 1500, 2, [&] { ++starts; },
        [&] {
            ++completions;
            shown.push_back(label.text);
        },
        [&] { shown.push_back(label.text); }, 0);
    // The starting value is shown by the call itself, before a frame has run.
    EXPECT_EQ(label.text, "1,200");
    world->RunRealSeconds(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 0);
    world->RunRealSeconds(1.05);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(label.text, "1,500");
    EXPECT_EQ(shown.back(), "1,500");
    std::set<std::string> distinct(shown.begin(), shown.end());
    // Shows that the label really counted and did not jump from the first value to the last.
    EXPECT_GT(distinct.size(), 10u);
    for (const auto& text : shown)
        EXPECT_EQ(text.find('.'), std::string::npos) << text;

    // At a tenth of the speed the same count takes ten times as long in real time.
    world->time.SetTimeScale(0.1f);
    completions = 0;
    // Start and update callbacks may be null. 2 s of game time at scale 0.1 is 20 s of real time,
    // so the count is still open at 19.9 s and done at 20.1 s.
    utility().UpdateText(
        label, 0, 10, 2, nullptr, [&] { ++completions; }, nullptr, 0);
    world->RunRealSeconds(19.9);
    EXPECT_EQ(completions, 0);
    world->RunRealSeconds(0.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(UtilityTest, RevealShowsCharactersOneAfterAnother) {
    Start();
    auto& label = world->CreateGameObject("Title").AddComponent<engine::TextMesh>();
    label.text = "Level Complete";
    bool done = false;
    utility().RevealText(label, 1.4f, [&] { done = true; });
    EXPECT_EQ(label.maxVisibleCharacters, 0);
    world->RunRealSeconds(0.7);
    // The label has 14 characters, the space included, so 1.4 s gives each 0.1 s and 0.7 s shows
    // 7. The margin of one allows for where the frames fall.
    EXPECT_NEAR(label.maxVisibleCharacters, 7, 1);
    world->RunRealSeconds(0.75);
    EXPECT_TRUE(done);
    EXPECT_EQ(label.maxVisibleCharacters, 14);
}

TEST_F(UtilityTest, ASecondUtilityRemovesItself) {
    Start();
    engine::GameObject& second = world->CreateGameObject("Second");
    engine::Handle<engine::GameObject> alive(&second);
    second.AddComponent<Utility>();
    world->Frame();
    // The whole second object goes, not just its component, and the instance stays with the first.
    EXPECT_FALSE(alive);
    EXPECT_EQ(Utility::instance->gameObject().name, "Utility");
}

TEST(CurveSampling, SamplesTheQuadraticCurveAtEvenParameterSteps) {
    std::vector<Vector3> points(3);
    Utility::CreatePathBetweenPoints(2, points, {0, 0, 0}, {0, 0, 10}, {10, 0, 10});
    // Two steps need room for three points. At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x =
    // 0.25 * 10 = 2.5 and z = 0.5 * 10 + 0.25 * 10 = 7.5.
    EXPECT_EQ(points, (std::vector<Vector3>{{0, 0, 0}, {2.5f, 0, 7.5f}, {10, 0, 10}}));

    // The control point lies midway between the ends, so even parameter steps give even distances:
    // 8 / 4 = 2 each. The fill of -1 would expose a point left unwritten.
    std::vector<Vector3> line(5, Vector3(-1));
    Utility::CreatePathBetweenPoints(4, line, {0, 0, 0}, {0, 0, 4}, {0, 0, 8});
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(line[static_cast<std::size_t>(i)].z, 2.0f * i);

    // A negative step count leaves the points as they were.
    std::vector<Vector3> untouched(2, Vector3(-1));
    Utility::CreatePathBetweenPoints(-1, untouched, {0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(untouched, std::vector<Vector3>(2, Vector3(-1)));
}

TEST(ExtensionMethodsTest, RemapDoesNotClamp) {
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(5, 0, 10, 100, 200), 150);
    // -5 lies half a range below the start, so the result is 100 - 50 = 50, outside 100 to 200.
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(-5, 0, 10, 100, 200), 50);
}

TEST(ExtensionMethodsTest, FormatN0GroupsDigitsAndRoundsHalvesAwayFromZero) {
    // 1499.5 rounds up to 1,500, and -0.4 rounds to zero and loses its minus sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},      {1200, "1,200"}, {1234567, "1,234,567"},
                 {-1500, "-1,500"}, {1499.5, "1,500"}, {-0.4, "0"},     {100000, "100,000"}};
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionMethods::FormatN0(c.value), c.text) << c.value;
    EXPECT_EQ(ExtensionMethods::FormatN0(1234567, {".", "-"}), "1.234.567");
}

} // namespace
