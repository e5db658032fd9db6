/*
 * Checks that the world poses and version counters of transforms stay right while objects are
 * moved, reparented and deactivated. The fixture supplies a parent that is moved, turned and
 * scaled, and a child that the tests attach to it in different ways. The randomised test compares
 * cached poses with the Walked functions, which work out the same values from the local ones up
 * the chain.
 */
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/FalseRestrictWarning.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

// Both objects start as roots; each test links them itself when it needs to. The two references
// are bound in order of declaration from objects made in the world, so the world must stay
// declared above them.
struct Tree : ::testing::Test {
    engine::World world;
    engine::Transform& parent = world.CreateGameObject("parent").transform();
    engine::Transform& child = world.CreateGameObject("child").transform();
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale(Vector3(2));
        child.SetPosition({0, 0, 5});
    }
};

TEST_F(Tree, SetParentKeepsWorldPlacementOrLocalValues) {
    // With true the world pose is kept and the local values absorb the parent's move, turn and
    // scale. With false, further down, the local values are kept and the world pose changes
    // instead.
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {0, 0, 5});
    ExpectNear(child.lossyScale(), Vector3(1));
    EXPECT_EQ(parent.childCount(), 1u);
    EXPECT_EQ(&child.gameObject(), &parent.gameObject().GetChild(0));

    child.SetParent(nullptr, true);
    ExpectNear(child.position(), {0, 0, 5});

    child.SetParent(&parent, false);
    // Local (0, 0, 5) scaled by 2 and turned by the parent's yaw of 90: +z becomes +x.
    ExpectNear(child.localPosition(), {0, 0, 5});
    ExpectNear(child.position(), {20, 0, 0});
    // The point's z of 1 is doubled to 2, turned to +x by the yaw, and added to the parent's x of
    // 10, which gives 12.
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.right(), {0, 0, -1});
}

TEST_F(Tree, MovingTheParentCarriesTheChildAndChangesItsVersion) {
    child.SetParent(&parent, true);
    const uint64_t before = child.version();
    parent.SetPosition({11, 0, 0});
    // Nothing was written to the child itself, yet its world pose depends on the parent, so its
    // version has to show the parent's move.
    EXPECT_NE(child.version(), before);
    ExpectNear(child.position(), {1, 0, 5});
}

TEST_F(Tree, VersionGrowsWithEveryWriteAlsoWhenMovedUnderAShorterChain) {
    // Ten writes push the parent's version well ahead of the child's. If a child's version merely
    // added up its chain, leaving this parent would make it fall, and a reader comparing versions
    // could meet an old number again.
    for (int i = 0; i < 10; ++i)
        parent.Translate({1, 0, 0});
    child.SetParent(&parent);
    const uint64_t underParent = child.version();
    child.SetParent(nullptr);
    const uint64_t detached = child.version();
    EXPECT_GT(detached, underParent);
    child.SetLocalPosition({0, 1, 0});
    EXPECT_GT(child.version(), detached);
}

TEST_F(Tree, WritingTheValueAlreadyHeldChangesNoVersion) {
    child.SetParent(&parent, false);
    // Each entry writes back what is already held. Twice a quaternion is the same rotation once
    // normalised, and the world position has to come out as the same local position, so none of
    // them may count as a change.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"position", [&] { parent.SetLocalPosition(parent.localPosition()); }},
        {"rotation", [&] { parent.SetLocalRotation(parent.localRotation()); }},
        {"unnormalised rotation", [&] { parent.SetLocalRotation(parent.localRotation() * 2.0f); }},
        {"scale", [&] { parent.SetLocalScale(parent.localScale()); }},
        {"world position", [&] { child.SetPosition(child.position()); }},
    };
    for (const auto& [name, write] : writes) {
        const uint64_t parentBefore = parent.version();
        const uint64_t childBefore = child.version();
        write();
        EXPECT_EQ(parent.version(), parentBefore) << name;
        EXPECT_EQ(child.version(), childBefore) << name;
    }
    // A real change must still raise the version; otherwise the loop above would also pass with
    // counters that never move.
    const uint64_t before = child.version();
    parent.SetLocalScale(Vector3(3));
    EXPECT_GT(child.version(), before);
    ExpectNear(child.lossyScale(), Vector3(3));
}

