/*
 * Checks how VibrationManager thins out haptic requests, by reading back the pulses that the
 * engine's Haptics service recorded. Each test opens a world, calls the manager through its static
 * instance, and moves game time on by running single frames of a chosen length. Ordinary requests
 * of different kinds share one window, while forced ones play regardless and start the window
 * afresh.
 */
#include "game/core/VibrationManager.h"
#include "engine/platform/Haptics.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::HapticKind;
using game::VibrationManager;
using gametest::GameFixture;

class VibrationManagerTest : public GameFixture {
protected:
    /// Advances game time by `milliseconds` in one frame.
    void After(double milliseconds) {
        // The frame length stays set on the clock, so a later plain Frame() repeats this step
        // until the world is replaced.
        clock().frameSeconds = milliseconds / 1000.0;
        world->Frame();
    }
    engine::HeadlessClock& clock() { return static_cast<engine::HeadlessClock&>(world->clock()); }
    std::vector<HapticKind> Pulses() {
        std::vector<HapticKind> kinds;
        for (const auto& pulse : world->Service<engine::Haptics>().pulses())
            kinds.push_back(pulse.kind);
        return kinds;
    }
};

TEST_F(VibrationManagerTest, PulsesShareOneRateLimitWindow) {
    using Call = void (VibrationManager::*)();
    // Member function pointers let one loop drive each pairing. The limit is strict: a gap of
    // exactly 100 ms is still refused, 101 ms plays.
    const struct {
        const char* name;
        Call first;
        double gap;
        Call second;
        std::vector<HapticKind> played;
    } cases[] = {
        {"50 ms apart",
         &VibrationManager::PlayHapticMedium,
         50,
         &VibrationManager::PlayHapticMedium,
         {HapticKind::Medium}},
        {"150 ms apart",
         &VibrationManager::PlayHapticMedium,
         150,
         &VibrationManager::PlayHapticMedium,
         {HapticKind::Medium, HapticKind::Medium}},
        {"exactly 100 ms",
         &VibrationManager::PlayHapticLight,
         100,
         &VibrationManager::PlayHapticLight,
         {HapticKind::Light}},
        {"101 ms",
         &VibrationManager::PlayHapticLight,
         101,
         &VibrationManager::PlayHapticLight,
         {HapticKind::Light, HapticKind::Light}},
        {"light after medium",
         &VibrationManager::PlayHapticMedium,
         0,
         &VibrationManager::PlayHapticLight,
         {HapticKind::Medium}},
        {"forced after 10 ms",
         &VibrationManager::PlayHapticMedium,
         10,
         &VibrationManager::PlayHapticMediumForced,
         {HapticKind::Medium, HapticKind::Medium}},
    };
    for (const auto& c : cases) {
        Open();
        world->Frame();
        // Fetched anew in each case, because the previous world was destroyed at the end of the
        // last pass.
        VibrationManager& front = *VibrationManager::instance;
        (front.*c.first)();
        After(c.gap);
        (front.*c.second)();
        EXPECT_EQ(Pulses(), c.played) << c.name;
        world.reset();
    }
}

TEST_F(VibrationManagerTest, AForcedPulseOpensANewWindowAndTheFirstRequestAlwaysPlays) {
    Open();
    VibrationManager& front = *VibrationManager::instance;
    front.PlayHapticLight();
    EXPECT_EQ(Pulses().size(), 1u);
    After(200);
    front.PlayHapticLightForced();
    After(50);
    // This comes 250 ms after the first pulse but only 50 ms after the forced one, so its refusal
    // shows that the window counts from the forced pulse.
    front.PlayHapticMedium();
    EXPECT_EQ(Pulses(), (std::vector<HapticKind>{HapticKind::Light, HapticKind::Light}));
    // At a tenth of the speed the window lasts a real second.
    world->time.SetTimeScale(0.1f);
    After(900);
    front.PlayHapticMedium();
    EXPECT_EQ(Pulses().size(), 2u);
    // At this speed 200 ms adds only 20 ms of game time, so the next pulse can play only if the
    // refused request before it did not restart the window.
    After(200);
    front.PlayHapticMedium();
    EXPECT_EQ(Pulses().size(), 3u);
    EXPECT_NEAR(world->Service<engine::Haptics>().pulses().back().gameTime, world->time.time(), 1e-9);
}

} // namespace
