// The largest stage we plan: 10 kinematic unit capsules (triggers) running at 5 enemy lines of 10
// ragdolls of 11 bodies each, limbs on spring joints, neighbours holding hands by fixed joints, the lines
// marching. One benchmark steps it through our layer, the other builds the same scene on Bullet
// directly; both report mean microseconds per physics step.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollSettings.h"
#include "engine/physics/Rigidbody.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

// Both scenes step by this amount, and the sway functions turn a step number into seconds with it,
// so the two scenes see the same motion.
constexpr float StepSeconds = 0.02f;
constexpr int Lines = 5;
constexpr int PerLine = 10;
constexpr int Units = 10;
constexpr float Spacing = 1.3f;
constexpr float Spring = 200;
// Two simulated seconds (100 × 0.02), run in each scene's constructor and so outside the timed
// loops, let the ragdolls settle first.
constexpr int WarmUpSteps = 100;

using engine::HumanoidBones;
using Part = engine::RagdollBone;
// Hand indices work in both scenes only because each list of bodies follows the order of
// HumanoidBones.
constexpr int LeftHand = engine::HumanoidHandL;
constexpr int RightHand = engine::HumanoidHandR;

// The comparison is strict: a part 0.1 wide and 0.3 tall becomes a capsule, one 0.2 by 0.4 stays a
// box.
bool IsCapsule(const Part& part) {
    return part.size.y > part.size.x * 2;
}

Vector3 EnemyFeet(int line, int index) {
    return {(static_cast<float>(index) - PerLine / 2.0f) * Spacing, 0,
            -6.0f - 4.0f * static_cast<float>(line)};
}

// Rows of five, by integer division: index 7 gives column 2 and row 1, so (0, 1, 0.6).
Vector3 UnitSlot(int index) {
    return {0.6f * static_cast<float>(index % 5) - 1.2f, 1, 0.6f * static_cast<float>(index / 5)};
}

/// Where the lines and the crowd are at step `step`: both sway along z, so the crowd keeps meeting the
/// first line and every body keeps moving.
float LineOffset(int step) {
    // Step 0 gives 0, which lets the Bullet scene add up differences between steps and still
    // arrive at this offset.
    return 0.8f * std::sin(static_cast<float>(step) * StepSeconds * 1.5f);
}
// Swings between -6 and -3 while the first line swings between -6.8 and -5.2, at a different rate,
// so the overlap keeps changing.
float CrowdOffset(int step) {
    return -4.5f + 1.5f * std::sin(static_cast<float>(step) * StepSeconds * 2.0f);
}

// ---- our layer ----

struct EngineScene {
    engine::World world{std::make_unique<engine::HeadlessClock>(StepSeconds)};
    // Plain pointers to objects created in `world`; Step moves a whole line through its holder's
    // transform.
    std::vector<engine::GameObject*> lines;
    engine::GameObject* crowd = nullptr;
    int step = 0;

    EngineScene() {
        using namespace engine;
        GameObject& ground = world.CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        // One unit thick and centred at -0.5, so the top of the ground lies at y = 0, where the
        // enemies' feet are.
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        for (int line = 0; line < Lines; ++line) {
            GameObject& holder = world.CreateGameObject("Line");
            lines.push_back(&holder);
            std::vector<Rigidbody*> left, right;
            for (int index = 0; index < PerLine; ++index) {
                const Vector3 feet = EnemyFeet(line, index);
                GameObject& enemy = world.CreateGameObject("Enemy", &holder.transform());
                enemy.transform().SetPosition(feet);
                // The spring numbers are 200 and 10, the same two the Bullet scene passes as
                // stiffness and damping; change them together or the comparison no longer holds.
                const RagdollSettings standing{HumanoidBones, {Spring, Spring / 20}, 0, true};
                const std::vector<Rigidbody*> bodies = standing.Build(enemy).bodies;
                left.push_back(bodies[LeftHand]);
                right.push_back(bodies[RightHand]);
            }
            // Nine joints for ten enemies: each right hand but the last is tied to the next
            // enemy's left hand, and the two ends of the line stay free.
            for (int index = 0; index + 1 < PerLine; ++index) {
                auto& hands = right[index]->gameObject().AddComponent<FixedJoint>();
                hands.SetConnectedBody(left[index + 1]);
            }
        }
        crowd = &world.CreateGameObject("Crowd");
        for (int index = 0; index < Units; ++index) {
            GameObject& slot = world.CreateGameObject("Slot", &crowd->transform());
            slot.transform().SetPosition(UnitSlot(index));
            GameObject& unit = world.CreateGameObject("Unit", &slot.transform());
            unit.transform().SetLocalPosition(Vector3(0));
            auto& body = unit.AddComponent<Rigidbody>();
            // The crowd's transform alone moves the units: neither forces nor gravity may shift
            // them from their slots.
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            auto& capsule = unit.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.6f);
            capsule.SetIsTrigger(true);
        }
        for (int i = 0; i < WarmUpSteps; ++i)
            Step();
    }

    // The transforms are moved before the physics step, so that step already sees the new poses.
    // FixedStep is called directly instead of a whole world frame, which keeps other frame work
    // out of the timing.
    void Step() {
        ++step;
        for (engine::GameObject* line : lines)
            line->transform().SetLocalPosition({0, 0, LineOffset(step)});
        crowd->transform().SetLocalPosition({0, 0, CrowdOffset(step)});
        engine::Physics(world).FixedStep(world, StepSeconds);
    }
};

