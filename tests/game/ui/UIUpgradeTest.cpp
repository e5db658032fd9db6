/*
 * Buys, or fails to buy, the strength upgrade by tapping its button, with the coin total set
 * exactly at the price or one below it. Each test notes the haptic pulse count and subscribes to
 * the upgrade event before tapping, then compares the stored state, which changes at once, with
 * the display, which is animated over later frames.
 */
#include "UiGameFixture.h"

#include "engine/platform/Haptics.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"

namespace {

class UIUpgradeTest : public gametest::UiGameFixture {
protected:
    /// Opens the main scene with `coins` stored and runs until the menu takes taps.
    void StartWithCoins(int coins) {
        // The scene is opened before the coins are added, and the frames that follow let the
        // screens run with the new total.
        Open();
        game::GameManager::AddCoin(coins);
        world->Frames(2);
        RunUntil(1.2);
    }
    std::size_t Pulses() { return world->Service<engine::Haptics>().pulses().size(); }
    engine::Transform& Body(const std::string& name) { return Object(name).transform(); }
};

TEST_F(UIUpgradeTest, CoinsExactlyAtThePriceBuyStrengthAndTheTotalCountsDown) {
    StartWithCoins(100);
    // Counting starts here, so the subscription has to come before the tap.
    int& upgrades = Raises(hub().OnStrengthUpgradeEvent);
    EXPECT_EQ(TextOf("Price"), "100");
    EXPECT_EQ(TextOf("OfferLevel"), "LV 2") << "the level the purchase buys";
    EXPECT_FALSE(Object("DisabledOverlay").activeSelf()) << "affordable at exactly the price";
    EXPECT_TRUE(Object("EdgeGlow").activeSelf());
    const std::size_t pulses = Pulses();

    Tap("UpgradeStrengthButton");
    EXPECT_EQ(game::GameManager::GetCoin(), 0);
    EXPECT_EQ(data->currentStrengthLevel, 2);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(hub().currentStrength, 15);
    EXPECT_EQ(Pulses(), pulses + 1);
    EXPECT_NE(ReadSave().find("\"coinAmount\":0"), std::string::npos);
    EXPECT_EQ(TextOf("Price"), "400") << "the new price";
    EXPECT_EQ(TextOf("OfferLevel"), "LV 3");
    EXPECT_TRUE(Object("DisabledOverlay").activeSelf()) << "too few coins for the new price";
    EXPECT_FALSE(Object("EdgeGlow").activeSelf());

    // The tap ran a single frame: the stored total is already 0 while the label has barely left
    // 100.
    EXPECT_GT(std::stoi(TextOf("Coins")), 90) << "the total counts down from the amount before";
    RunFor(0.5);
    const int midway = std::stoi(TextOf("Coins"));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    // About 1.1 seconds after the tap in all, by which time the count must have ended.
    RunFor(0.6);
    EXPECT_EQ(TextOf("Coins"), "0");
    RunFor(1);
    EXPECT_EQ(Get<engine::Slider>("StrengthMeter").value(), 15) << "the meter rises in the menu";
}

TEST_F(UIUpgradeTest, ADisabledOfferWobblesAndSpendsNothing) {
    StartWithCoins(99);
    int& upgrades = Raises(hub().OnStrengthUpgradeEvent);
    EXPECT_TRUE(Object("DisabledOverlay").activeSelf());
    const std::size_t pulses = Pulses();

    Tap("UpgradeStrengthButton");
    // Short enough to catch the wobble under way; the later wait of 0.6 seconds lets it finish.
    RunFor(0.05);
    EXPECT_NE(Body("UpgradeStrengthButton").localEulerAngles().z, 0) << "the wobble";
    const engine::Color price = Get<engine::Text>("Price").color;
    // White has equal red and green, so more red than green proves the tint without fixing its
    // shade.
    EXPECT_GT(price.x, price.y) << "the price turns red";
    EXPECT_EQ(game::GameManager::GetCoin(), 99);
    EXPECT_EQ(data->currentStrengthLevel, 1);
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(Pulses(), pulses) << "no pulse: the purchase returned first";
    RunFor(0.6);
    EXPECT_NEAR(
        engine::math::Angle(Body("UpgradeStrengthButton").localRotation(), engine::Quaternion(1, 0, 0, 0)), 0,
        1e-2)
        << "back at rest";
    EXPECT_EQ(Get<engine::Text>("Price").color, engine::Color(1, 1, 1, 1));

    Tap("FreeCoinButton");
    // The count taken before the refused tap still serves, as that tap added no pulse.
    EXPECT_EQ(Pulses(), pulses + 1) << "the free offer pulses";
    EXPECT_EQ(game::GameManager::GetCoin(), 99) << "and gives nothing";
}

} // namespace
