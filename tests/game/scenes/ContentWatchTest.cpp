// Live reload: a level file changed while the menu shows is played at once; one that became malformed is
// reported and its last good version stays.

#include "game/scenes/ContentWatch.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonNames.h"
#include "game/input/ButtonTap.h"
#include "game/scenes/LevelScene.h"
#include "tests/game/GameFixture.h"

#include <chrono>

namespace {

namespace fs = std::filesystem;
using gametest::Stage;

class ContentWatchTest : public gametest::GameFixture {
protected:
    void OpenWatched() {
        world = std::make_unique<engine::World>();
        game::GameConfig config;
        config.dataRoot = root / "data";
        config.saveDirectory = root / "save";
        watch = &world->AddSystem<game::ContentWatch>(config.dataRoot, world->log);
        config.watch = watch;
        std::string error;
        data = game::SetUpGame(*world, config, error);
        ASSERT_TRUE(data) << error;
        world->scenes().LoadSceneNow(game::MainSceneName);
        ShowMenu();
    }
    /// Runs frames until a level other than `before` is alive and the menu takes the start tap.
    void ShowMenu(engine::Handle<game::LevelEntity> before = {}) {
        auto shown = [&] {
            return game::LevelEntity::instance && !(game::LevelEntity::instance == before) &&
                   game::ButtonTap::Reachable(*world, game::ButtonNames::StartButton);
        };
        for (int i = 0; i < 600 && !shown(); ++i)
            world->Frame();
        ASSERT_TRUE(shown());
    }
    /// Waits a look of the watch and the reload it may start.
    void Reload() {
        const engine::Handle<game::LevelEntity> before = game::LevelEntity::instance;
        world->RunRealSeconds(game::ContentWatch::PollEvery + 0.1);
        ShowMenu(before);
    }
    /// Rewrites level One; its time stamp moves on by a second so that a coarse clock cannot hide it.
    void Rewrite(const std::string& text) {
        const fs::path file = root / "data" / "levels" / "One.json";
        const auto before = fs::last_write_time(file);
        Write("data/levels/One.json", text);
        fs::last_write_time(file, before + std::chrono::seconds(1));
    }
    std::string Shown() { return game::DescribeLevel(*game::LevelEntity::instance); }
    /// Whether a log entry of `level` holds `part`.
    bool Logged(const std::string& part, engine::Log::Level level = engine::Log::Level::Info) {
        for (const auto& entry : log().entries())
            if (entry.level == level && entry.message.find(part) != std::string::npos) return true;
        return false;
    }

    game::ContentWatch* watch = nullptr;
};

TEST_F(ContentWatchTest, AChangeOnTheMenuIsPlayedAtOnceAndABrokenFileKeepsTheLastGoodOne) {
    OpenWatched();
    EXPECT_NE(Shown().find("stage 0: 3 enemies"), std::string::npos) << Shown();

    std::string five = Stage(0);
    five.replace(five.find("\"count\": 3"), 10, "\"count\": 5");
    Rewrite("{ \"stages\": [" + five + "] }");
    Reload();
    EXPECT_NE(Shown().find("stage 0: 5 enemies"), std::string::npos) << Shown();
    EXPECT_TRUE(Logged("Level One read again"));
    EXPECT_EQ(data->currentLevelIndex, 0);

    Rewrite("{ \"stages\": [ { \"path\": { \"resolution\": 4 } } ] }");
    Reload();
    EXPECT_NE(Shown().find("stage 0: 5 enemies"), std::string::npos) << Shown();
    EXPECT_TRUE(Logged("field 'stages[0].path.midSpeed' is missing; playing its last good version",
                       engine::Log::Level::Error));
    ASSERT_TRUE(watch->banner.Get());
    EXPECT_NE(watch->banner->text.find("One.json: field 'stages[0].path.midSpeed'"), std::string::npos)
        << watch->banner->text;

    // Mended, the level plays as written and the message goes.
    Rewrite("{ \"stages\": [" + Stage(0) + "] }");
    Reload();
    EXPECT_NE(Shown().find("stage 0: 3 enemies"), std::string::npos) << Shown();
    EXPECT_EQ(watch->banner->text, "");
}

TEST_F(ContentWatchTest, InPlayAChangeWaitsForTheNextLevelLoad) {
    OpenWatched();
    ASSERT_TRUE(game::ButtonTap::Tap(*world, game::ButtonNames::StartButton));
    world->RunRealSeconds(0.6);
    std::string five = Stage(0);
    five.replace(five.find("\"count\": 3"), 10, "\"count\": 5");
    Rewrite("{ \"stages\": [" + five + "] }");
    world->RunRealSeconds(game::ContentWatch::PollEvery + 1);
    EXPECT_NE(Shown().find("stage 0: 3 enemies"), std::string::npos) << Shown();
    const engine::Handle<game::LevelEntity> before = game::LevelEntity::instance;
    levels().RestartLevel();
    ShowMenu(before);
    EXPECT_NE(Shown().find("stage 0: 5 enemies"), std::string::npos) << Shown();
}

} // namespace