// Building and warming up the scene happen before the timed loop. The mean count of trigger stays
// is reported so it can be held against RawBullet's: times compare fairly only when both scenes
// find similar contacts.
void OurLayer(benchmark::State& state) {
    EngineScene scene;
    std::size_t stays = 0;
    for (auto _ : state) {
        scene.Step();
        stays += engine::Physics(scene.world).lastStayCount();
    }
    state.counters["stays_per_step"] = static_cast<double>(stays) / static_cast<double>(state.iterations());
}
BENCHMARK(OurLayer)->Unit(benchmark::kMicrosecond)->MinTime(3);

// ---- the same scene on Bullet directly ----

struct BulletScene {
    // Bullet tests a pair only when each side's group is in the other's mask. Kinematic hips
    // therefore meet limbs and units, but neither the ground nor each other.
    enum Group { Dynamic = 1, Kinematic = 2, Static = 4, Trigger = 8 };

    // `rest` is the starting pose from which Step places the units; `dynamic` tells limbs, which
    // the solver moves, from hips and units, which only Step moves.
    struct Moving {
        btCollisionObject* object;
        btTransform rest;
        bool dynamic;
    };

    // Declaration order matters: the dynamics world holds pointers to the four members above it,
    // so it must be built after them and destroyed before them. Among the owners below,
    // constraints go first, then objects, then shapes, so nothing is freed while something still
    // refers to it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::vector<std::vector<Moving>> lines;
    std::vector<Moving> units;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> stays;
    int step = 0;

    static btVector3 V(const Vector3& v) { return {v.x, v.y, v.z}; }

    // Returns a pointer that `shapes` owns; it stays valid as the vector grows because only the
    // unique_ptr moves.
    btCollisionShape* Shape(const Part& part) {
        if (IsCapsule(part)) {
            const float radius = part.size.x / 2;
            // Bullet's capsule height leaves out the round caps, so they are taken off: 0.1 by 0.3
            // gives radius 0.05 and height 0.2.
            shapes.push_back(
                std::make_unique<btCapsuleShape>(radius, std::max(part.size.y - 2 * radius, 0.0f)));
        } else {
            auto box = std::make_unique<btBoxShape>(V(part.size * 0.5f));
            // The margin is a quarter of the thinnest side, at most 0.04: a side of 0.1 gives
            // 0.025, and from 0.16 up the cap applies.
            box->setMargin(std::min(0.04f, std::min({part.size.x, part.size.y, part.size.z}) * 0.25f));
            shapes.push_back(std::move(box));
        }
        return shapes.back().get();
    }