TEST(Hierarchy, ChildRotationTurnsInsideItsParentsFrame) {
    // Yaw then pitch and pitch then yaw end up in different places: the order must be parent * child.
    engine::World world;
    engine::Transform& parent = world.CreateGameObject("parent").transform();
    engine::Transform& child = world.CreateGameObject("child", &parent).transform();
    parent.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalEulerAngles({90, 0, 0});
    child.SetLocalPosition({0, 0, 1});
    // The child's pitch points its forward down; the parent's yaw leaves that down and turns its up to +x.
    ExpectNear(child.forward(), {0, -1, 0});
    ExpectNear(child.up(), {1, 0, 0});
    ExpectNear(child.position(), {1, 0, 0});
    // Setting the world rotation back undoes the parent's turn.
    child.SetRotation(math::Euler({90, 0, 0}));
    ExpectNear(child.forward(), {0, -1, 0});
    ExpectNear(child.up(), {0, 0, 1});
    // Only the rotation was set, so the local position of (0, 0, 1) is still turned to +x by the
    // parent's yaw.
    ExpectNear(child.position(), {1, 0, 0});
}

/// The world matrix worked out from the local values up the chain, without any cache.
engine::Matrix4 WalkedMatrix(const engine::Transform& transform) {
    // Built as translation * rotation * scale, so a point is scaled first, then turned, then
    // moved. The parent's matrix is multiplied on the left and therefore acts last.
    engine::Matrix4 local = glm::translate(engine::Matrix4(1), transform.localPosition());
    local *= glm::mat4_cast(transform.localRotation());
    local = glm::scale(local, transform.localScale());
    return transform.parent() ? WalkedMatrix(*transform.parent()) * local : local;
}

// Multiplies the local rotations from the root down and leaves scale out. Below a non-uniform
// scale the matrix can be sheared and hold no pure rotation, so the rotation is compared with this
// product and not taken from the matrix.
Quaternion WalkedRotation(const engine::Transform& transform) {
    return transform.parent() ? WalkedRotation(*transform.parent()) * transform.localRotation()
                              : transform.localRotation();
}

// Multiplies the local scales axis by axis without regard to rotation. This is the value
// lossyScale is held to, even where a turned object below a non-uniform scale has no exact scale
// per axis.
Vector3 WalkedScale(const engine::Transform& transform) {
    return transform.parent() ? WalkedScale(*transform.parent()) * transform.localScale()
                              : transform.localScale();
}

// Compares matrix, rotation, scale and position with the walk. A failed ASSERT returns from this
// helper only, so the calling test carries on with its next edit.
void ExpectMatchesWalk(const engine::Transform& transform) {
    const engine::Matrix4 cached = transform.localToWorldMatrix();
    const engine::Matrix4 walked = WalkedMatrix(transform);
    // The tolerance is relative above 1 and fixed below it: an entry of 200 may be off by 0.002,
    // one of 0.1 by 0.00001.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            ASSERT_NEAR(cached[column][row], walked[column][row],
                        1e-5f * std::max(1.0f, std::abs(walked[column][row])))
                << transform.gameObject().name;
    ASSERT_TRUE(math::SameRotation(transform.rotation(), WalkedRotation(transform), 1e-3f));
    const Vector3 scale = WalkedScale(transform);
    for (int axis = 0; axis < 3; ++axis)
        ASSERT_NEAR(transform.lossyScale()[axis], scale[axis], 1e-5f * std::max(1.0f, std::abs(scale[axis])));
    // Column 3 of the matrix holds the translation, which is the world position.
    ASSERT_NEAR(glm::length(transform.position() - Vector3(walked[3])), 0,
                1e-5f * std::max(1.0f, glm::length(Vector3(walked[3]))));
}

