/*
 * Checks how scenes are registered, loaded, unloaded and replaced, and which objects survive. The
 * fixture registers two builders, opens "Main" at once and moves one of its objects to the scene
 * that is kept across loads. Other loads and unloads are only requested; they take effect in the
 * next frame, so tests advance a frame between the request and the check. The journal shows which
 * objects woke, started or were destroyed.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace {

using test::First;
using test::Journal;

struct Scenes : ::testing::Test {
    Journal journal;
    engine::World world;
    void SetUp() override {
        // The builder runs again on each load of the scene, so a reload makes new objects,
        // including another "keeper".
        world.scenes().Register("Main", [&](engine::Scene& scene) {
            auto& keeper = scene.CreateGameObject("keeper");
            keeper.AddComponent<First>(journal, "keeper");
            world.DontDestroyOnLoad(keeper);
            scene.CreateGameObject("menu").AddComponent<First>(journal, "menu");
        });
        world.scenes().Register("Level", [&](engine::Scene& scene) {
            scene.CreateGameObject("level").AddComponent<First>(journal, "level");
        });
        world.scenes().LoadSceneNow("Main");
    }
};

TEST_F(Scenes, BuildListHasPositionsAndNames) {
    EXPECT_EQ(world.scenes().buildList(), (std::vector<std::string>{"Main", "Level"}));
    // The index is the position in the order of registration, counted from 0.
    EXPECT_EQ(world.scenes().BuildIndexOf("Level"), 1);
    EXPECT_EQ(world.scenes().GetSceneByName("Main")->buildIndex(), 0);
}

TEST_F(Scenes, AdditiveLoadCompletesAtTheStartOfTheNextFrame) {
    auto load = world.scenes().LoadSceneAdditive("Level");
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world.Find("level"), nullptr);
    world.Frame();
    EXPECT_TRUE(load->isDone);
    ASSERT_NE(world.Find("level"), nullptr);
    EXPECT_EQ(journal.Only(":Start").back(), "level:Start")
        << "a loaded scene starts in the frame it came alive";
    // "Main" and "Level"; the kept scene that holds "keeper" is not counted.
    EXPECT_EQ(world.scenes().sceneCount(), 2u);
}

TEST_F(Scenes, UnloadIsDoneOnTheNextFrame) {
    world.scenes().LoadSceneAdditive("Level");
    world.Frame();
    auto unload = world.scenes().UnloadSceneAsync("Level");
    ASSERT_TRUE(unload);
    EXPECT_FALSE(unload->isDone);
    // The request alone removes nothing: the object can still be found until the next frame.
    EXPECT_NE(world.Find("level"), nullptr);
    world.Frame();
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(world.Find("level"), nullptr);
    EXPECT_EQ(journal.Only(":OnDestroy"), (std::vector<std::string>{"level:OnDestroy"}));
}

TEST_F(Scenes, LoadingBuildIndexZeroReplacesEveryOpenSceneButKeptObjects) {
    world.scenes().LoadSceneAdditive("Level");
    world.Frame();
    auto* keeper = world.Find("keeper");
    world.scenes().LoadScene(0);
    world.Frame();
    EXPECT_EQ(world.Find("level"), nullptr);
    // Rebuilding "Main" creates a second "keeper". Comparing pointers shows that the old one
    // survived and is still the one found.
    EXPECT_EQ(world.Find("keeper"), keeper);
    EXPECT_EQ(world.scenes().sceneCount(), 1u);
    EXPECT_EQ(journal.Count("menu:Awake"), 2) << "the main scene was built anew";
}

TEST_F(Scenes, ObjectsMovedIntoAKeptTreeSurviveTheUnloadOfTheirScene) {
    world.scenes().LoadSceneAdditive("Level");
    world.Frame();
    // A child kept across loads takes its whole tree along.
    auto& levelRoot = *world.Find("level");
    auto& carried = world.CreateGameObject("carried", &levelRoot.transform());
    world.DontDestroyOnLoad(carried);
    EXPECT_EQ(&levelRoot.scene(), &world.scenes().keptScene());
    EXPECT_EQ(&carried.scene(), &world.scenes().keptScene());
    world.scenes().UnloadSceneAsync("Level");
    world.Frame();
    // "Level" was unloaded, but the tree had left it by then.
    EXPECT_EQ(world.Find("carried"), &carried);

    // Moved under a hidden kept object: it is hidden too, and its scene is the kept one.
    world.scenes().LoadSceneAdditive("Level");
    world.Frame();
    auto& keeper = *world.Find("keeper");
    keeper.SetActive(false);
    engine::GameObject* moved = nullptr;
    // Goes through the scene's roots because the "level" object kept above has the same name, and
    // a search by name could return that one.
    for (std::size_t i = 0; i < world.scenes().GetSceneByName("Level")->rootCount(); ++i)
        moved = &world.scenes().GetSceneByName("Level")->GetRoot(i);
    ASSERT_NE(moved, nullptr);
    journal.lines.clear();
    moved->transform().SetParent(&keeper.transform());
    // Moving under an inactive parent disables the component once, inside the call, without
    // destroying or waking it again.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"level:OnDisable"}));
    EXPECT_EQ(&moved->scene(), &world.scenes().keptScene());
    world.scenes().UnloadSceneAsync("Level");
    world.Frame();
    EXPECT_EQ(journal.Count("level:OnDestroy"), 0);
    EXPECT_EQ(moved->transform().parent(), &keeper.transform());
}

TEST_F(Scenes, UnknownScenesFailWithANamedError) {
    EXPECT_FALSE(world.scenes().LoadSceneAdditive("Nowhere"));
    EXPECT_TRUE(world.log.Contains("Scene 'Nowhere' couldn't be loaded: it is not registered",
                                   engine::Log::Level::Error));
    // "Level" is registered but not open, so there is nothing to unload. Below, index 7 lies
    // beyond the two registered scenes.
    EXPECT_FALSE(world.scenes().UnloadSceneAsync("Level"));
    EXPECT_FALSE(world.scenes().LoadScene(7));
}

TEST_F(Scenes, ABuilderThatThrowsLeavesNoHalfScene) {
    world.scenes().Register("Broken", [&](engine::Scene& scene) {
        // Added before the throw, so there is a partly built scene to discard.
        scene.CreateGameObject("half").AddComponent<First>(journal, "half");
        throw std::runtime_error("level file is malformed");
    });
    world.scenes().LoadSceneAdditive("Broken");
    world.Frame();
    EXPECT_EQ(world.Find("half"), nullptr);
    // Awake is held back until the builder has returned, so a failed build never wakes its
    // components.
    EXPECT_EQ(journal.Count("half:Awake"), 0);
    EXPECT_TRUE(world.log.Contains("Scene 'Broken' failed to load: level file is malformed",
                                   engine::Log::Level::Error));
}

} // namespace
