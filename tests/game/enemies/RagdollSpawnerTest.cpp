/*
 * Builds lines of enemies from level JSON and checks how they are linked, anchored, broken up and
 * walked home. A link between two enemies shows in two places: their neighbour references, and a
 * joint that the left one owns and that holds the right one's left hand. The tests break links
 * with OnBreakJoint or strike enemies with OnHitByPlayer, then read the spawner's list of enemies.
 * Deaths and anchors are compared as strings with one character per enemy, counted from 0 at the
 * left end. Timed tests run the world just short of a delay and then just past it, so their steps
 * must keep their order.
 */
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameFlowManager.h"
#include "game/enemies/RagdollConnection.h"
#include "tests/game/enemies/EnemyFixture.h"

#include <cmath>

namespace {

using gametest::EnemyFixture;

class RagdollSpawnerTest : public EnemyFixture {
protected:
    // The constraints must equal FreezePositionY exactly, so a hip with further axes frozen would
    // read as not anchored.
    bool Anchored(int index, int line = 0) {
        return Enemy(index, line)._hipRigidbody->constraints() ==
               engine::RigidbodyConstraints::FreezePositionY;
    }
    // Gives one mark per enemy in list order: "A...A" is a line of five anchored at both ends.
    std::string Anchors(int line) {
        std::string marks;
        for (std::size_t i = 0; i < Line(line)._pureRagdollList.size(); ++i)
            marks += Anchored(static_cast<int>(i), line) ? 'A' : '.';
        return marks;
    }
    /// Four lines of eight, one per anchoring case.
    void StartWithFourLines() {
        std::string lines;
        // The lines stand at z -12, -16, -20 and -24, and the comma goes before each entry but the
        // first to keep the JSON valid.
        for (int i = 0; i < 4; ++i)
            lines += std::string(i ? ", " : "") + R"({ "position": [0, 0, )" + std::to_string(-12 - 4 * i) +
                     R"(], "spawnOffset": 1.5, "count": 8, "strength": 10 })";
        StartWith(R"("enemyLines": [ )" + lines + " ]");
    }
};

TEST_F(RagdollSpawnerTest, TheBuiltLineHoldsHandsInOrderUnderItsHolder) {
    StartWithLine(4);
    game::RagdollSpawner& line = Line();
    // An assertion, not an expectation, because the loop below indexes four enemies.
    ASSERT_EQ(line._pureRagdollList.size(), 4u);
    // Held as a copy, so the check after the physics frames still measures from where the first
    // enemy stood at the start.
    const engine::Vector3 first = Enemy(0).transform().position();
    for (int i = 0; i < 4; ++i) {
        game::PureRagdoll& enemy = Enemy(i);
        EXPECT_EQ(enemy.index, i);
        EXPECT_EQ(enemy.RagdollSpawner.Get(), &line);
        EXPECT_EQ(enemy.transform().parent(), &line.holder->transform());
        EXPECT_NEAR(enemy.transform().position().x - first.x, 1.5f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(enemy.gameObject().tag, "Enemy");
        EXPECT_TRUE(enemy.shouldCareAboutCollision);
        EXPECT_EQ(enemy.EnemyEntity->strength(), 10);
        // The end enemies have no neighbour on their outer side, and the condition also keeps
        // Enemy(-1) and Enemy(4) from being looked up.
        EXPECT_EQ(enemy.neighborLeft.Get(), i > 0 ? &Enemy(i - 1) : nullptr);
        EXPECT_EQ(enemy.neighborRight.Get(), i < 3 ? &Enemy(i + 1) : nullptr);
        engine::FixedJoint* grip = enemy.ragdollConnection->neightborJoint.Get();
        // Four enemies make three joints: 0 holds 1, 1 holds 2, 2 holds 3, and the last enemy owns
        // none.
        if (i < 3) {
            ASSERT_TRUE(grip);
            EXPECT_EQ(grip->connectedBody(), Enemy(i + 1)._leftHandrb.Get());
            EXPECT_TRUE(grip->isActive());
        } else {
            EXPECT_FALSE(grip);
        }
    }
    // The standing line holds together under physics.
    world->Frames(120);
    // Three gaps of 1.5 make 4.5, so after 120 frames the last enemy has not drifted along the
    // line.
    EXPECT_NEAR(Enemy(3).transform().position().x - first.x, 4.5f, 1e-4f);
    EXPECT_LT(glm::length(Enemy(1)._rightHandrb->transform().position() -
                          Enemy(2)._leftHandrb->transform().position()),
              0.5f);
}

TEST_F(RagdollSpawnerTest, AnchoringReachesThreePlacesOrTheLineEnds) {
    StartWithFourLines();
    // Line 3: enemy 5 is dead before enemy 4 is hit.
    Enemy(5, 3).OnBreakJoint();
    EXPECT_EQ(Deaths(3), "00000100");
    // With enemy 4 hit the anchors fall on 4 - 3 = 1 and 4 + 3 = 7. A hit on 0 reaches 0 + 3 = 3,
    // and one on 7 reaches 7 - 3 = 4.
    const struct {
        int line, hit;
        const char* anchors;
    } cases[] = {
        {0, 4, ".A.....A"}, // three places each way
        {1, 0, "...A...."}, // the first enemy: only the rightward search
        {2, 7, "....A..."}, // the last enemy: only the leftward search
        {3, 4, ".A..A..."}, // no right neighbour: the hit enemy anchors itself
    };
    for (const auto& c : cases) {
        // Called directly rather than through a hit, and on a separate line for each case, so
        // anchors from one case cannot show up in another.
        Line(c.line).SetupStationaryRagdoll(c.hit);
        EXPECT_EQ(Anchors(c.line), c.anchors) << "line " << c.line;
    }
}

TEST_F(RagdollSpawnerTest, AHitLeavesOnlyTheHitEnemyTouchable) {
    StartWithLine(5);
    BeginPlay();
    Enemy(2).EnemyEntity->OnHitByPlayer();
    EXPECT_TRUE(Enemy(2).isBodyHit);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Enemy(i).shouldCareAboutCollision, i == 2) << i;
        EXPECT_EQ(Enemy(i).gameObject().tag, i == 2 ? "Enemy" : "Untagged") << i;
    }
    // Three places from enemy 2 would be -1 and 5, both outside the line, so the search stops at
    // the end enemies 0 and 4.
    EXPECT_EQ(Anchors(0), "A...A");
    // A later touch on another enemy counts for nothing.
    Enemy(4).EnemyEntity->OnHitByPlayer();
    EXPECT_FALSE(Enemy(4).isBodyHit);
    EXPECT_EQ(Anchors(0), "A...A");
}

