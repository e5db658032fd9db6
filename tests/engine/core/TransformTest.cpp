#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

TEST(Transform, VersionGrowsWithEveryWriteAlsoWhenMovedUnderAShorterChain) {
    engine::World world;
    engine::GameObject& mover = world.CreateGameObject("Mover");
    for (int i = 0; i < 10; ++i)
        mover.transform().Translate({1, 0, 0});
    engine::GameObject& unit = world.CreateGameObject("Unit", &mover.transform());
    const uint64_t underMover = unit.transform().version();
    unit.transform().SetParent(nullptr);
    const uint64_t detached = unit.transform().version();
    EXPECT_GT(detached, underMover);
    unit.transform().SetLocalPosition({0, 1, 0});
    EXPECT_GT(unit.transform().version(), detached);
}

} // namespace
