#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CommonStuffs.h"
#include "game/core/GameManager.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PathManager.h"
#include "tests/game/GameFixture.h"

#include <vector>

namespace {

using gametest::GameFixture;

/// Records the level's events in order, with the stage index each one saw.
struct EventRecorder {
    std::vector<std::string> events;
    engine::Connections watching;
    void Watch(game::GameFlowManager& hub, game::LevelManager& levels) {
        watching += hub.OnReadyForNextMoveEvent.Add(this, [this] { events.push_back("ready"); });
        watching += hub.OnGameCompleteEvent.Add(this, [this] { events.push_back("complete"); });
        watching += levels.OnStageCompleteEvent.Add(
            this, [this](int index) { events.push_back("stage" + std::to_string(index)); });
    }
};

class LevelManagerTest : public GameFixture {
protected:
    game::StageEntity& StageAt(int index) {
        return *levels().LevelEntity->stages[static_cast<std::size_t>(index)];
    }
    /// A stage is active once its path has taken the shared line.
    bool IsActive(int index) { return StageAt(index)._pathManager->_lineRenderer == levels()._lineRenderer; }
    /// Every moving body of the stage that takes part in the simulation sleeps.
    bool IsAsleep(int index) {
        for (const engine::Rigidbody* body :
             StageAt(index).gameObject().GetComponentsInChildren<engine::Rigidbody>())
            if (body->isActiveAndEnabled() && !body->isKinematic() && !body->isSleeping()) return false;
        return true;
    }
    /// The stage's bodies, joints and colliders, and how many of each take part in the simulation.
    struct Physics {
        int bodies = 0, joints = 0, bodyColliders = 0, staticColliders = 0;
        bool operator==(const Physics&) const = default;
    };
    Physics PhysicsOf(int index, bool onlySimulated) {
        const engine::GameObject& root = StageAt(index).gameObject();
        const auto counts = [&](const engine::Component& component) {
            return !onlySimulated || component.isActiveAndEnabled();
        };
        Physics physics;
        for (const engine::Rigidbody* body : root.GetComponentsInChildren<engine::Rigidbody>(true))
            physics.bodies += counts(*body);
        for (const engine::Joint* joint : root.GetComponentsInChildren<engine::Joint>(true))
            physics.joints += counts(*joint);
        for (const engine::Collider* collider : root.GetComponentsInChildren<engine::Collider>(true))
            (collider->gameObject().GetComponentInParent<engine::Rigidbody>() ? physics.bodyColliders
                                                                              : physics.staticColliders) +=
                counts(*collider);
        return physics;
    }
    bool IsDrawn(int index) { return StageAt(index).gameObject().activeInHierarchy(); }
    /// Runs frames until `done` holds; returns how many ran (at most `limit`).
    template <typename F> int FramesUntil(F done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            world->Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(LevelManagerTest, StartUpLoadsTheCurrentLevelAndIndexesItsStages) {
    Open();
    int loadEvents = 0;
    listening += game::LevelManager::OnLevelLoadCompleteEvent.Add(this, [&] { ++loadEvents; });
    world->Frame();
    // The level is requested in the manager's first frame and comes alive at the start of the next.
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(levels().loadedLevelName, "One");
    EXPECT_FALSE(game::LevelEntity::instance);
    world->Frame();
    ASSERT_TRUE(game::LevelEntity::instance);
    EXPECT_EQ(levels().LevelEntity, game::LevelEntity::instance);
    EXPECT_EQ(game::LevelManager::GetStageCount(), 1);
    EXPECT_FALSE(StageAt(0)._pathManager->_finishLine->activeSelf());
    EXPECT_FALSE(IsActive(0));
}

TEST_F(LevelManagerTest, ALevelAlreadyOpenAtStartUpIsKeptAndAnnounced) {
    Open();
    world->scenes().LoadSceneNow("Three");
    int loadEvents = 0;
    listening += game::LevelManager::OnLevelLoadCompleteEvent.Add(this, [&] { ++loadEvents; });
    world->Frames(2);
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(world->scenes().sceneCount(), 2u);
    EXPECT_EQ(OpenLevel(), "Three");
    EXPECT_EQ(levels().loadedLevelName, "");
    EXPECT_EQ(game::LevelManager::GetStageCount(), 3);
    // The white is fading away.
    const float white = game::CommonStuffs::instance->fadeImg->color.w;
    EXPECT_GT(white, 0.0f);
    EXPECT_LT(white, 1.0f);
}

TEST_F(LevelManagerTest, AOneStageLevelCompletesOnTheFirstRun) {
    Start();
    EventRecorder recorder;
    recorder.Watch(hub(), levels());
    hub().OnGameStartEvent.Raise();
    EXPECT_TRUE(IsActive(0));
    EXPECT_EQ(levels().totalStageCount, 1);

    FinishRun();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"stage0", "complete"}));
    EXPECT_EQ(levels().currentStageIndex, 1);
    EXPECT_TRUE(log().Contains("Level Complete"));
    // Completing the level advances the index and saves it at once.
    EXPECT_EQ(data->currentLevelIndex, 1);
    EXPECT_EQ(ReadSave(),
              "\xEF\xBB\xBF{\"currentLevelIndex\":1,\"coinAmount\":0,\"currentStrengthLevel\":1}");