TEST_F(RagdollSpawnerTest, NeighboursLeftAloneFallWithTheKilledEnemy) {
    StartWith(R"("enemyLines": [
        { "position": [0, 0, -12], "spawnOffset": 1.5, "count": 3, "strength": 10 },
        { "position": [0, 0, -18], "spawnOffset": 1.5, "count": 4, "strength": 10 } ])");
    // Counts over both lines: 3 deaths in the first, then 2 more in the second make 5.
    int deaths = 0;
    listening += hub().OnEnemyDeathEvent.Add(this, [&] { ++deaths; });
    // Killing the middle of three leaves 0 and 2 with no neighbour at all, so both fall too.
    Enemy(1, 0).OnBreakJoint();
    EXPECT_EQ(Deaths(0), "111");
    EXPECT_EQ(deaths, 3);
    // Here only enemy 0 is left alone and falls. Enemies 2 and 3 still have each other, so they
    // stand and keep their joint.
    Enemy(1, 1).OnBreakJoint();
    EXPECT_EQ(Deaths(1), "1100");
    EXPECT_EQ(deaths, 5);
    EXPECT_EQ(Enemy(2, 1).neighborRight.Get(), &Enemy(3, 1));
    EXPECT_EQ(Enemy(2, 1).neighborLeft.Get(), nullptr);
    EXPECT_TRUE(Enemy(2, 1).ragdollConnection->neightborJoint);
    EXPECT_FALSE(Enemy(0, 1).ragdollConnection->neightborJoint);
    // A second break of a dead enemy changes nothing.
    Enemy(1, 1).OnBreakJoint();
    EXPECT_EQ(deaths, 5);
}

TEST_F(RagdollSpawnerTest, AKilledMiddleEnemyLetsGoOfBothHandsAndTheOthersHoldOn) {
    StartWithLine(5);
    Enemy(2).OnBreakJoint();
    // No one else falls, because 0 and 1 on one side and 3 and 4 on the other are still pairs.
    EXPECT_EQ(Deaths(), "00100");
    // True only if the left enemy has a joint and that joint holds the right enemy's left hand;
    // the null test has to come first.
    const auto holds = [this](int left, int right) {
        const engine::FixedJoint* grip = Enemy(left).ragdollConnection->neightborJoint.Get();
        return grip && grip->connectedBody() == Enemy(right)._leftHandrb.Get();
    };
    // Both of its links are cut, on both sides.
    EXPECT_FALSE(Enemy(1).ragdollConnection->neightborJoint) << "1 no longer holds 2's hand";
    EXPECT_FALSE(Enemy(2).ragdollConnection->neightborJoint) << "2 no longer holds 3's hand";
    EXPECT_EQ(Enemy(1).neighborRight.Get(), nullptr);
    EXPECT_EQ(Enemy(3).neighborLeft.Get(), nullptr);
    EXPECT_EQ(Enemy(2).neighborLeft.Get(), nullptr);
    EXPECT_EQ(Enemy(2).neighborRight.Get(), nullptr);
    // The pairs beside it still hold hands.
    EXPECT_TRUE(holds(0, 1));
    EXPECT_TRUE(holds(3, 4));
    EXPECT_EQ(Enemy(0).neighborRight.Get(), &Enemy(1));
    EXPECT_EQ(Enemy(4).neighborLeft.Get(), &Enemy(3));
}

