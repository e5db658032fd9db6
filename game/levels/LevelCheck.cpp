/*
 * Searches a level depth first by forking the running game at each choice. Run opens a play and
 * gives it to Explore, which tries the candidates of the current stage through TryCandidates,
 * picks the clears worth following and calls itself for the next stage inside a forked copy.
 * Results return as JSON text because a copy shares no memory with its parent. Explore never
 * advances the play it is given, so its candidates start from the same state. Run finally replays
 * the drags found in fresh plays.
 */
#include "game/levels/LevelCheck.h"

#include "engine/platform/SaveStore.h"
#include "game/autoplay/DragGesture.h"
#include "game/autoplay/LevelPlay.h"
#include "game/levels/ForkedTasks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <thread>
#include <unistd.h>

namespace game {

namespace {

namespace fs = std::filesystem;
using Outcome = LevelPlay::Outcome;

constexpr int CandidateCount = static_cast<int>(std::size(DragGesture::Candidates));
/// The drags the autoplay player tries first: the coarse ones at the head of the candidates.
constexpr int CoarseCount = 9;
/// Clears tried at a stage before the search gives the stage up.
constexpr int ClearsTried = 3;

fs::path ScratchRoot() {
    std::error_code missing;
    const fs::path memory = "/dev/shm";
    // The error code overload answers false instead of throwing when the folder is absent, and the
    // temporary folder then serves.
    return fs::is_directory(memory, missing) ? memory : fs::temp_directory_path();
}

/// A copy's saves go to a folder of its own, removed with the copy's answer.
struct PrivateSaves {
    // Must be built inside the copy, where getpid gives the copy's own id and so a folder no other
    // copy uses. It is destroyed as the task returns, before Answer's _exit, which would skip it.
    explicit PrivateSaves(LevelPlay& play)
        : folder(ScratchRoot() / ("bendrun-check-" + std::to_string(::getpid()))) {
        play.world().Service<engine::SaveStore>().MoveTo(folder);
    }
    ~PrivateSaves() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

/// What one candidate's play of a stage came to.
struct Trial {
    // A copy that gave no answer keeps this value, which Explore counts neither as a way through
    // nor as a loss.
    Outcome outcome = Outcome::Stuck;
    int64_t score = 0;
    bool hooked = false;
};

/// The search from one stage on: drags from here, and what the stages from here showed.
struct Way {
    // Drag values, not indices into the candidates, one for each stage from this one on; empty
    // while no win is known.
    std::vector<int> win;
    // Ends with the drag that loses; those before it only lead there.
    std::vector<int> loss;
    std::vector<int> through;
    std::vector<bool> hooked;
    int plays = 0;
    // Empty once a win is found. A missing loss is not noted here; Run judges that.
    std::string problem;
};

nlohmann::json ToJson(const Way& way) {
    return {{"win", way.win},       {"loss", way.loss},   {"through", way.through},
            {"hooked", way.hooked}, {"plays", way.plays}, {"problem", way.problem}};
}

Way FromJson(const nlohmann::json& json) {
    Way way;
    way.win = json.at("win").get<std::vector<int>>();
    way.loss = json.at("loss").get<std::vector<int>>();
    way.through = json.at("through").get<std::vector<int>>();
    way.hooked = json.at("hooked").get<std::vector<bool>>();
    way.plays = json.at("plays").get<int>();
    way.problem = json.at("problem").get<std::string>();
    return way;
}

std::vector<Trial> TryCandidates(LevelPlay& play, int jobs) {
    const auto answers = ForkedTasks::Run(CandidateCount, jobs, [&play](int candidate) {
        PrivateSaves saves(play);
        const Outcome outcome = play.Play(DragGesture::Candidates[candidate]);
        const LevelPlay::Standing standing = play.standing();
        // The array's order is the one read back below: outcome, score, hooked. The cast comes
        // before the multiplication, so the product is worked out in 64 bits.
        return nlohmann::json{static_cast<int>(outcome), int64_t(standing.units) * standing.strength,
                              play.lastPathHooked()}
            .dump();
    });
    std::vector<Trial> trials(answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (!answers[i]) continue;
        const nlohmann::json json = nlohmann::json::parse(*answers[i]);
        trials[i] = {static_cast<Outcome>(json[0].get<int>()), json[1].get<int64_t>(), json[2].get<bool>()};
    }
    return trials;
}

Way Explore(LevelPlay& play, int stage, int stages, int jobs) {
    Way way;
    const std::vector<Trial> trials = TryCandidates(play, jobs);
    way.plays = CandidateCount;
    int through = 0;
    std::optional<int> lost;
    for (int i = 0; i < CandidateCount; ++i) {
        const Outcome outcome = trials[static_cast<std::size_t>(i)].outcome;
        // Continuing past the last stage does not count: with 3 stages, Continues at stage index 2
        // gets nowhere.
        if (outcome == Outcome::Won || (outcome == Outcome::Continues && stage + 1 < stages))
            ++through;
        else if (outcome == Outcome::Lost && !lost)
            lost = i;
    }
    // The way on is chosen as the autoplay player chooses it: among the coarse drags, and among the finer
    // ones only when no coarse drag gets through, so the coins the curve counts are those it collects.
    std::optional<int> won;
    std::vector<int> clears;
    // The finer range is looked at only if the coarse one has no win and no clear, even when those
    // clears fail later on.
    for (const auto& [first, last] : {std::pair{0, CoarseCount}, std::pair{CoarseCount, CandidateCount}}) {
        for (int i = first; i < last; ++i) {
            const Outcome outcome = trials[static_cast<std::size_t>(i)].outcome;
            if (outcome == Outcome::Won && !won) won = i;
            if (outcome == Outcome::Continues && stage + 1 < stages) clears.push_back(i);
        }
        if (won || !clears.empty()) break;
    }
    if (lost) way.loss = {DragGesture::Candidates[*lost]};
    // Puts this stage's entries in front of those after it: drag 40 before a win of {-20, 60}
    // makes {40, -20, 60}, and `through` and `hooked` grow alike. A loss at this stage is kept,
    // being shorter; otherwise a later one is prefixed with the drag leading to it.
    auto take = [&](int candidate, const Way& after) {
        way.win = {DragGesture::Candidates[candidate]};
        way.win.insert(way.win.end(), after.win.begin(), after.win.end());
        way.through = {through};
        way.through.insert(way.through.end(), after.through.begin(), after.through.end());
        way.hooked = {trials[static_cast<std::size_t>(candidate)].hooked};
        way.hooked.insert(way.hooked.end(), after.hooked.begin(), after.hooked.end());
        if (!lost && !after.loss.empty()) {
            way.loss = {DragGesture::Candidates[candidate]};
            way.loss.insert(way.loss.end(), after.loss.begin(), after.loss.end());
        }
    };
    if (won) {
        take(*won, Way{});
        return way;
    }
    // Strongest first, with ties in candidate order: scores 120, 300, 300 for candidates 2, 4, 7
    // give 4, 7, 2.
    std::stable_sort(clears.begin(), clears.end(), [&](int a, int b) {
        return trials[static_cast<std::size_t>(a)].score > trials[static_cast<std::size_t>(b)].score;
    });
    if (clears.size() > ClearsTried) clears.resize(ClearsTried);
    std::string problem = "no drag gets through stage " + std::to_string(stage + 1);
    for (int candidate : clears) {
        // One copy at a time, because the Explore inside it starts up to `jobs` copies of its own
        // while this process waits.
        const auto answer = ForkedTasks::Run(1, 1, [&](int) {
            PrivateSaves saves(play);
            // The trial's state ended with its copy, so the drag is played again to reach the next
            // stage; this is the extra play counted below.
            play.Play(DragGesture::Candidates[candidate]);
            return ToJson(Explore(play, stage + 1, stages, jobs)).dump();
        });
        if (!answer.front()) continue;
        const Way after = FromJson(nlohmann::json::parse(*answer.front()));
        way.plays += after.plays + 1;
        if (after.problem.empty()) {
            take(candidate, after);
            return way;
        }
        // The last failed clear's reason replaces the general one, pointing to the stage where the
        // search really stopped.
        problem = after.problem;
        // Even a clear that leads to no win can supply the loss, and the first one found is kept.
        if (!lost && way.loss.empty() && !after.loss.empty()) {
            way.loss = {DragGesture::Candidates[candidate]};
            way.loss.insert(way.loss.end(), after.loss.begin(), after.loss.end());
        }
    }
    way.problem = problem;
    return way;
}

// Carries the id of the checking process, which outlives its copies, so no copy's PrivateSaves can
// remove this folder.
fs::path SaveFolder() {
    return ScratchRoot() / ("bendrun-check-" + std::to_string(::getpid()));
}

} // namespace

double LevelCheck::Result::margin() const {
    // With no stages recorded, min_element would return the end, which must not be dereferenced.
    if (through.empty() || candidates == 0) return 0;
    return static_cast<double>(*std::min_element(through.begin(), through.end())) / candidates;
}

// Zero-based, and the first among equals: {7, 4, 4} gives 1. An empty `through` gives 0, so check
// before indexing with it.
int LevelCheck::Result::hardestStage() const {
    return static_cast<int>(std::min_element(through.begin(), through.end()) - through.begin());
}

bool LevelCheck::Result::anyHooked() const {
    return std::find(hooked.begin(), hooked.end(), true) != hooked.end();
}

int LevelCheck::DefaultJobs() {
    // Text that is no number reads as 0 and falls through to the core count, which may itself be
    // reported as 0 and then becomes 1.
    if (const char* jobs = std::getenv("BENDRUN_JOBS"))
        if (const int n = std::atoi(jobs); n > 0) return n;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

LevelCheck::Result LevelCheck::Run(const Setup& setup) {
    Result result;
    result.candidates = CandidateCount;
    const fs::path saves = SaveFolder();
    Way way;
    {
        // The block ends this play before the replays open theirs on the same save folder.
        LevelPlay play(setup.content, saves, setup.levelIndex, setup.strengthLevel, setup.seed);
        way = Explore(play, 0, setup.stages, setup.jobs);
    }
    result.win = way.win;
    result.loss = way.loss;
    result.through = way.through;
    result.hooked = way.hooked;
    result.plays = way.plays;
    result.problem = way.problem;
    if (result.problem.empty() && result.loss.empty()) result.problem = "no drag loses it";
    // The proof is what a replay from the level's start shows, so the drags found are played so once.
    auto replay = [&](const std::vector<int>& drags, Outcome expected, const char* what) {
        // The first problem stands: after a failed search or win replay, nothing further is
        // played.
        if (!result.problem.empty()) return;
        // Uses the search's seed and settings, so both begin alike.
        LevelPlay play(setup.content, saves, setup.levelIndex, setup.strengthLevel, setup.seed);
        const Outcome outcome = play.Run(drags);
        result.plays += static_cast<int>(drags.size());
        if (outcome != expected)
            result.problem = std::string("the ") + what + " found does not replay from the level's start";
        else if (expected == Outcome::Won) {
            result.coins = play.standing().coins;
            result.playTime = play.playTime();
        }
    };
    replay(result.win, Outcome::Won, "win");
    replay(result.loss, Outcome::Lost, "loss");
    std::error_code ignored;
    fs::remove_all(saves, ignored);
    return result;
}

} // namespace game
