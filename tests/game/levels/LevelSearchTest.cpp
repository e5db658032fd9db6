// For every level of a content folder (the shipped data by default, or `--content DIR`), a search over
// drag inputs, played through injected pointer events with the strength at its first-install value,
// finds a way through the level and a way to lose it.

#include "engine/core/World.h"
#include "engine/ui/PointerInput.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/LevelManager.h"
#include "game/input/InputManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Horizontal finger travel of each candidate drag, in screen pixels (positive: to the right), in the
/// order the search tries them. 0 is a straight path (a short vertical drag).
constexpr int Drags[] = {0,   -180, 180,  -360, 360,  -540, 540,  -720, 720,
                         -90, 90,   -270, 270,  -450, 450,  -630, 630};
/// Pixels the finger moves per frame.
constexpr float Step = 24;
/// Game seconds a stage may take before the play counts as stuck.
constexpr double StageLimit = 40;
/// Plays the search may spend on one level.
constexpr int PlayBudget = 60;

enum class Outcome { Won, Lost, Continues, Stuck };

/// One play of a level from its start with one drag per stage, on a fresh world.
class Play {
public:
    Play(const fs::path& content, const fs::path& save, int levelIndex) {
        fs::create_directories(save);
        std::ofstream(save / "SaveData", std::ios::binary)
            << "\xEF\xBB\xBF{\"currentLevelIndex\":" << levelIndex
            << ",\"coinAmount\":0,\"currentStrengthLevel\":1}";
        game::GameConfig config;
        config.dataRoot = content;
        config.saveDirectory = save;
        std::string error;
        // The main scene keeps the game data it is given.
        if (!game::SetUpGame(_world, config, error)) throw std::runtime_error(error);
        _world.scenes().LoadSceneNow(game::MainSceneName);
        for (int i = 0; i < 10 && !game::LevelEntity::instance; ++i)
            _world.Frame();
        game::GameFlowManager& hub = *game::GameFlowManager::instance;
        hub.OnMoveCompleteEvent.Add(this, [this] { ++_runs; });
        hub.OnGameOverEvent.Add(this, [this] { _lost = true; });
        hub.OnGameCompleteEvent.Add(this, [this] { _won = true; });
        hub.OnGameStartEvent.Raise();
    }
    ~Play() {
        if (game::GameFlowManager* hub = game::GameFlowManager::instance.Get()) {
            hub->OnMoveCompleteEvent.Remove(this);
            hub->OnGameOverEvent.Remove(this);
            hub->OnGameCompleteEvent.Remove(this);
        }
    }

    /// Draws one path per entry of `drags`, each once the stage takes input, and lets each run end.
    Outcome Run(const std::vector<int>& drags) {
        for (int drag : drags) {
            if (!WaitFor([] { return InputShown(); })) return _lost ? Outcome::Lost : Outcome::Stuck;
            const int runs = _runs;
            Drag(drag);
            if (!WaitFor([&] { return _runs > runs || _lost; })) return Outcome::Stuck;
            // Deaths scheduled by an obstacle strike, and the game over they lead to, come after the run.
            WaitFor([&] { return _lost || _won || InputShown(); }, 3);
            if (_lost) return Outcome::Lost;
            if (_won) return Outcome::Won;
        }
        return Outcome::Continues;
    }

private:
    static bool InputShown() {
        const game::InputManager* input = game::InputManager::instance.Get();
        return input && input->_inputDetector && input->_inputDetector->activeInHierarchy();
    }
    template <typename F> bool WaitFor(F done, double seconds = StageLimit) {
        const double until = _world.time.time() + seconds;
        while (!done() && !_lost && _world.time.time() < until)
            _world.Frame();
        return done();
    }
    void Drag(int pixels) {
        engine::PointerInput& pointer = engine::PointerInput::Of(_world);
        const float y = 500;
        engine::Vector2 at(360 - static_cast<float>(pixels) / 2, y);
        pointer.InjectDown(at);
        _world.Frame();
        const int steps = pixels == 0 ? 3 : std::max(1, static_cast<int>(std::abs(pixels) / Step));
        const engine::Vector2 move =
            pixels == 0 ? engine::Vector2(0, 20) : engine::Vector2(static_cast<float>(pixels) / steps, 0);
        for (int i = 0; i < steps; ++i) {
            at += move;
            pointer.InjectMove(at);
            _world.Frame();
        }
        pointer.InjectUp(at);
        _world.Frame();
    }

