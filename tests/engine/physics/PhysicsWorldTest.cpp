#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsWorldTest = PhysicsFixture;

/// FNV-1a over the exact bits of every body's pose and velocities: the rounded dump alone would miss a
/// difference in the last digits.
uint64_t StateHash(World& world) {
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&](const float* values, std::size_t count) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(values);
        for (std::size_t i = 0; i < count * sizeof(float); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (Rigidbody* body : world.FindObjectsOfType<Rigidbody>()) {
        const Vector3 position = body->transform().position();
        const Quaternion rotation = body->transform().rotation();
        const Vector3 velocity = body->velocity();
        const Vector3 spin = body->angularVelocity();
        add(&position.x, 3);
        add(&rotation.x, 4);
        add(&velocity.x, 3);
        add(&spin.x, 3);
    }
    return hash;
}

/// A busy scene run for two seconds: a thrown ragdoll, a falling stack, a kinematic trigger sweeping
/// through them. Returns the hash of the final state, the dump and every stay, in order.
std::string RunBusyScene() {
    World world(std::make_unique<HeadlessClock>(1.0 / 60.0));
    GameObject& ground = world.CreateGameObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    std::vector<std::string> log;
    Ragdoll ragdoll = Ragdoll::Build(world, {0, 0.1f, 0});
    for (int i = 0; i < 4; ++i) {
        GameObject& crate = world.CreateGameObject("Crate" + std::to_string(i));
        crate.transform().SetPosition(
            {1.5f, 0.5f + 1.1f * static_cast<float>(i), 0.1f * static_cast<float>(i)});
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<StayRecorder>().log = &log;
    }
    GameObject& sweeper = world.CreateGameObject("Sweeper");
    sweeper.transform().SetPosition({-3, 1, 0});
    sweeper.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& capsule = sweeper.AddComponent<CapsuleCollider>();
    capsule.SetIsTrigger(true);
    sweeper.AddComponent<StayRecorder>().log = &log;
    world.Frame();
    ragdoll.hip().AddForce({0, 200, -200}, ForceMode::Impulse);
    for (int frame = 0; frame < 120; ++frame) {
        sweeper.transform().Translate({0.06f, 0, 0});
        world.Frame();
    }
    std::string result = std::to_string(StateHash(world)) + "\n" + Physics(world).DebugDump();
    for (const std::string& entry : log)
        result += entry + "\n";
    return result;
}

TEST(PhysicsWorld, SameInputsGiveIdenticalRuns) {
    const std::string first = RunBusyScene();
    EXPECT_NE(first.find("Sweeper:Crate0"), std::string::npos);
    EXPECT_EQ(first, RunBusyScene());
}

TEST_F(PhysicsWorldTest, StepsFollowTheFixedStepAtAnyTimeScale) {
    EXPECT_EQ(Physics(world).gravity(), Vector3(0, -9.81f, 0));
    // Slow motion as the game runs it: time scale 0.5, fixed step 0.01, still one step per 0.02 s frame.
    world.time.SetTimeScale(0.5f);
    world.time.SetFixedDeltaTime(0.01f);
    GameObject& object = Object("Falling", {0, 50, 0});
    Rigidbody& body = Body(object);
    Box(object);
    Steps(1);
    body.SetVelocity(Vector3(0));
    const float start = object.transform().position().y;
    const uint64_t steps = Physics(world).stepCount();
    Steps(50);
    EXPECT_EQ(Physics(world).stepCount(), steps + 50);
    // Half a second of game time: v = g t, fall = g t^2 / 2 (semi-implicit Euler adds one step's worth).
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(start - object.transform().position().y, 9.81f * 0.5f * 0.5f / 2, 0.03f);
}