    // Makes a body with no motion state, so its pose is read and written on the body itself, as
    // Step does. The body is owned by `objects`; the returned pointer is for joints and lists.
    btRigidBody* Body(const Part& part, const Vector3& at, bool kinematic) {
        btCollisionShape* shape = Shape(part);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape->calculateLocalInertia(part.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : part.mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(V(at));
        info.m_angularDamping = 0.05f;
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        if (kinematic) {
            // A zero mass has marked the body static. The flag must be replaced before the body is
            // added, because the world sorts static bodies apart at that moment.
            raw->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            dynamics.addRigidBody(raw, Kinematic, Dynamic | Trigger);
            raw->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            dynamics.addRigidBody(raw, Dynamic, Dynamic | Kinematic | Static | Trigger);
        }
        objects.push_back(std::move(body));
        return raw;
    }

    BulletScene() {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        // Bullet takes half extents, so this is the same 200 by 1 by 200 box as in the other
        // scene.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)));
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(shapes.back().get());
        ground->getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
        ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Bullet skips pairs in which neither side is active, so a sleeping ground costs nothing
        // under limbs that sleep too.
        ground->forceActivationState(ISLAND_SLEEPING);
        dynamics.addCollisionObject(ground.get(), Static, Dynamic | Trigger);
        objects.push_back(std::move(ground));

        for (int line = 0; line < Lines; ++line) {
            lines.emplace_back();
            std::vector<btRigidBody*> left, right;
            for (int index = 0; index < PerLine; ++index) {
                const Vector3 feet = EnemyFeet(line, index);
                std::vector<btRigidBody*> bodies;
                // Parents must come before their children in HumanoidBones, since a part looks up
                // its parent among the bodies already made. A part with no parent is the kinematic
                // root and gets no joint.
                for (const Part& part : HumanoidBones) {
                    btRigidBody* body = Body(part, feet + part.position, part.parent < 0);
                    bodies.push_back(body);
                    lines.back().push_back({body, body->getWorldTransform(), part.parent >= 0});
                    if (part.parent < 0) continue;
                    btRigidBody* parent = bodies[part.parent];
                    // The joint is placed in the world, then expressed in each body's own frame:
                    // with a body at height 1.0 and the joint at 1.2, the local anchor is 0.2 up.
                    const btTransform joint(btQuaternion::getIdentity(), V(feet + part.joint));
                    auto spring = std::make_unique<btGeneric6DofSpring2Constraint>(
                        *body, *parent, body->getWorldTransform().inverse() * joint,
                        parent->getWorldTransform().inverse() * joint, RO_XYZ);
                    // Equal lower and upper limits lock the three linear axes, so the limb cannot
                    // pull away from its parent.
                    spring->setLinearLowerLimit(btVector3(0, 0, 0));
                    spring->setLinearUpperLimit(btVector3(0, 0, 0));
                    // A lower limit above the upper one means a free axis to Bullet, so only the
                    // springs resist rotation.
                    spring->setAngularLowerLimit(btVector3(1, 1, 1));
                    spring->setAngularUpperLimit(btVector3(-1, -1, -1));
                    // Axes 3 to 5 are the rotations. Zero is the starting pose, as both frames
                    // coincide when the joint is made.
                    for (int axis = 3; axis < 6; ++axis) {
                        spring->enableSpring(axis, true);
                        spring->setStiffness(axis, Spring);
                        spring->setDamping(axis, Spring / 20);
                        spring->setEquilibriumPoint(axis, 0);
                    }
                    // The second argument turns off collision between the two linked bodies, which
                    // would otherwise push against their own joint.
                    dynamics.addConstraint(spring.get(), true);
                    constraints.push_back(std::move(spring));
                }
                left.push_back(bodies[LeftHand]);
                right.push_back(bodies[RightHand]);
            }
            for (int index = 0; index + 1 < PerLine; ++index) {
                btRigidBody& a = *right[index];
                btRigidBody& b = *left[index + 1];
                // Taking the first hand's pose as the joint frame keeps the hands at the distance
                // they start with, instead of pulling them together.
                const btTransform joint = a.getWorldTransform();
                auto hands = std::make_unique<btFixedConstraint>(a, b, btTransform::getIdentity(),
                                                                 b.getWorldTransform().inverse() * joint);
                dynamics.addConstraint(hands.get(), true);
                constraints.push_back(std::move(hands));
            }
        }
        // One shape serves all the units: 1.0 plus two caps of 0.3 makes the 1.6 set in the other
        // scene.
        shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.0f));
        for (int index = 0; index < Units; ++index) {
            auto unit = std::make_unique<btCollisionObject>();
            unit->setCollisionShape(shapes.back().get());
            unit->getWorldTransform().setOrigin(V(UnitSlot(index)));
            // Without contact response the overlaps still produce manifolds but push nothing; Step
            // recognises triggers by this flag.
            unit->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            unit->forceActivationState(DISABLE_DEACTIVATION);
            dynamics.addCollisionObject(unit.get(), Trigger, Dynamic | Kinematic | Static | Trigger);
            units.push_back({unit.get(), unit->getWorldTransform(), false});
            objects.push_back(std::move(unit));
        }
        for (int i = 0; i < WarmUpSteps; ++i)
            Step();
    }

    // Everything is taken out of `dynamics` here because the owning vectors are destroyed before
    // it. Constraints leave first, while the bodies they join are still there.
    ~BulletScene() {
        for (auto& constraint : constraints)
            dynamics.removeConstraint(constraint.get());
        for (auto& object : objects)
            dynamics.removeCollisionObject(object.get());
    }

    void Step() {
        ++step;
        // The lines' movers carry every body of a line: kinematic hips follow, limbs are moved along.
        const btVector3 lineShift(0, 0, LineOffset(step) - LineOffset(step - 1));
        for (auto& line : lines)
            for (Moving& moving : line) {
                // Starts from the current pose, not `rest`, so a limb keeps what the simulation
                // did to it and is only carried along.
                btTransform pose = moving.object->getWorldTransform();
                pose.setOrigin(pose.getOrigin() + lineShift);
                moving.object->setWorldTransform(pose);
                // Limbs get the shift in their interpolation pose too, so it does not count as
                // motion, and are woken. Hips keep the old one, from which Bullet derives a
                // kinematic body's velocity.
                if (moving.dynamic) {
                    moving.object->setInterpolationWorldTransform(pose);
                    moving.object->activate(true);
                }
            }
        for (Moving& unit : units) {
            btTransform pose = unit.rest;
            pose.setOrigin(pose.getOrigin() + btVector3(0, 0, CrowdOffset(step)));
            unit.object->setWorldTransform(pose);
        }
        // With zero substeps Bullet advances exactly once by the time given, without saving up
        // remainders.
        dynamics.stepSimulation(StepSeconds, 0, StepSeconds);
        stays.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const bool trigger0 =
                manifold->getBody0()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
            const bool trigger1 =
                manifold->getBody1()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (!trigger0 && !trigger1) continue;
            // A manifold can outlive the touch, so at least one point must have no gap. Stopping
            // at the first such point counts a pair of bodies once per manifold.
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() <= 0) {
                    stays.emplace_back(manifold->getBody0(), manifold->getBody1());
                    break;
                }
        }
        // Orders the pairs by address, so the list does not depend on the order of the
        // dispatcher's manifolds.
        std::sort(stays.begin(), stays.end());
    }
};