TEST_F(RagdollSpawnerTest, ABigCrowdBreaksTheWholeLine) {
    StartWithLine(4, R"(, "strengths": [10, 80, 20, 99])");
    // Set straight on the hub, without playing a pickup. One call then brings down all four,
    // though their strengths run from 10 to 99.
    hub().isBig = true;
    Line().ChainKillEnemy();
    EXPECT_EQ(Deaths(), "1111");
}

TEST_F(RagdollSpawnerTest, SurvivorsWalkBackASecondAfterARunAndAtGameOver) {
    // The text closes the first stage's object and opens a second one. With a single stage the
    // finished run would complete the level, and survivors would walk back at once instead of
    // after a second.
    StartWith(
        R"("enemyLines": [ { "position": [0, 0, -12], "spawnOffset": 1.5, "count": 3, "strength": 10 } ],
        "obstacles": [], "pickups": [] }, { "path": { "resolution": 4, "midSpeed": 1, "midRangeX": 2,
        "midDistance": 5, "endSpeed": 1, "endRangeX": 2, "endDistance": 10 },
        "enemyLines": [ { "position": [0, 0, -40], "spawnOffset": 1.5, "count": 2, "strength": 10 } ])");
    world->RunRealSeconds(0.6);
    BeginPlay();
    const engine::Vector3 home = Enemy(1).transform().localPosition();
    Enemy(1).EnemyEntity->OnHitByPlayer();
    // Moved by hand, so the way home is known to be exactly 1 unit.
    Enemy(1).transform().SetLocalPosition(home + engine::Vector3(0, 0, -1));
    FinishRun();
    world->RunRealSeconds(0.9);
    EXPECT_NEAR(Enemy(1).transform().localPosition().z, home.z - 1, 1e-4f);
    // 1 s after the run, then 1 unit at 4 units a second.
    world->RunRealSeconds(0.4);
    EXPECT_NEAR(glm::length(Enemy(1).transform().localPosition() - home), 0, 1e-4f);
    EXPECT_FALSE(Enemy(1).isBodyHit);

    // Game over: every line of the level, the next stage's included, walks back a second later.
    game::PureRagdoll& waiting = *game::LevelEntity::instance->stages[1]
                                      ->gameObject()
                                      .GetComponentsInChildren<game::RagdollSpawner>()[0]
                                      ->_pureRagdollList[0];
    const engine::Vector3 waitingHome = waiting.transform().localPosition();
    waiting.transform().SetLocalPosition(waitingHome + engine::Vector3(0.5f, 0, 0));
    hub().OnGameOverEvent.Raise();
    // Still short of the 1 s wait, so the enemy must not have moved yet.
    world->RunRealSeconds(0.95);
    EXPECT_NEAR(waiting.transform().localPosition().x, waitingHome.x + 0.5f, 1e-4f);
    // The total of 1.2 s covers the wait and the 0.5 / 4 = 0.125 s walk.
    world->RunRealSeconds(0.25);
    EXPECT_NEAR(glm::length(waiting.transform().localPosition() - waitingHome), 0, 1e-4f);
}

TEST_F(RagdollSpawnerTest, GameCompleteWalksSurvivorsBackAtOnce) {
    StartWithLine(2);
    world->RunRealSeconds(0.6);
    const engine::Vector3 home = Enemy(0).transform().localPosition();
    Enemy(0).transform().SetLocalPosition(home + engine::Vector3(0, 0, -0.4f));
    hub().OnGameCompleteEvent.Raise();
    // The 0.4 units take 0.1 s at 4 units a second, so 0.15 s is enough only if the walk starts
    // without the one-second wait.
    world->RunRealSeconds(0.15);
    EXPECT_NEAR(glm::length(Enemy(0).transform().localPosition() - home), 0, 1e-4f);
}

} // namespace