    // The closed stage goes 3 s of game time later.
    engine::Handle<game::StageEntity> stage(&StageAt(0));
    world->RunRealSeconds(2.9);
    EXPECT_TRUE(stage);
    world->RunRealSeconds(0.2);
    EXPECT_FALSE(stage);
    recorder.watching.Clear();
}

TEST_F(LevelManagerTest, AThreeStageLevelOpensEachNextStageAndWrapsTheLevelIndex) {
    Write("save/SaveData", "{\"currentLevelIndex\":1,\"coinAmount\":0,\"currentStrengthLevel\":1}");
    Start();
    ASSERT_EQ(OpenLevel(), "Three");
    // The stage the crowd runs toward is drawn; the one after it is switched off until the stage before
    // it begins.
    EXPECT_TRUE(IsDrawn(0) && IsDrawn(1));
    EXPECT_FALSE(IsDrawn(2));
    // Stages not begun cost no simulation; the first settles under the menu. The one ahead keeps its
    // static colliders (the road, the obstacles), for what flies in from the stage before.
    world->Frames(2);
    EXPECT_FALSE(IsAsleep(0));
    const Physics built = PhysicsOf(1, false);
    ASSERT_GT(built.bodies, 0);
    ASSERT_GT(built.joints, 0);
    EXPECT_EQ(PhysicsOf(1, true), (Physics{0, 0, 0, built.staticColliders}));
    EventRecorder recorder;
    recorder.Watch(hub(), levels());
    hub().OnGameStartEvent.Raise();
    EXPECT_TRUE(IsActive(0));
    EXPECT_FALSE(IsDrawn(2));
    EXPECT_EQ(levels().totalStageCount, 3);

    FinishRun();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"stage0", "ready"}));
    EXPECT_EQ(levels().currentStageIndex, 1);
    EXPECT_TRUE(IsActive(1));
    EXPECT_TRUE(IsDrawn(2));
    world->Frames(2);
    EXPECT_EQ(PhysicsOf(1, true), built);
    EXPECT_FALSE(IsAsleep(1));
    EXPECT_EQ(PhysicsOf(2, true).bodies, 0);
    recorder.events.clear();
    FinishRun();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"stage1", "ready"}));
    EXPECT_TRUE(IsActive(2));
    recorder.events.clear();
    FinishRun();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"stage2", "complete"}));
    EXPECT_EQ(levels().currentStageIndex, 3);
    EXPECT_EQ(data->currentLevelIndex, 0);
    EXPECT_EQ(log().Count("Level Complete"), 1);
    recorder.watching.Clear();

    levels().LoadNextLevel();
    FramesUntil([&] { return game::LevelEntity::instance && OpenLevel() == "One"; });
    EXPECT_EQ(OpenLevel(), "One");
}

TEST_F(LevelManagerTest, ListenersAddedAfterTheManagerSeeTheAdvancedIndex) {
    Write("data/levels/One.json",
          "{ \"stages\": [" + gametest::Stage(0) + "," + gametest::Stage(-30) + "] }");
    Start();
    hub().OnGameStartEvent.Raise();
    std::vector<std::string> order;
    listening += hub().OnReadyForNextMoveEvent.Add(this, [&] { order.push_back("ready"); });
    listening += hub().OnMoveCompleteEvent.Add(this, [&] {
        order.push_back("late move complete at " + std::to_string(levels().currentStageIndex));
    });
    FinishRun();
    EXPECT_EQ(order, (std::vector<std::string>{"ready", "late move complete at 1"}));
}

