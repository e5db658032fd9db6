/*
 * Checks what a pickup does when it is taken and how a stage moves it, along with the table of
 * pickup kinds and the setter that gives one material to a tree of meshes. The pickup tests start
 * a level with three items, call GetPickedUp or let the stage run, and watch the hub's events, the
 * item's parts and its position. The last two tests need no level: one fills a set of render
 * assets, the other builds a small world of its own.
 */
#include "game/enemies/PickupEntity.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "game/art/StageArt.h"
#include "game/core/GameFlowManager.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/PickupManager.h"
#include "game/enemies/SetChildMaterial.h"
#include "tests/game/enemies/EnemyFixture.h"

#include <vector>

namespace {

using game::PickupEntity;
using gametest::EnemyFixture;

class PickupEntityTest : public EnemyFixture {
protected:
    // Pickup(i) relies on this order: 0 adds units, 1 adds strength, 2 makes the crowd big and is
    // the only one with a mover. The amount of 0 shows that a zero is still labelled and raised;
    // the 7 reaches no handler, since the big event carries no amount.
    void StartWithPickups() {
        StartWith(R"("pickups": [
            { "type": "Player", "add": 3, "position": [0, 0, -4] },
            { "type": "Strength", "add": 0, "position": [1, 0, -4] },
            { "type": "BigChungus", "add": 7, "position": [2, 0, -4],
              "mover": { "moveDist": 2, "moveDuration": 1 } } ])");
    }
    PickupEntity& Pickup(int index) {
        return *Stage().gameObject().GetComponentsInChildren<PickupEntity>()[static_cast<std::size_t>(index)];
    }
};

TEST_F(PickupEntityTest, EachKindRaisesItsEventAndTheLabelShowsTheAmount) {
    StartWithPickups();
    std::vector<std::string> raised;
    listening += hub().OnPlayerPickupEvent.Add(
        this, [&](int add) { raised.push_back("units " + std::to_string(add)); });
    listening += hub().OnPickupStrengthEvent.Add(
        this, [&](int add) { raised.push_back("strength " + std::to_string(add)); });
    listening += hub().OnGetBigEvent.Add(this, [&] { raised.push_back("big"); });
    EXPECT_EQ(Pickup(0)._text->text, "+3");
    EXPECT_EQ(Pickup(1)._text->text, "+0");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Pickup(i).gameObject().tag, "Pickup");
        Pickup(i).GetPickedUp();
        EXPECT_FALSE(Pickup(i)._collider->enabled());
        EXPECT_FALSE(Pickup(i)._text->gameObject().activeSelf());
        EXPECT_EQ(Pickup(i)._pickupParticle->playCount(), 1);
    }
    // Comparing the whole list also proves that no pickup raised a second event or one of another
    // kind.
    EXPECT_EQ(raised, (std::vector<std::string>{"units 3", "strength 0", "big"}));
}

TEST_F(PickupEntityTest, ThePunchKeepsItsSpeedInSlowMotionAndTheDropSlowsDown) {
    StartWithPickups();
    world->time.SetTimeScale(0.5f);
    engine::Transform& model = Pickup(0)._holder->transform();
    const float startY = model.position().y;
    Pickup(0).GetPickedUp();
    // Half of the 0.3 s punch in real time; a punch slowed with the game would be only a quarter
    // through.
    world->RunRealSeconds(0.15);
    EXPECT_NE(model.localScale(), engine::Vector3(1));
    world->RunRealSeconds(0.2);
    // 0.35 s of real time: the 0.3 s punch is over.
    EXPECT_EQ(model.localScale(), engine::Vector3(1));
    // The drop waits 0.2 s and takes 1 s of game time: at half speed it is not done after 1.2 s.
    world->RunRealSeconds(0.85);
    // Game time stands at 0.6 s, so the model is on its way down but short of the full 10 units.
    EXPECT_GT(model.position().y, startY - 10);
    EXPECT_LT(model.position().y, startY - 1);
    // This brings real time to 2.5 s, or 1.25 s of game time, just past the 1.2 s that the wait
    // and the drop take together.
    world->RunRealSeconds(1.3);
    EXPECT_NEAR(model.position().y, startY - 10, 1e-4f);
}

TEST_F(PickupEntityTest, AStageStartsItsPickupMoversAndItemsRideUnderAHolder) {
    StartWithPickups();
    engine::GameObject& item = Pickup(2).gameObject();
    // The item's parent is the holder that gets moved, and the mover sits one level above it.
    game::MovementSystem* mover =
        item.transform().parent()->parent()->gameObject().GetComponent<game::MovementSystem>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->_holder.Get(), &item.transform().parent()->gameObject());
    EXPECT_FALSE(Pickup(0)
                     .gameObject()
                     .transform()
                     .parent()
                     ->parent()
                     ->gameObject()
                     .GetComponent<game::MovementSystem>());
    const float x = item.transform().position().x;
    BeginPlay();
    world->RunRealSeconds(1);
    // After 1 s the item is at the far end, 2 units out; a frame more or less shifts it by about
    // 0.033.
    EXPECT_NEAR(item.transform().position().x, x + 2, 0.05f);
    EXPECT_EQ(Stage()._pickupManager->_movementSystems.size(), 1u);
}

// A kind added to the table without its model would draw nothing.
TEST(PickupKinds, EveryKindIsNamedOnceAndDrawnWithAModelOfTheStageArt) {
    engine::RenderAssets assets;
    game::AddStageArt(assets);
    for (const game::PickupKind& kind : game::PickupKinds()) {
        EXPECT_TRUE(assets.FindMesh(std::string(kind.model))) << kind.dataName;
        // Comparing addresses catches a repeated name: the lookup returns one entry per name, so
        // the other would not find itself.
        EXPECT_EQ(game::FindPickupKind(kind.dataName), &kind);
    }
    EXPECT_EQ(game::FindPickupKind("Coin"), nullptr);
}

TEST(SetChildMaterial, GivesEveryMeshBelowItTheMaterial) {
    engine::World world;
    engine::GameObject& root = world.CreateGameObject("Pickup");
    auto& own = root.AddComponent<engine::MeshRenderer>();
    engine::GameObject& child = world.CreateGameObject("Model", &root.transform());
    auto& below = world.CreateGameObject("Part", &child.transform()).AddComponent<engine::MeshRenderer>();
    // The part sits below an inactive object, so the setter has to reach inactive children too.
    child.SetActive(false);
    game::SetChildMaterial& setter = root.AddComponent<game::SetChildMaterial>();
    // With no material assigned yet, the call must leave the meshes as they are.
    setter.SetMaterial();
    EXPECT_FALSE(own.material);
    setter._material = std::make_shared<engine::Material>("Gold");
    setter.SetMaterial();
    EXPECT_EQ(own.material, setter._material);
    EXPECT_EQ(below.material, setter._material);
}

} // namespace