// Counts stays from the list Step fills, so gathering and sorting them is part of the measured
// time.
void RawBullet(benchmark::State& state) {
    BulletScene scene;
    std::size_t stays = 0;
    for (auto _ : state) {
        scene.Step();
        stays += scene.stays.size();
    }
    state.counters["stays_per_step"] = static_cast<double>(stays) / static_cast<double>(state.iterations());
}
BENCHMARK(RawBullet)->Unit(benchmark::kMicrosecond)->MinTime(3);

/// Both scenes stepped in turn, so that a busy machine slows both alike: mean microseconds per step of
/// each and their ratio.
void OurLayerOverRawBullet(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    // Both scenes have run the same warm-up and then step once per iteration, so their step
    // numbers, and the sway, stay equal.
    EngineScene ours;
    BulletScene raw;
    Clock::duration oursTime{}, rawTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ours.Step();
        // One reading ends the first measurement and starts the second. The benchmark's own time
        // covers both steps; the counters separate them.
        const auto middle = Clock::now();
        raw.Step();
        oursTime += middle - start;
        rawTime += Clock::now() - middle;
    }
    const double steps = static_cast<double>(state.iterations());
    const double oursMicros = std::chrono::duration<double, std::micro>(oursTime).count() / steps;
    const double rawMicros = std::chrono::duration<double, std::micro>(rawTime).count() / steps;
    state.counters["ours_us"] = oursMicros;
    state.counters["raw_us"] = rawMicros;
    // Above 1 our layer is slower: 300 against 200 microseconds gives 1.5.
    state.counters["ratio"] = oursMicros / rawMicros;
}
BENCHMARK(OurLayerOverRawBullet)->Unit(benchmark::kMicrosecond)->MinTime(5);

} // namespace

BENCHMARK_MAIN();
