/*
 * Checks a coin burst from spawn to arrival: amount sets how many coins SpawnCoins puts under the
 * holder, they spread out around it, and they are destroyed at the end of their flight.
 */
#include "UiGameFixture.h"

#include "engine/render/ParticleSystem.h"
#include "game/ui/UICoinSpawner.h"

namespace {

class UICoinSpawnerTest : public gametest::UiGameFixture {
protected:
    std::size_t Coins() {
        std::size_t alive = 0;
        engine::GameObject& holder = *spawner().holder;
        // A destroyed child can still be in the holder's list, so childCount alone would count too
        // many.
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            alive += holder.GetChild(i).isDestroyed() ? 0 : 1;
        return alive;
    }
    game::UICoinSpawner& spawner() { return Get<game::UICoinSpawner>("CoinBurst"); }
};

TEST_F(UICoinSpawnerTest, CoinsSpreadFlyToTheTotalAndAreGoneWithinTheLongestFlight) {
    Start();
    engine::ParticleSystem& particle = *spawner().spawnParticle;
    spawner().amount = 0;
    spawner().SpawnCoins();
    EXPECT_EQ(particle.playCount(), 1);
    EXPECT_EQ(Coins(), 0u) << "no coins, only the particle effect";

    spawner().amount = 20;
    spawner().SpawnCoins();
    EXPECT_EQ(Coins(), 20u);
    RunFor(0.5);
    float spread = 0;
    engine::GameObject& holder = *spawner().holder;
    for (std::size_t i = 0; i < holder.childCount(); ++i)
        spread = std::max(spread, glm::length(holder.GetChild(i).transform().localPosition()));
    EXPECT_GT(spread, 50) << "spread in the disc";
    // Out-back easing passes its target before it settles, so a coin bound for the rim at 250 may
    // be up to 300 away for a moment.
    EXPECT_LE(spread, 250 * 1.2f) << "within the radius, out-back overshoot aside";
    // With the 0.5 s above, 2.5 s have passed since the spawn.
    RunFor(0.5 + 0.4 + 1 + 0.1);
    EXPECT_EQ(Coins(), 0u) << "each coin is destroyed when it arrives";
}

} // namespace
