/*
 * Checks the strength badge of a crowd unit: its number, its background, the body's colour and its
 * size. A test sets the strength or raises a hub event, lets real time pass where something is
 * animated, and compares the result with the level data's colour gradient. SetUp starts a level
 * for each test, so a front unit exists before any helper looks it up. The helpers look up the
 * first unit afresh at each call, which matters once that unit can die.
 */
#include "tests/game/PlayFixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using gametest::PlayFixture;

class EntityStrengthTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        StartLevel();
        world->RunRealSeconds(0.2);
    }
    game::PlayerController& Front() { return *crowd()._playerControllers.at(0); }
    game::EntityStrength& Badge() { return *Front().EntityStrength; }
    Color BodyColor() { return Badge()._skinnedMesheRends.at(0)->ResolvedColor(); }
    Color GradientAt(float t) { return data->strengthColor.Evaluate(t); }
    float BadgeScale() { return Badge()._strenghtHolder->transform().localScale().x; }
};

// Compares channel by channel with a small tolerance, since gradient colours are interpolated
// floats, and names the channel that differs.
void ExpectColor(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "channel " << i;
}

TEST_F(EntityStrengthTest, ARefreshClampsShowsAndColoursByTheGradient) {
    // The refresh keeps strength within 1 to 100 and writes the clamped value back: 150 becomes
    // 100, while 0 and -5 become 1. The gradient is read at a hundredth of it, so 30 takes the
    // colour at 0.3.
    const struct {
        int set;
        int shown;
    } cases[] = {{0, 1}, {150, 100}, {30, 30}, {-5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Badge().strength = c.set;
        Badge().SetupColorAndScale();
        EXPECT_EQ(Badge().strength, c.shown);
        EXPECT_EQ(Badge()._strengthText->text, std::to_string(c.shown));
        ExpectColor(Badge()._strengthBG->color, GradientAt(static_cast<float>(c.shown) / 100));
        ExpectColor(BodyColor(), GradientAt(static_cast<float>(c.shown) / 100));
    }
    // An enemy of equal strength sits 0.03 further along the gradient.
    Badge().isEnemy = true;
    // As an enemy, strength 30 is coloured at 0.30 + 0.03 = 0.33.
    Badge().strength = 30;
    Badge().SetupColorAndScale();
    ExpectColor(BodyColor(), GradientAt(0.33f));
}

TEST_F(EntityStrengthTest, ACountUpRunsOnRealTimeAndASecondSnapsTheFirst) {
    // At this scale 0.13 real seconds are only 0.013 s of game time, so a count on game time would
    // hardly have left 10.
    world->time.SetTimeScale(0.1f);
    Badge().strength = 10;
    Badge().LerpStrength(50);
    world->RunRealSeconds(0.13);
    EXPECT_GT(Badge().strength, 20);
    EXPECT_LT(Badge().strength, 40);
    EXPECT_EQ(Badge()._strengthText->text, std::to_string(Badge().strength));
    Badge().LerpStrength(20);
    // The first count jumped to 50 before the second began.
    world->Frame();
    // Had the second count begun from the running value, which was below 40, it could not be above
    // 40 now on its way down to 20.
    EXPECT_GT(Badge().strength, 40);
    world->RunRealSeconds(0.3);
    EXPECT_EQ(Badge().strength, 20);
    ExpectColor(BodyColor(), GradientAt(0.2f));
}

TEST_F(EntityStrengthTest, APickupPulsesEveryBadgeToTheActiveSize) {
    // Adds a second unit, so that there is a follower at index 1 to compare with the front one.
    hub().OnPlayerPickupEvent.Raise(1);
    world->RunRealSeconds(0.2);
    game::EntityStrength& follower = *crowd()._playerControllers.at(1)->EntityStrength;
    ASSERT_FLOAT_EQ(follower._strenghtHolder->transform().localScale().x, 0.8f);
    hub().OnPickupStrengthEvent.Raise(4);
    world->RunRealSeconds(0.2);
    // The pulse overshoots to 1.6 before it settles at 1.2, so the first check must come at the
    // peak and the second well after it.
    EXPECT_NEAR(BadgeScale(), 1.6f, 1e-4);
    // The pickup's slow motion stretches the settling a little.
    world->RunRealSeconds(1);
    EXPECT_NEAR(BadgeScale(), 1.2f, 1e-4);
    EXPECT_NEAR(follower._strenghtHolder->transform().localScale().x, 1.2f, 1e-4);
    // Both count to the hub's new strength.
    EXPECT_EQ(Badge().strength, hub().currentStrength);
    EXPECT_EQ(follower.strength, hub().currentStrength);
}

TEST_F(EntityStrengthTest, DeathGreysTheBodyHidesTheBadgeAndStopsRefreshes) {
    // Taken before the death, because Badge() looks up the first unit in the crowd and might no
    // longer find this one.
    game::EntityStrength& badge = Badge();
    crowd().FrontPlayerDeath();
    EXPECT_TRUE(badge.isDead);
    ExpectColor(badge._skinnedMesheRends.at(0)->ResolvedColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(badge._strenghtHolder->activeSelf());
    EXPECT_FALSE(badge.enabled());
    const std::string shown = badge._strengthText->text;
    // A value inside the valid range, so the unchanged text and grey body show that the refresh
    // was skipped, not that a clamp hid it.
    badge.strength = 80;
    badge.SetupColorAndScale();
    EXPECT_EQ(badge.strength, 80);
    EXPECT_EQ(badge._strengthText->text, shown);
    ExpectColor(badge._skinnedMesheRends.at(0)->ResolvedColor(), Color(0.5f, 0.5f, 0.5f, 1));
}

} // namespace
