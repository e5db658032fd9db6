#include "game/autoplay/AutoPlayer.h"

#include "engine/core/World.h"
#include "game/autoplay/DragGesture.h"
#include "game/autoplay/DragSearch.h"
#include "game/core/ButtonNames.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelEntity.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/ButtonTap.h"
#include "game/scenes/LevelFile.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace game {

namespace {

/// Real seconds a screen may take to offer the button the player waits for.
constexpr double ScreenLimit = 60;
/// Real seconds between two taps on the menu, so each purchase is seen through.
constexpr double MenuTapPause = 0.5;
/// Game seconds the crowd's deaths may follow the end of its run.
constexpr double SettleLimit = 3;
/// Candidate drags tried in the first round of a branch.
constexpr int CoarseDrags = 9;

/// Searches from the level's start in scratch worlds of this process; each is the world in play only while
/// it runs, so this world's instance values and events are left as they are. A level whose content cannot
/// be read has no drags found.
std::optional<std::vector<int>> SearchScratchWorlds(const DragSearch::Setup& setup,
                                                    const std::vector<int>& prefix,
                                                    const std::set<std::vector<int>>& avoid) {
    try {
        DragSearch search(setup);
        return search.FindWin(prefix, avoid);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The copy that goes on: the first win; else the clear that leaves the crowd strongest (the first of
/// equals); else the first that left play (the run ends there, as the game would have); else the first
/// loss, marking the drags that led here as a dead end.
ForkedPlay::Choice ChooseBranch(const std::vector<ForkedPlay::Report>& reports) {
    using Outcome = ForkedPlay::Outcome;
    int best = -1;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const auto index = static_cast<int>(i);
        if (reports[i].outcome == Outcome::Won) return {index, false};
        if (reports[i].outcome == Outcome::Cleared &&
            (best < 0 || reports[i].score > reports[static_cast<std::size_t>(best)].score))
            best = index;
    }
    if (best >= 0) return {best, false};
    for (std::size_t i = 0; i < reports.size(); ++i)
        if (reports[i].outcome == Outcome::Ended) return {static_cast<int>(i), false};
    for (std::size_t i = 0; i < reports.size(); ++i)
        if (reports[i].outcome == Outcome::Lost) return {static_cast<int>(i), true};
    return {0, true};
}

} // namespace

AutoPlayer::AutoPlayer(Setup setup) : WorldSystem(-10), _setup(std::move(setup)) {}

AutoPlayer::~AutoPlayer() {
    if (GameFlowManager* hub = _hub.Get()) {
        hub->OnMoveCompleteEvent.Remove(this);
        hub->OnGameOverEvent.Remove(this);
        hub->OnGameCompleteEvent.Remove(this);
    }
}

void AutoPlayer::Watch() {
    if (GameFlowManager::instance == _hub) return;
    if (GameFlowManager* old = _hub.Get()) {
        old->OnMoveCompleteEvent.Remove(this);
        old->OnGameOverEvent.Remove(this);
        old->OnGameCompleteEvent.Remove(this);
    }
    _hub = GameFlowManager::instance;
    if (GameFlowManager* hub = _hub.Get()) {
        hub->OnMoveCompleteEvent.Add(this, [this] { ++_runs; });
        hub->OnGameOverEvent.Add(this, [this] { _lost = true; });
        hub->OnGameCompleteEvent.Add(this, [this] { _won = true; });
    }
}

void AutoPlayer::Input(engine::World& world) {
    if (_setup.branchTheGame) _forked.Watch();
    Watch();
    const double now = world.time.realtimeSinceStartup();
    switch (_phase) {
    case Phase::Menu:
        OnMenu(world);
        break;
    case Phase::Stage:
        OnStage(world);
        break;
    case Phase::Dragging:
        break;
    case Phase::Running:
        if (_runs > _runsAtDrag || _lost) {
            _phase = Phase::Settling;
            _stageDeadline = world.time.time() + SettleLimit;
        } else if (world.time.time() > _stageDeadline) {
            Fail(world, "the run of stage " + std::to_string(_drags.size()) + " did not end");
        }
        break;
    case Phase::Settling:
        OnSettling(world);
        break;
    case Phase::Claim:
        if (ButtonTap::Tap(world, ButtonNames::ClaimButton)) {
            _phase = Phase::Loading;
            _screenDeadline = now + ScreenLimit;
        } else if (now > _screenDeadline) {
            Fail(world, "the level-complete screen never offered its claim button");
        }
        break;
    case Phase::Retry:
        if (ButtonTap::Tap(world, ButtonNames::RetryButton)) {
            _phase = Phase::Loading;
            _screenDeadline = now + ScreenLimit;
        } else if (now > _screenDeadline) {
            Fail(world, "the game-over screen never offered its retry button");
        }
        break;
    case Phase::Loading:
        if (LevelEntity::instance && !(LevelEntity::instance == _level)) {
            _phase = Phase::Menu;
            _screenDeadline = now + ScreenLimit;
            if (_won) {
                ++_levelsCompleted;
                std::fprintf(_setup.out, "level %d: complete (try %d), coins %d, time %.2f s\n", _levelNumber,
                             _tries, GameManager::GetCoin(), world.time.time());
                _tries = 0;
                _avoid.clear();
                if (_levelsCompleted >= _setup.levels) _phase = Phase::Done;
            }
        } else if (now > _screenDeadline) {
            Fail(world, "the next level did not load");
        }
        break;
    case Phase::Done:
    case Phase::Failed:
        break;
    }
    // A drag's first event goes out in the frame that chose it, like a finger that was ready.
    if (_phase == Phase::Dragging) {
        engine::PointerInput::Of(world).Inject(_gesture[_gestureNext++]);
        if (_gestureNext == _gesture.size()) {
            _phase = Phase::Running;
            _stageDeadline = world.time.time() + LevelPlay::StageLimit;
        }
    }
}

void AutoPlayer::OnMenu(engine::World& world) {
    const double now = world.time.realtimeSinceStartup();
    if (!GameManager::instance || !ButtonTap::Reachable(world, ButtonNames::StartButton)) {
        if (_screenDeadline > 0 && now > _screenDeadline) Fail(world, "the menu never took taps");
        return;
    }
    if (now < _menuPause) return;
    const GameData& data = GameManager::GetGameData();
    // A tap that bought nothing is not repeated until the strength level changes.
    if (data.coinAmount >= data.currentStrengthPrice && data.currentStrengthLevel != _shopTappedAt &&
        ButtonTap::Tap(world, ButtonNames::UpgradeStrengthButton)) {
        std::fprintf(_setup.out, "shop: strength level %d for %d coins\n", data.currentStrengthLevel + 1,
                     data.currentStrengthPrice);
        _shopTappedAt = data.currentStrengthLevel;
        _menuPause = now + MenuTapPause;
        return;
    }
    if (!ButtonTap::Tap(world, ButtonNames::StartButton)) return;
    _level = LevelEntity::instance;
    _levelNumber = data.currentLevelIndex + 1;
    ++_tries;
    _drags.clear();
    _plan.clear();
    _won = _lost = false;
    _phase = Phase::Stage;
    _stageDeadline = world.time.time() + LevelPlay::StageLimit;
}

void AutoPlayer::OnStage(engine::World& world) {
    if (_lost) {
        StageEnded(world, "lost");
        return;
    }
    if (!LevelPlay::InputShown()) {
        if (world.time.time() > _stageDeadline)
            Fail(world, "stage " + std::to_string(_drags.size() + 1) + " never took a drag");
        return;
    }
    const bool planned =
        _plan.size() > _drags.size() && std::equal(_drags.begin(), _drags.end(), _plan.begin());
    if (!planned && !(_setup.branchTheGame ? Branch(world) : Plan(world))) return;
    _drags.push_back(_plan[_drags.size()]);
    _gesture = DragGesture::Events(_drags.back());
    _gestureNext = 0;
    _runsAtDrag = _runs;
    _phase = Phase::Dragging;
}

void AutoPlayer::OnSettling(engine::World& world) {
    if (_lost)
        StageEnded(world, "lost");
    else if (_won)
        StageEnded(world, "won");
    else if (LevelPlay::InputShown())
        StageEnded(world, "cleared");
    else if (world.time.time() > _stageDeadline) {
        // Nothing came of the run yet: the next stage is waited for as long as any.
        _phase = Phase::Stage;
        _stageDeadline = world.time.time() + LevelPlay::StageLimit;
    }
}

void AutoPlayer::StageEnded(engine::World& world, const char* result) {
    if (_branch >= 0) {
        ReportBranch(world, _won    ? ForkedPlay::Outcome::Won
                            : _lost ? ForkedPlay::Outcome::Lost
                                    : ForkedPlay::Outcome::Cleared);
        if (finished()) return;
    }
    const int coins = _hub ? _hub->collectedCoin : 0;
    std::fprintf(_setup.out, "level %d stage %zu: %s (drag %d), coins %d, time %.2f s\n", _levelNumber,
                 _drags.size(), result, _drags.empty() ? 0 : _drags.back(), coins, world.time.time());
    _screenDeadline = world.time.realtimeSinceStartup() + ScreenLimit;
    if (_won) {
        _phase = Phase::Claim;
    } else if (_lost) {
        _avoid.insert(_drags);
        std::fprintf(_setup.out, "level %d: lost at stage %zu (try %d), coins %d, time %.2f s\n",
                     _levelNumber, _drags.size(), _tries, GameManager::GetCoin(), world.time.time());
        if (_tries >= _setup.triesPerLevel) {
            Fail(world, "level " + std::to_string(_levelNumber) + " was not completed in " +
                            std::to_string(_tries) + " tries");
            return;
        }
        ++_retries;
        _phase = Phase::Retry;
    } else {
        _phase = Phase::Stage;
        _stageDeadline = world.time.time() + LevelPlay::StageLimit;
    }
}

bool AutoPlayer::Plan(engine::World& world) {
    const GameData& data = GameManager::GetGameData();
    const LevelData level = GameManager::GetCurrentLevelData();
    DragSearch::Setup search;
    search.content = _setup.content;
    search.levelIndex = data.currentLevelIndex;
    search.stages =
        static_cast<int>(LevelFile::Load(_setup.content / "levels" / (level.name + ".json")).stages.size());
    search.strengthLevel = data.currentStrengthLevel;
    search.seed = _setup.seed;
    if (const auto win = SearchScratchWorlds(search, _drags, _avoid)) {
        _plan = *win;
        return true;
    }
    Fail(world, "level " + std::to_string(_levelNumber) + ": no drags found that win it from stage " +
                    std::to_string(_drags.size() + 1));
    return false;
}

bool AutoPlayer::Branch(engine::World& world) {
    std::vector<int> candidates;
    for (int drag : DragGesture::Candidates) {
        std::vector<int> drags = _drags;
        drags.push_back(drag);
        if (!DragSearch::BeginsWithAny(drags, _avoid)) candidates.push_back(drag);
    }
    if (candidates.empty()) {
        // Every drag from here lost before: the drags that led here are a dead end, and this stage is
        // played out all the same.
        _avoid.insert(_drags);
        candidates.assign(std::begin(DragGesture::Candidates), std::end(DragGesture::Candidates));
    }
    // The coarse drags first (a copy a core); the finer ones only when none of those clears the stage.
    const int coarse = std::min<int>(static_cast<int>(candidates.size()), CoarseDrags);
    const int index = _forked.Branch(
        world, {coarse, static_cast<int>(candidates.size()) - coarse}, ChooseBranch,
        [](const ForkedPlay::Report& report) { return report.outcome == ForkedPlay::Outcome::Won; });
    if (index < 0) {
        Fail(world, "level " + std::to_string(_levelNumber) + ": the game could not branch at stage " +
                        std::to_string(_drags.size() + 1) + ": " + _forked.problem());
        return false;
    }
    _branch = index;
    _plan = _drags;
    _plan.push_back(candidates[static_cast<std::size_t>(index)]);
    return true;
}

void AutoPlayer::ReportBranch(engine::World& world, ForkedPlay::Outcome outcome) {
    const int units = PlayerManager::instance ? PlayerManager::instance->playerCount : 0;
    const int strength = _hub ? _hub->currentStrength : 0;
    ForkedPlay::Report report;
    report.candidate = _branch;
    report.outcome = outcome;
    report.score = static_cast<int64_t>(units) * strength;
    _branch = -1;
    const ForkedPlay::Choice choice = _forked.Finish(world, report);
    if (!choice.deadEnd) return;
    const std::vector<int> before(_drags.begin(), _drags.end() - (_drags.empty() ? 0 : 1));
    if (before.empty())
        Fail(world, "level " + std::to_string(_levelNumber) + ": no drags found that win it from stage " +
                        std::to_string(_drags.size()));
    else
        _avoid.insert(before);
}

void AutoPlayer::LeavePlay(engine::World& world) {
    if (_branch < 0) return;
    _forked.Watch();
    ReportBranch(world, ForkedPlay::Outcome::Ended);
}

void AutoPlayer::Fail(engine::World& world, std::string why) {
    // A copy that cannot play its drag out is reported as stuck; it goes on only when every copy is.
    if (_branch >= 0) ReportBranch(world, ForkedPlay::Outcome::Stuck);
    _failure = std::move(why);
    _phase = Phase::Failed;
}

void AutoPlayer::PrintSummary(engine::World& world) const {
    std::fprintf(
        _setup.out,
        "autoplay: %d of %d levels completed, %d retries, coins %d, strength level %d, game time %.2f "
        "s\n",
        _levelsCompleted, _setup.levels, _retries, GameManager::instance ? GameManager::GetCoin() : 0,
        GameManager::instance ? GameManager::GetGameData().currentStrengthLevel : 0, world.time.time());
}

} // namespace game
