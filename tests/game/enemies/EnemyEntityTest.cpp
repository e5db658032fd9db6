/*
 * Plays one line of enemies in a started level and checks what an enemy does when it is struck,
 * touched, killed or pulled by the links to its neighbours. The tests set the crowd's strength on
 * the hub where a death is wanted, then call the enemy or raise the hub's event directly instead
 * of running a crowd into the line. Results are read back from the enemy, its link and the hub's
 * events and coins.
 */
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/RagdollConnection.h"
#include "game/entity/EmojiSystem.h"
#include "tests/game/enemies/EnemyFixture.h"

#include <cmath>

namespace {

using gametest::EnemyFixture;

class EnemyEntityTest : public EnemyFixture {};

TEST_F(EnemyEntityTest, TheClashComparesWithAtMostAndOnlyLowersAWeakerBlow) {
    StartWithLine(3, R"(, "strengths": [10, 10, 10])");
    // Reaching an enemy's strength kills it only if the crowd's own strength is enough as well;
    // 100 keeps that second condition out of the table.
    hub().currentStrength = 100;
    const struct {
        int enemy, amount;
        bool reached;
        int strengthAfter;
        bool dies;
    } blows[] = {
        {0, 4, false, 6, false}, // a weaker blow lowers the strength
        {0, 6, true, 6, true},   // one equal to what is left beats it, the strength unchanged
        {1, 15, true, 10, true}, // a stronger one too
    };
    // The blows run in order and the first two share enemy 0: 10 - 4 leaves 6, so the next blow of
    // 6 is exactly equal.
    for (const auto& blow : blows) {
        game::EnemyEntity& enemy = *Enemy(blow.enemy).EnemyEntity;
        EXPECT_EQ(enemy.ReduceStrength(blow.amount), blow.reached) << blow.amount;
        EXPECT_EQ(enemy.strength(), blow.strengthAfter) << blow.amount;
        EXPECT_EQ(enemy.isDead, blow.dies) << blow.amount;
    }
}

TEST_F(EnemyEntityTest, ATouchAfterGameOverChangesNothing) {
    StartWithLine(2);
    game::EnemyEntity& enemy = *Enemy(0).EnemyEntity;
    const engine::Vector3 size = enemy._collider->size();
    hub().OnGameOverEvent.Raise();
    ASSERT_TRUE(game::GameManager::instance->isGameOver);
    // A touch that counted would set isBodyHit and widen the box, so both are compared with their
    // state before it.
    enemy.OnHitByPlayer();
    EXPECT_FALSE(Enemy(0).isBodyHit);
    EXPECT_EQ(enemy._collider->size(), size);
    EXPECT_TRUE(Enemy(1).shouldCareAboutCollision);
}

TEST_F(EnemyEntityTest, AtGameOverOnlyTheLivingLaughAndTheDeadStayUntagged) {
    StartWithLine(3);
    BeginPlay();
    hub().currentStrength = 10;
    // The death has to come before the game over, so that the event finds a dead enemy among
    // living ones.
    Enemy(2).EnemyEntity->ReduceStrength(10);
    hub().OnGameOverEvent.Raise();
    world->Frames(30);
    EXPECT_TRUE(Enemy(0).EnemyEntity->_emojiSystem->isShown);
    EXPECT_FALSE(Enemy(2).EnemyEntity->_emojiSystem->isShown);
    EXPECT_EQ(Enemy(2).gameObject().tag, "Untagged");
}

TEST_F(EnemyEntityTest, AFirstTouchWidensTheBoxAndKeepsItsHeight) {
    StartWithLine(2);
    game::EnemyEntity& enemy = *Enemy(1).EnemyEntity;
    // Read before the touch, which sets width and depth to 2.
    const float height = enemy._collider->size().y;
    enemy.OnHitByPlayer();
    EXPECT_TRUE(Enemy(1).isBodyHit);
    EXPECT_EQ(enemy._collider->size(), engine::Vector3(2, height, 2));
}

TEST_F(EnemyEntityTest, DeathLeavesACoinBurstOfItsOwnForTwoSeconds) {
    StartWithLine(1);
    game::EnemyEntity& enemy = *Enemy(0).EnemyEntity;
    int deaths = 0;
    hub().OnEnemyDeathEvent.Add(this, [&] { ++deaths; });
    hub().currentStrength = 10;
    enemy.ReduceStrength(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hub().collectedCoin, 5);
    EXPECT_EQ(enemy._deadParticle->playCount(), 1);
    EXPECT_FALSE(enemy._dropShadow->activeSelf());
    engine::GameObject* coins = world->Find("EnemyCoinBurst");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->transform().parent(), nullptr);
    EXPECT_EQ(coins->GetComponent<engine::ParticleSystem>()->playCount(), 1);
    // The handle turns false once the object is destroyed, while the raw pointer would dangle.
    engine::Handle<engine::GameObject> burst(coins);
    // 1.9 s and then 0.2 s more bracket the burst's two seconds.
    world->RunRealSeconds(1.9);
    EXPECT_TRUE(burst);
    // Whatever happens to the enemy meanwhile.
    world->Destroy(enemy.gameObject());
    world->RunRealSeconds(0.2);
    EXPECT_FALSE(burst);
    // The handler refers to the local counter, so it is taken off before that goes out of scope.
    hub().OnEnemyDeathEvent.Remove(this);
}

TEST_F(EnemyEntityTest, LinksBreakTheWeakerEnemyAndOnlyStrictlyAboveTheirForce) {
    StartWithLine(4, R"(, "strengths": [10, 7, 7, 10])");
    game::RagdollConnection& first = *Enemy(0).ragdollConnection;
    first.currentForce = first.breakForce;
    EXPECT_FALSE(first.IsBreakForceHit());
    // The next float above the limit is the smallest excess there is, so this pins the comparison
    // to strictly greater.
    first.currentForce = std::nextafter(first.breakForce, 1e9f);
    EXPECT_TRUE(first.IsBreakForceHit());
    EXPECT_EQ(first.GetWeakestEnemy(), &Enemy(1));
    // Equal strengths: the owner is the weaker.
    EXPECT_EQ(Enemy(1).ragdollConnection->GetWeakestEnemy(), &Enemy(1));

    Enemy(0).OnHit();
    Enemy(0).ragdollConnection->OnConnectionHit();
    EXPECT_FALSE(first.isConnectionHit);
    Enemy(1).shouldCareAboutCollision = true;
    game::RagdollConnection& second = *Enemy(1).ragdollConnection;
    second.OnConnectionHit();
    EXPECT_TRUE(second.isConnectionHit);
    // Above both 7 and 10, so the crowd's strength spares neither enemy.
    hub().currentStrength = 100;
    ASSERT_TRUE(second.OnBreakForceHit);
    second.OnBreakForceHit();
    // Enemy 1 breaks; enemy 0, left alone, falls with it.
    EXPECT_EQ(Deaths(), "1100");
    EXPECT_FALSE(first.neightborJoint);
    EXPECT_FALSE(second.neightborJoint);
    EXPECT_FALSE(Enemy(2).neighborLeft);
    EXPECT_EQ(Enemy(2).neighborRight.Get(), &Enemy(3));
}

} // namespace
