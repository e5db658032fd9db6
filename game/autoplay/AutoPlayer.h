#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerInput.h"
#include "game/autoplay/ForkedPlay.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace game {

class GameFlowManager;
class LevelEntity;

/// Plays the game as a person would, through injected pointer input only: taps start once the menu takes
/// taps, buys strength while the coins reach its price, draws one path per stage, claims after a win and
/// retries after a loss. Prints a line per stage and per level to `out`.
///
/// Each stage's drag is chosen by trying the candidate drags. Without a window the game itself branches
/// at the stage (ForkedPlay): every candidate plays on in a copy, and the copy with the best outcome goes
/// on as the game (a win; else the clear that leaves the most strength in the crowd; a stage that every
/// drag loses marks the drags before it as a dead end for the next try). With a window, the candidates are
/// played from the level's start in scratch worlds (DragSearch) of this process, each in play only while
/// it runs (GameInstances), so the game's instance values stay this world's.
class AutoPlayer : public engine::WorldSystem {
public:
    struct Setup {
        std::filesystem::path content;
        /// Levels to complete.
        int levels = 1;
        /// Plays of one level, the first included, before the player gives up.
        int triesPerLevel = 4;
        uint32_t seed = 1;
        std::FILE* out = stdout;
        /// Branch the running game at each stage rather than search scratch worlds; only for a process
        /// that has no window.
        bool branchTheGame = false;
    };

    explicit AutoPlayer(Setup setup);
    ~AutoPlayer() override;

    bool finished() const { return _phase == Phase::Done || _phase == Phase::Failed; }
    /// Why play stopped before the levels asked for were completed; empty otherwise.
    const std::string& failure() const { return _failure; }
    int levelsCompleted() const { return _levelsCompleted; }
    int retries() const { return _retries; }
    /// The summary line: levels completed, retries, stored coins and strength level, game time.
    void PrintSummary(engine::World& world) const;

    void Input(engine::World& world) override;
    /// The run leaves play before the levels asked for are done (the frame limit, a quit): a copy of the
    /// game that has not reported its drag reports it as ended, and goes on only when kept.
    void LeavePlay(engine::World& world);

private:
    enum class Phase { Menu, Stage, Dragging, Running, Settling, Claim, Retry, Loading, Done, Failed };

    void Watch();
    void OnMenu(engine::World& world);
    void OnStage(engine::World& world);
    void OnSettling(engine::World& world);
    void StageEnded(engine::World& world, const char* result);
    /// Finds drags that win the current level from the drags played so far; false when none.
    bool Plan(engine::World& world);
    /// Branches the game over the stage's candidate drags; returns in the copy that plays one.
    bool Branch(engine::World& world);
    /// In a copy made by Branch: reports the stage's outcome; returns when this copy goes on as the game.
    void ReportBranch(engine::World& world, ForkedPlay::Outcome outcome);
    void Fail(engine::World& world, std::string why);

    Setup _setup;
    Phase _phase = Phase::Menu;
    engine::Handle<GameFlowManager> _hub;
    engine::Connections _hubEvents;
    engine::Handle<LevelEntity> _level;
    std::vector<engine::PointerInput::PointerEvent> _gesture;
    std::size_t _gestureNext = 0;
    /// Drags planned for the current play of the level, and those played.
    std::vector<int> _plan;
    std::vector<int> _drags;
    /// Drags that lost this level in the game itself; the search steers clear of them.
    std::set<std::vector<int>> _avoid;
    ForkedPlay _forked;
    /// The candidate this copy of the game plays, while it has not been reported.
    int _branch = -1;
    /// Real time before which the menu takes no further tap from the player.
    double _menuPause = 0;
    /// Game time by which the current stage must have ended.
    double _stageDeadline = 0;
    /// Real time by which the screen waited for must offer its button.
    double _screenDeadline = 0;
    /// The strength level at the last tap on the shop's offer.
    int _shopTappedAt = 0;
    /// The level being played, counted from 1.
    int _levelNumber = 0;
    int _runs = 0;
    int _runsAtDrag = 0;
    bool _won = false;
    bool _lost = false;
    int _tries = 0;
    int _retries = 0;
    int _levelsCompleted = 0;
    std::string _failure;
};

} // namespace game