    engine::World _world;
    int _runs = 0;
    bool _lost = false;
    bool _won = false;
};

class LevelSearch : public testing::Test {
public:
    LevelSearch(fs::path content, int levelIndex, int stages)
        : _content(std::move(content)), _levelIndex(levelIndex), _stages(stages) {}

    void TestBody() override {
        const std::optional<std::vector<int>> win = FindWin({});
        ASSERT_TRUE(win) << "no way through in " << _plays << " plays";
        EXPECT_EQ(Replay(*win), Outcome::Won);
        const std::optional<std::vector<int>> loss = FindLoss(*win);
        ASSERT_TRUE(loss) << "no way to lose in " << _plays << " plays";
        EXPECT_EQ(Replay(*loss), Outcome::Lost);
        std::string winText, lossText;
        for (int d : *win)
            winText += " " + std::to_string(d);
        for (int d : *loss)
            lossText += " " + std::to_string(d);
        RecordProperty("win", winText);
        RecordProperty("loss", lossText);
        std::printf("level %d: won with drags%s, lost with drags%s (%d plays)\n", _levelIndex + 1,
                    winText.c_str(), lossText.c_str(), _plays);
    }

private:
    Outcome Replay(const std::vector<int>& drags) {
        ++_plays;
        const fs::path save = fs::temp_directory_path() / ("bendrun-search-" + std::to_string(::getpid()));
        Outcome outcome;
        {
            Play play(_content, save, _levelIndex);
            outcome = play.Run(drags);
        }
        fs::remove_all(save);
        return outcome;
    }
    /// Depth first over the stages, trying the drags in order at each.
    std::optional<std::vector<int>> FindWin(const std::vector<int>& prefix) {
        for (int drag : Drags) {
            if (_plays >= PlayBudget) return std::nullopt;
            std::vector<int> drags = prefix;
            drags.push_back(drag);
            const Outcome outcome = Replay(drags);
            if (outcome == Outcome::Won) return drags;
            if (outcome == Outcome::Continues && static_cast<int>(drags.size()) < _stages)
                if (auto found = FindWin(drags)) return found;
        }
        return std::nullopt;
    }
    /// A loss at the earliest stage that has one, reached along the winning drags.
    std::optional<std::vector<int>> FindLoss(const std::vector<int>& win) {
        for (std::size_t stage = 0; stage < win.size(); ++stage) {
            for (int drag : Drags) {
                if (_plays >= PlayBudget) return std::nullopt;
                std::vector<int> drags(win.begin(), win.begin() + static_cast<std::ptrdiff_t>(stage));
                drags.push_back(drag);
                if (Replay(drags) == Outcome::Lost) return drags;
            }
        }
        return std::nullopt;
    }

    fs::path _content;
    int _levelIndex;
    int _stages;
    int _plays = 0;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fs::path content = BENDRUN_DATA_DIR;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--content") content = argv[i + 1];
    std::string error;
    const std::unique_ptr<game::GameData> data = game::GameData::LoadAsset(content / "game_data.json", error);
    if (!data || !game::CheckLevelFiles(*data, content, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < data->Levels.size(); ++i) {
        const std::string name = data->Levels[i].name;
        const int stages =
            static_cast<int>(game::LevelFile::Load(content / "levels" / (name + ".json")).stages.size());
        testing::RegisterTest("LevelSearch", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [content, i, stages]() -> testing::Test* {
                                  return new LevelSearch(content, static_cast<int>(i), stages);
                              });
    }
    return RUN_ALL_TESTS();
}