// Four seeded worlds of 40 objects each get 400 random edits, and the cached poses are compared
// with the walk in between. The fixed seeds let a failing run be repeated, and the mix of edits is
// there to catch a cache that misses one kind of change.
BENDRUN_ALLOW_FALSE_RESTRICT_BEGIN
TEST(Hierarchy, CachedPosesEqualTheUncachedWalkOverRandomTreesAndEdits) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        engine::World world;
        engine::Random random(seed);
        std::vector<engine::Transform*> all;
        for (int i = 0; i < 40; ++i) {
            // The first object has to be a root, and later ones become roots about one time in
            // four. The others hang under an object made earlier, so the tree cannot contain a
            // loop.
            engine::Transform* parent =
                all.empty() || random.Range(0, 4) == 0
                    ? nullptr
                    : all[static_cast<std::size_t>(random.Range(0, static_cast<int>(all.size())))];
            all.push_back(&world.CreateGameObject("t" + std::to_string(i), parent).transform());
        }
        // The index stays inside the vector because the integer Range leaves out its upper bound;
        // the same rule makes 6 the highest case of the switch below.
        auto pick = [&]() -> engine::Transform& {
            return *all[static_cast<std::size_t>(random.Range(0, static_cast<int>(all.size())))];
        };
        auto vector = [&](float low, float high) {
            return Vector3(random.Range(low, high), random.Range(low, high), random.Range(low, high));
        };
        for (int edit = 0; edit < 400; ++edit) {
            engine::Transform& target = pick();
            switch (random.Range(0, 7)) {
            case 0:
                target.SetLocalPosition(vector(-3, 3));
                break;
            case 1:
                // Unturned objects below non-uniform scales keep their axes square; turning one shears them.
                target.SetLocalRotation(random.Range(0, 3) == 0 ? Quaternion(1, 0, 0, 0)
                                                                : math::Euler(vector(0, 360)));
                break;
            case 2:
                // Half of the scales are uniform, so trees with and without shear both come up.
                target.SetLocalScale(random.Range(0, 2) == 0 ? Vector3(random.Range(0.5f, 2.0f))
                                                             : vector(0.5f, 2));
                break;
            case 3:
                target.SetPosition(vector(-5, 5));
                break;
            case 4:
                target.Rotate(vector(-45, 45), random.Range(0, 2) == 1);
                break;
            case 5: {
                // A parent picked from below the target would close a loop, so null is passed in
                // its place, as it also is in about one case of five by chance.
                engine::Transform& parent = pick();
                target.SetParent(random.Range(0, 5) == 0 || parent.IsChildOf(target) ? nullptr : &parent,
                                 random.Range(0, 2) == 1);
                break;
            }
            default:
                target.Translate(vector(-1, 1));
                break;
            }
            // Reads between edits leave parts of the tree fresh and parts stale.
            const uint64_t before = target.version();
            ExpectMatchesWalk(pick());
            // Comparing poses may refresh caches, the target's included, but a read must not count
            // as a change.
            ASSERT_EQ(target.version(), before);
            // The whole tree is compared after edits 49, 99 and so on up to 399, which includes
            // the last one. Doing it after each edit would keep all caches fresh and hide errors
            // in stale ones.
            if (edit % 50 == 49)
                for (const engine::Transform* transform : all)
                    ExpectMatchesWalk(*transform);
        }
    }
}
BENDRUN_ALLOW_FALSE_RESTRICT_END

TEST(Hierarchy, VersionOfADeepChildChangesWithEveryWriteAboveItAfterItWasRead) {
    engine::World world;
    engine::Transform& top = world.CreateGameObject("top").transform();
    engine::Transform* at = &top;
    for (int i = 0; i < 5; ++i)
        at = &world.CreateGameObject("level", at).transform();
    // The loop leaves the fifth level in at, so this is the third level, with two more objects in
    // the chain below it.
    engine::Transform& middle = *at->parent()->parent();
    uint64_t seen = at->version();
    // Each write at either level must show below, whether or not the chain was read in between.
    for (engine::Transform* writer : {&top, &middle, &top, &top, &middle}) {
        writer->Translate({1, 0, 0});
        const uint64_t now = at->version();
        EXPECT_GT(now, seen);
        seen = now;
    }
    // The deep child keeps its own parent here. Its hierarchy version must grow all the same,
    // because the chain further up has been cut.
    const uint64_t hierarchy = at->hierarchyVersion();
    middle.SetParent(nullptr);
    EXPECT_GT(at->hierarchyVersion(), hierarchy);
    EXPECT_GT(at->version(), seen);
}

TEST_F(Tree, LookAtTurnsForwardToTheTarget) {
    child.LookAt(Vector3(0, 0, 10));
    ExpectNear(child.forward(), {0, 0, 1});
    child.LookAt(parent);
    // The child stands at (0, 0, 5) and the parent at (10, 0, 0), so the direction is their
    // difference, (10, 0, -5).
    ExpectNear(child.forward(), glm::normalize(Vector3(10, 0, -5)));
    child.LookAt(child.position()); // no direction: unchanged
    ExpectNear(child.forward(), glm::normalize(Vector3(10, 0, -5)));
}

TEST_F(Tree, AnObjectCannotBecomeItsOwnDescendant) {
    child.SetParent(&parent);
    parent.SetParent(&child);
    // The refusal is reported in the log and not thrown, and it leaves the parent a root.
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(world.log.Mentions("cannot become its own descendant"));
}

TEST_F(Tree, DeactivatingAParentHidesChildrenInHierarchy) {
    child.SetParent(&parent);
    parent.gameObject().SetActive(false);
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    child.SetParent(nullptr);
    // The child's own flag was never cleared, so leaving the inactive parent is enough to make it
    // active again.
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

} // namespace