TEST_F(LevelManagerTest, RetryResetsFadesUnloadsAndLoadsTheSameLevelInFrames) {
    Start();
    hub().OnGameStartEvent.Raise();
    hub().OnGameOverEvent.Raise();
    auto& overlay = *game::CommonStuffs::instance->fadeImg;
    engine::Handle<game::LevelEntity> old = game::LevelEntity::instance;
    int resets = 0, loads = 0;
    listening += game::LevelManager::OnResetEvent.Add(this, [&] { ++resets; });
    listening += game::LevelManager::OnLevelLoadCompleteEvent.Add(this, [&] { ++loads; });
    levels()._lineRenderer->SetEnabled(true);

    levels().RestartLevel();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(levels().currentStageIndex, 0);
    EXPECT_FALSE(levels()._lineRenderer->enabled());
    EXPECT_EQ(overlay.color, engine::Color(1, 1, 1, 0));

    // 0.2 s of fade to white: 12 frames; the unload is asked for in the frame the fade ends and is done at
    // the start of the next, where the waiting routine sees it and asks for the load.
    const int toWhite = FramesUntil([&] { return overlay.color.w == 1.0f; });
    EXPECT_EQ(toWhite, 12);
    EXPECT_TRUE(old);
    EXPECT_EQ(loads, 0);
    world->Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(levels().loadedLevelName, "One");
    EXPECT_FALSE(game::LevelEntity::instance);
    world->Frame();
    ASSERT_TRUE(game::LevelEntity::instance);
    EXPECT_EQ(levels().currentStageIndex, 0);
    EXPECT_FALSE(IsActive(0));
    EXPECT_EQ(data->currentLevelIndex, 0);
    // Then the white fades away over 0.6 s.
    EXPECT_LT(overlay.color.w, 1.0f);
    EXPECT_EQ(FramesUntil([&] { return overlay.color.w == 0.0f; }), 35);
}

TEST_F(LevelManagerTest, TheFadeOverlaySurvivesLevelLoadsAndASecondOneGoes) {
    Start();
    engine::GameObject& overlayObject = game::CommonStuffs::instance->gameObject();
    EXPECT_EQ(&overlayObject.scene(), &world->scenes().keptScene());
    engine::GameObject& second = world->CreateGameObject("Second");
    engine::Handle<engine::GameObject> secondAlive(&second);
    second.AddComponent<game::CommonStuffs>();
    world->Frame();
    EXPECT_FALSE(secondAlive);
    EXPECT_EQ(&game::CommonStuffs::instance->gameObject(), &overlayObject);
}

TEST_F(LevelManagerTest, ASecondLevelEntityIsReportedAndTakenByTheManager) {
    Start();
    engine::Handle<game::LevelEntity> first = game::LevelEntity::instance;
    world->scenes().LoadSceneAdditive("Three");
    world->Frame();
    EXPECT_TRUE(log().Contains("Multiple Level Entity exists", engine::Log::Level::Error));
    EXPECT_EQ(game::LevelEntity::instance, first);
    EXPECT_FALSE(levels().LevelEntity == first);
    EXPECT_EQ(game::LevelManager::GetStageCount(), 3);
}

TEST_F(LevelManagerTest, APathTextureScrollsWithThePhysicsStep) {
    Start();
    auto& material = *levels().pathMaterial;
    levels().offset = {0, 0.5f};
    world->time.SetFixedDeltaTime(0.02f);
    const uint64_t steps = world->time.fixedStepCount();
    // One frame of 1/60 s at most holds one step; run frames until exactly one more step has run.
    while (world->time.fixedStepCount() == steps)
        world->Frame();
    EXPECT_FLOAT_EQ(levels().offset.x, 1);
    EXPECT_EQ(material.mainTextureOffset(), engine::Vector2(1, 0.5f));
    while (world->time.fixedStepCount() < steps + 25)
        world->Frame();
    EXPECT_NEAR(levels().offset.x, 1 - 24 * 0.04f, 1e-4f);
    while (world->time.fixedStepCount() < steps + 26)
        world->Frame();
    EXPECT_FLOAT_EQ(levels().offset.x, 1);
}

TEST_F(LevelManagerTest, AMalformedLevelIsReportedAndPlayGoesOnWithoutIt) {
    Write("data/levels/One.json", R"({ "stages": [ { "path": { "resolution": 0 } } ] })");
    Open();
    world->Frames(3);
    EXPECT_TRUE(log().Mentions((root / "data" / "levels" / "One.json").string() +
                               ": field 'stages[0].path.resolution' must lie between 1 and 1000, not 0"));
    EXPECT_FALSE(game::LevelEntity::instance);
    hub().OnGameStartEvent.Raise();
    FinishRun();
    EXPECT_TRUE(log().Mentions("Play started without a level"));
    levels().RestartLevel();
    world->Frames(20);
    EXPECT_EQ(levels().loadedLevelName, "One");
}

} // namespace
