// For every level of a content folder (the shipped data by default, or `--content DIR`), a search over
// drag inputs, played through injected pointer events with the strength at its first-install value,
// finds a way through the level and a way to lose it.

#include "game/autoplay/DragSearch.h"
#include "game/core/GameData.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelFile.h"
#include "tests/support/FalseRestrictWarning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One test for one level. Objects are made in main rather than by a TEST macro, because the levels
// are known only once the content folder has been read.
class LevelSearch : public testing::Test {
public:
    LevelSearch(fs::path content, int levelIndex, int stages)
        : _levelIndex(levelIndex), _search({std::move(content), levelIndex, stages}) {}

    BENDRUN_ALLOW_FALSE_RESTRICT_BEGIN
    void TestBody() override {
        // The search gives the drags as a list of ints, or nothing if it finds no way; the
        // assertion below must come before the list is used.
        const std::optional<std::vector<int>> win = _search.FindWin({});
        ASSERT_TRUE(win) << "no way through in " << _search.plays() << " plays";
        // Plays the found drags once more, so a win that does not repeat fails the test.
        EXPECT_EQ(_search.Replay(*win), game::LevelPlay::Outcome::Won);
        // The search for a loss is given the winning drags, so it can only run after a win was
        // found.
        const std::optional<std::vector<int>> loss = _search.FindLoss(*win);
        ASSERT_TRUE(loss) << "no way to lose in " << _search.plays() << " plays";
        EXPECT_EQ(_search.Replay(*loss), game::LevelPlay::Outcome::Lost);
        std::string winText, lossText;
        for (int d : *win)
            winText += " " + std::to_string(d);
        for (int d : *loss)
            lossText += " " + std::to_string(d);
        // Puts both ways into googletest's report, next to the line printed below.
        RecordProperty("win", winText);
        RecordProperty("loss", lossText);
        // The level index counts from 0, while the printed number starts at 1.
        std::printf("level %d: won with drags%s, lost with drags%s (%d plays)\n", _levelIndex + 1,
                    winText.c_str(), lossText.c_str(), _search.plays());
    }
    BENDRUN_ALLOW_FALSE_RESTRICT_END

private:
    int _levelIndex;
    game::DragSearch _search;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fs::path content = BENDRUN_DATA_DIR;
    // Stops one short of the last argument so that a value always follows. If the option is given
    // twice, the later one wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--content") content = argv[i + 1];
    std::string error;
    const std::unique_ptr<game::GameData> data = game::GameData::LoadAsset(content / "game_data.json", error);
    // Bad content ends the program with code 1 before any test is registered, and before the loop
    // below loads the level files for their stage counts.
    if (!data || !game::CheckLevelFiles(*data, content, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < data->Levels.size(); ++i) {
        const std::string name = data->Levels[i].name;
        const int stages =
            static_cast<int>(game::LevelFile::Load(content / "levels" / (name + ".json")).stages.size());
        // Registration has to be finished before RUN_ALL_TESTS. The factory runs only then, when
        // `i` and `stages` are gone, so it captures them by value.
        testing::RegisterTest("LevelSearch", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [content, i, stages]() -> testing::Test* {
                                  // Googletest takes ownership of the new test and deletes it
                                  // after the run.
                                  return new LevelSearch(content, static_cast<int>(i), stages);
                              });
    }
    return RUN_ALL_TESTS();
}
