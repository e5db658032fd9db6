/*
 * Lets triggers overlap other colliders and counts the stay calls that handlers on the two objects
 * receive. The rule under test is one call per side for each overlapping pair and step, provided
 * that at least one side belongs to a body. The handler counts are compared before and after
 * steps, so an extra call fails as surely as a lost one. The remaining tests vary what may upset
 * that rule: sleep, edited shapes, the order of creation and handlers that destroy what they
 * touch.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, KinematicCapsuleCarriedByItsSlotReportsEveryStepWhileOverlapping) {
    GameObject& slot = Object("Slot", {-3, 1, 0});
    GameObject& unit = Object("Unit", {-3, 1, 0}, &slot.transform());
    Rigidbody& body = Body(unit);
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(1.5f);
    capsule.SetIsTrigger(true);
    auto& unitStays = unit.AddComponent<StayRecorder>();
    GameObject& enemy = Object("Enemy", {0, 1, 0});
    BoxCollider& enemyBox = Box(enemy, {1, 2, 1});
    auto& enemyStays = enemy.AddComponent<StayRecorder>();

    // Slot x after each step, and whether that step reported; the capsule reaches the box at |x| < 0.75.
    for (int step = 0; step < 60; ++step) {
        slot.transform().Translate({0.05f, 0, 0});
        const float x = slot.transform().position().x;
        // Taken before the step, so that the difference tells what this one step reported.
        const int before = unitStays.count;
        Steps(1);
        const bool reported = unitStays.count > before;
        // Between 0.7 and 0.8 nothing is asserted: the shapes just touch at 0.75, where rounding
        // may decide either way.
        if (std::abs(x) < 0.7f) {
            EXPECT_TRUE(reported) << "x " << x;
        }
        if (std::abs(x) > 0.8f) {
            EXPECT_FALSE(reported) << "x " << x;
        }
        EXPECT_LE(unitStays.count - before, 1);
        EXPECT_EQ(unitStays.count, enemyStays.count);
        if (x > 0.3f) break;
    }
    // Sixty moves of 0.05 bring the slot from -3 to 0, so the capsule ends inside the box after
    // about 15 reporting steps. The checks below depend on that overlap.
    EXPECT_GT(unitStays.count, 10);
    enemyBox.SetEnabled(false);
    const int stays = unitStays.count;
    Steps(5);
    EXPECT_EQ(unitStays.count, stays);
    // Neither object has moved, so the overlap must be found again in the very next step, and
    // reported once.
    enemyBox.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(unitStays.count, stays + 1);
}

// A kinematic body on either side is enough, and bodies on both sides do not double the reports.
// Two triggers without a body stay silent.
TEST_F(TriggerTest, TriggerAgainstTriggerReportsWhenOneSideHasABody) {
    struct Case {
        bool firstHasBody;
        bool secondHasBody;
        bool reports;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true},
                         Case{false, false, false}}) {
        GameObject& first = Object("First", {0, 3, 0});
        GameObject& second = Object("Second", {0.5f, 3, 0});
        for (auto [object, hasBody] :
             {std::pair{&first, c.firstHasBody}, std::pair{&second, c.secondHasBody}}) {
            if (hasBody) Body(*object).SetIsKinematic(true);
            Box(*object, Vector3(1), true);
        }
        auto& firstStays = first.AddComponent<StayRecorder>();
        auto& secondStays = second.AddComponent<StayRecorder>();
        Steps(3);
        EXPECT_EQ(firstStays.count, c.reports ? 3 : 0) << c.firstHasBody << c.secondHasBody;
        EXPECT_EQ(secondStays.count, firstStays.count);
        // Both go before the next case, whose objects are placed at the same spots and would
        // otherwise overlap these.
        world.DestroyImmediate(first);
        world.DestroyImmediate(second);
    }
}

TEST_F(TriggerTest, StaysArriveAfterTheStepInCreationOrderOnBothSides) {
    std::vector<std::string> log;
    // Made in the order B, A, C: the triggers report in their creation order, each pair trigger side first.
    GameObject& b = Object("B", {0, 2, 0});
    Box(b, Vector3(1), true);
    GameObject& a = Object("A", {0.2f, 2, 0});
    Box(a, Vector3(1), true);
    GameObject& crate = Object("C", {0.1f, 2, 0});
    Rigidbody& body = Body(crate);
    body.SetUseGravity(false);
    Box(crate, Vector3(0.5f));
    // The recorders are added in the order A, B, C, which differs from the order of the objects,
    // so the log cannot follow the recorders by accident.
    for (GameObject* object : {&a, &b, &crate})
        object->AddComponent<StayRecorder>().log = &log;
    Steps(1);
    // A and B overlap too, but neither has a body, so no line for that pair is expected.
    EXPECT_EQ(log, (std::vector<std::string>{"B:C", "C:B", "A:C", "C:A"}));
}

TEST_F(TriggerTest, StaysGoOnWhileTheBodyInsideSleeps) {
    // A static trigger around a crate at rest, and a trigger carried by a crate at rest beside a wall.
    GameObject& zone = Object("Zone", {0, 0.5f, 0});
    Box(zone, Vector3(3), true);
    auto& zoneStays = zone.AddComponent<StayRecorder>();
    GameObject& crate = Object("Crate", {0, 0.5f, 0});
    Rigidbody& resting = Body(crate);
    Box(crate);
    GameObject& sensorCrate = Object("SensorCrate", {5, 0.5f, 0});
    Rigidbody& carrier = Body(sensorCrate);
    Box(sensorCrate);
    GameObject& sensor = Object("Sensor", {5.5f, 0.5f, 0}, &sensorCrate.transform());
    // The sensor spans x from 5.1 to 5.9 and reaches the wall's face at 5.75, which the crate,
    // ending at 5.5, does not touch.
    Box(sensor, Vector3(0.8f), true);
    auto& sensorStays = sensor.AddComponent<StayRecorder>();
    GameObject& wall = Object("Wall", {6, 1, 0});
    Box(wall, {0.5f, 2, 2});
    Steps(200);
    ASSERT_TRUE(resting.isSleeping());
    ASSERT_TRUE(carrier.isSleeping());
    EXPECT_EQ(zoneStays.count, 200);
    // One report a step, for the wall alone. The sensor also overlaps the crate that carries it,
    // and counting that box of its own body would give 400.
    EXPECT_EQ(sensorStays.count, 200);
}

TEST_F(TriggerTest, TriggersNeverCollidePhysically) {
    GameObject& slab = Object("Slab", {0, 2, 0});
    Box(slab, {4, 0.2f, 4}, true);
    GameObject& crate = Object("Crate", {0, 4, 0});
    Body(crate);
    Box(crate);
    GameObject& ghost = Object("Ghost", {3, 4, 0});
    Body(ghost);
    Box(ghost, Vector3(1), true);
    auto& ghostStays = ghost.AddComponent<StayRecorder>();
    Steps(100);
    // The crate fell through the trigger slab onto the ground; the trigger body fell through the ground.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    // The ground is what it reports: the slab ends at x = 2 and the ghost begins at 2.5.
    EXPECT_GT(ghostStays.count, 0);
}

/// Destroys or disables whatever it touches, or destroys its own object.
struct Breaker : Component {
    enum class Act { DestroyOther, DisableOther, DestroySelf } act = Act::DestroyOther;
    int count = 0;
    void OnTriggerStay(Collider& other) override {
        // Counted before acting, because DestroySelf destroys the object that holds this
        // component, after which no member may be touched.
        ++count;
        if (act == Act::DestroyOther)
            world().DestroyImmediate(other.gameObject());
        else if (act == Act::DisableOther)
            other.SetEnabled(false);
        else
            world().DestroyImmediate(gameObject());
    }
};

TEST_F(TriggerTest, HandlersMayDestroyOrDisableEitherSide) {
    struct Case {
        Breaker::Act act;
        int handled;
    };
    // Each touched collider is handled once; a broken pair is not delivered to its other side.
    for (const Case c : {Case{Breaker::Act::DestroyOther, 2}, Case{Breaker::Act::DisableOther, 2},
                         Case{Breaker::Act::DestroySelf, 1}}) {
        GameObject& trigger = Object("Trigger", {0, 2, 0});
        Body(trigger).SetIsKinematic(true);
        Box(trigger, Vector3(2), true);
        auto& breaker = trigger.AddComponent<Breaker>();
        breaker.act = c.act;
        // The handles turn false when their target is destroyed, which lets the test ask about
        // objects whose references may no longer be used.
        const Handle<Breaker> alive(&breaker);
        GameObject& first = Object("First", {-0.5f, 2, 0});
        Box(first);
        auto& firstStays = first.AddComponent<StayRecorder>();
        const Handle<StayRecorder> firstAlive(&firstStays);
        GameObject& second = Object("Second", {0.5f, 2, 0});
        Box(second);
        const Handle<GameObject> objects[] = {&trigger, &first, &second};
        // The second step shows that a destroyed or disabled collider is not handled again: the
        // count must still be 2 afterwards.
        Steps(2);
        if (alive) {
            EXPECT_EQ(breaker.count, c.handled);
        }
        EXPECT_EQ(!alive, c.act == Breaker::Act::DestroySelf);
        EXPECT_EQ(!firstAlive, c.act == Breaker::Act::DestroyOther);
        if (firstAlive) {
            EXPECT_EQ(firstStays.count, 0);
        }
        for (const Handle<GameObject>& left : objects)
            if (left) world.DestroyImmediate(*left);
    }
    // What is left is the ground's collider. Any other number would mean that an object destroyed
    // inside a handler left its body or shape in the world.
    EXPECT_NE(Physics(world).DebugDump().find("0 bodies, 1 colliders"), std::string::npos)
        << Physics(world).DebugDump();
}

TEST_F(TriggerTest, ShapesEditedAtRunTimeAndScaledObjectsChangeTheOverlap) {
    GameObject& unit = Object("Unit", {0, 3, 0});
    Body(unit).SetIsKinematic(true);
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    capsule.SetIsTrigger(true);
    capsule.SetRadius(0.5f);
    auto& stays = unit.AddComponent<StayRecorder>();
    GameObject& enemy = Object("Enemy", {1.6f, 3, 0});
    BoxCollider& box = Box(enemy, {1, 1, 1});
    Steps(2);
    EXPECT_EQ(stays.count, 0);
    // The capsule reaches x = 0.5 and the box began at 1.1. At a width of 2.4 it begins at 1.6 -
    // 1.2 = 0.4, so they overlap.
    box.SetSize({2.4f, 1, 2});
    Steps(1);
    EXPECT_EQ(stays.count, 1);
    box.SetSize({1, 1, 1});
    // Moving the centre puts the near face at 1.6 - 0.2 - 0.5 = 0.9, still out of reach of a
    // radius of 0.5.
    box.SetCenter({-0.2f, 0, 0});
    Steps(1);
    EXPECT_EQ(stays.count, 1);
    // Doubling the object's scale doubles the radius to 1, which passes the face at 0.9 without
    // any write to the collider.
    unit.transform().SetLocalScale(Vector3(2));
    Steps(1);
    EXPECT_EQ(stays.count, 2);
}

} // namespace
} // namespace physics_test