TEST_F(PhysicsWorldTest, DebugDumpListsBodiesCollidersJointsAndContacts) {
    GameObject& crate = Object("Crate", {0, 0.49f, 0});
    Body(crate, 2);
    Box(crate);
    crate.AddComponent<FixedJoint>();
    Steps(1);
    const std::string dump = Physics(world).DebugDump();
    EXPECT_NE(dump.find("1 bodies, 2 colliders, 1 joints"), std::string::npos) << dump;
    EXPECT_NE(dump.find("body #2 'Crate' dynamic mass 2.000 pos ("), std::string::npos) << dump;
    EXPECT_NE(dump.find("collider #1 'Ground' box solid static"), std::string::npos) << dump;
    EXPECT_NE(dump.find("collider #3 'Crate' box solid of body #2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("joint #4 'Crate' fixed to '(world)'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("contact #1 #2 points"), std::string::npos) << dump;
}

TEST_F(PhysicsWorldTest, IgnoredCollidersNeitherTouchNorReportUntilRestored) {
    // A hit box around a body of its own object's children, as an enemy's is; and a crate over a slab.
    GameObject& enemy = Object("Enemy", {0, 3, 0});
    BoxCollider& hitBox = Box(enemy, {2, 2, 2}, true);
    auto& hitStays = enemy.AddComponent<StayRecorder>();
    GameObject& limb = Object("Limb", {0, 3, 0}, &enemy.transform());
    Body(limb).SetUseGravity(false);
    BoxCollider& limbBox = Box(limb, Vector3(0.5f));
    GameObject& slab = Object("Slab", {5, 1, 0});
    BoxCollider& slabBox = Box(slab, {2, 0.2f, 2});
    GameObject& crate = Object("Crate", {5, 2, 0});
    Body(crate);
    BoxCollider& crateBox = Box(crate, Vector3(0.5f));

    Physics(world).IgnoreCollision(hitBox, limbBox);
    Physics(world).IgnoreCollision(crateBox, slabBox);
    EXPECT_TRUE(Physics(world).GetIgnoreCollision(limbBox, hitBox));
    Steps(30);
    EXPECT_EQ(hitStays.count, 0);
    EXPECT_LT(crate.transform().position().y, 0.5f) << "the crate falls through the slab";

    // Restored while the two overlap: reported from the next step on; ignored again: silent at once.
    Physics(world).IgnoreCollision(hitBox, limbBox, false);
    Steps(1);
    EXPECT_EQ(hitStays.count, 1);
    Physics(world).IgnoreCollision(limbBox, hitBox);
    Steps(3);
    EXPECT_EQ(hitStays.count, 1);

    // Kept while disabled; forgotten when a collider is destroyed.
    limbBox.SetEnabled(false);
    Steps(1);
    limbBox.SetEnabled(true);
    Steps(2);
    EXPECT_EQ(hitStays.count, 1);
    world.Destroy(limbBox);
    Steps(1);
    BoxCollider& newBox = Box(limb, Vector3(0.5f));
    EXPECT_FALSE(Physics(world).GetIgnoreCollision(newBox, hitBox));
    Steps(1);
    EXPECT_EQ(hitStays.count, 2);
}

TEST_F(PhysicsWorldTest, ABodyMeetsAColliderWhileAnyOfItsPartsIsNotIgnored) {
    GameObject& zone = Object("Zone", {0, 3, 0});
    BoxCollider& zoneBox = Box(zone, {3, 3, 3}, true);
    auto& stays = zone.AddComponent<StayRecorder>();
    GameObject& body = Object("Body", {0, 3, 0});
    Body(body).SetUseGravity(false);
    BoxCollider& left = Box(Object("Left", {-0.5f, 3, 0}, &body.transform()), Vector3(0.4f));
    BoxCollider& right = Box(Object("Right", {0.5f, 3, 0}, &body.transform()), Vector3(0.4f));

    Physics(world).IgnoreCollision(zoneBox, left);
    Steps(1);
    EXPECT_GT(stays.count, 0) << "the right part still touches";
    Physics(world).IgnoreCollision(zoneBox, right);
    const int before = stays.count;
    Steps(2);
    EXPECT_EQ(stays.count, before);
}

TEST_F(PhysicsWorldTest, ACrateLandsOnWhatWasPutUnderItWhileItFell) {
    // Each case stands 20 m from the next. A thin slab waits 10 m aside and is put under a falling crate
    // in the way named; the crate must land on it there, however the slab got there.
    struct Case {
        const char* how;
        float crateRestsAt;
    };
    const std::vector<Case> cases = {
        {"moved", 2.6f},
        {"moved with its parent", 2.6f},
        {"moved while hidden", 2.6f},
        {"grown", 2.6f},
        {"a sleeping body moved and put back to sleep", 0.7f},
    };
    std::vector<GameObject*> crates;
    std::vector<GameObject*> slabs;
    std::vector<Rigidbody*> sleepers;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string how = cases[i].how;
        const float x = 20.0f * static_cast<float>(i);
        GameObject& crate = Object("Crate", {x, 4, 0});
        Body(crate);
        Box(crate);
        crates.push_back(&crate);
        Transform* holder = nullptr;
        if (how == "moved with its parent") holder = &Object("Holder", {x, 0, 10}).transform();
        GameObject& slab = holder ? Object("Slab", {x, 2, 10}, holder) : Object("Slab", {x, 2, 10});
        if (how == "grown") slab.transform().SetPosition({x, 2, 5});
        Box(slab, {2, 0.2f, 2});
        slabs.push_back(&slab);
        Rigidbody* sleeper = nullptr;
        if (how == "a sleeping body moved and put back to sleep") {
            sleeper = &Body(slab);
            sleeper->Sleep();
        }
        sleepers.push_back(sleeper);
    }
    Steps(10);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string how = cases[i].how;
        const float x = 20.0f * static_cast<float>(i);
        Transform& slab = slabs[i]->transform();
        if (how == "moved with its parent")
            slab.parent()->SetPosition({x, 0, 0});
        else if (how == "grown")
            slab.SetLocalScale({1, 1, 6});
        else if (how == "moved while hidden")
            slabs[i]->SetActive(false);
        else
            slab.SetPosition({x, 2, 0});
        if (sleepers[i]) sleepers[i]->Sleep();
    }
    Steps(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (std::string(cases[i].how) != "moved while hidden") continue;
        slabs[i]->transform().SetPosition({20.0f * static_cast<float>(i), 2, 0});
        slabs[i]->SetActive(true);
    }
    Steps(150);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(crates[i]->transform().position().y, cases[i].crateRestsAt, 0.05f) << cases[i].how;
}

} // namespace
} // namespace physics_test
