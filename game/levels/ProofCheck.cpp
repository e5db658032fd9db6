/*
 * Compares a content folder's levels with their stored proofs and replays those proofs in the
 * game. Read goes through the list in order beside a LevelCurve, because the shop level expected
 * at one level depends on the coins won in those before it. It records for each level either a
 * matching proof or the reason there is none, and Replay then works from that record and the
 * folder Read was given.
 */
#include "game/levels/ProofCheck.h"

#include "game/autoplay/LevelPlay.h"
#include "game/core/DataError.h"
#include "game/core/DataFile.h"
#include "game/core/GameData.h"
#include "game/levels/ForkedTasks.h"
#include "game/levels/LevelCurve.h"
#include "game/scenes/LevelFile.h"

#include <unistd.h>

namespace game {

namespace {

namespace fs = std::filesystem;

// The drags 40 and -30 read "[40 -30]", and an empty list reads "[]".
std::string Drags(const std::vector<int>& drags) {
    std::string text;
    for (int drag : drags) {
        if (!text.empty()) text += ' ';
        text += std::to_string(drag);
    }
    return "[" + text + "]";
}

const char* OutcomeName(LevelPlay::Outcome outcome) {
    switch (outcome) {
    case LevelPlay::Outcome::Won:
        return "a win";
    case LevelPlay::Outcome::Lost:
        return "a loss";
    case LevelPlay::Outcome::Continues:
        return "a level still in play";
    case LevelPlay::Outcome::Stuck:
        return "a stage that never ended";
    }
    return "nothing";
}

} // namespace

bool ProofCheck::Read(const fs::path& content, std::string& error) {
    _content = content;
    _levels.clear();
    const fs::path gameData = content / "game_data.json";
    const std::unique_ptr<GameData> data = GameData::LoadAsset(gameData, error);
    if (!data) return false;
    LevelCurve curve(gameData);
    for (std::size_t i = 0; i < data->Levels.size(); ++i) {
        Level level;
        level.name = data->Levels[i].name;
        level.index = static_cast<int>(i);
        // Taken before this level's coins are paid in below, as the level is played with what the
        // earlier ones bought.
        level.strengthLevel = curve.strengthLevel();
        level.strength = curve.strength();
        const fs::path file = content / "levels" / (level.name + ".json");
        try {
            level.stages = static_cast<int>(LevelFile::Load(file).stages.size());
            level.hash = LevelProof::ContentHash(ReadDataFileText(file), level.strength);
        } catch (const DataError& failure) {
            // A reason set here skips the proof altogether, so the level has none and pays nothing
            // into the curve.
            level.why = failure.what();
        }
        const fs::path proofFile = LevelProof::File(content, level.name);
        if (level.why.empty()) {
            if (!fs::exists(proofFile)) {
                level.why = "has no proof (" + proofFile.string() + ")";
            } else {
                try {
                    level.proof = LevelProof::Load(proofFile);
                    if (level.proof->strengthLevel != level.strengthLevel)
                        level.why = "was proven at shop level " + std::to_string(level.proof->strengthLevel) +
                                    ", the curve now expects " + std::to_string(level.strengthLevel);
                    else if (level.proof->hash != level.hash)
                        level.why = "has changed since its proof (hash " + level.proof->hash + ", now " +
                                    level.hash + ")";
                    // Set only once a proof has loaded. A level whose proof is absent or
                    // unreadable keeps its initial state and is told apart by `why`. A stale proof
                    // stays stored, so its coins still move the curve on and Replay can still play
                    // it.
                    level.state = level.why.empty() ? State::Current : State::Stale;
                } catch (const DataError& failure) {
                    level.why = failure.what();
                }
            }
        }
        // The curve goes on with the coins the stored win collects; a level without one pays nothing.
        curve.Complete(level.proof ? level.proof->coins : 0);
        _levels.push_back(std::move(level));
    }
    return true;
}

// An empty result means both drag lists ended as the proof says and the win collected its stored
// coins; otherwise the text names each mismatch. Only the presence of a proof is asked for, so a
// stale one is replayed as well.
std::string ProofCheck::Replay(const Level& level) const {
    if (!level.proof) return level.name + " " + level.why;
    const std::vector<int>& win = level.proof->win;
    const std::vector<int>& loss = level.proof->loss;
    // The process id keeps two checks running at the same time out of each other's saves.
    const fs::path saves = fs::temp_directory_path() / ("bendrun-proof-" + std::to_string(::getpid()));
    std::string problem;
    auto judge = [&](const std::vector<int>& drags, LevelPlay::Outcome outcome, LevelPlay::Outcome expected,
                     const char* what) {
        if (outcome != expected)
            problem += level.name + "'s " + what + " " + Drags(drags) + " ends in " + OutcomeName(outcome) +
                       " instead of " + OutcomeName(expected) + "\n";
    };
    {
        // The game lives only inside this block, so it is gone before its save folder is removed.
        LevelPlay play(_content, saves, level.index, level.strengthLevel, 1);
        // The drags both begin with are played once; the loss goes on from there in a copy of the game.
        std::size_t shared = 0;
        // At least one drag is left for the loss to play by itself. A win of 40, -30, 10 and a
        // loss of 40, -30, 200 share two drags, after which the loss plays 200 and the win plays
        // 10.
        while (shared + 1 < loss.size() && shared < win.size() && win[shared] == loss[shared])
            ++shared;
        // If the shared drags already end the level, both sides take that outcome and no further
        // drag is played.
        const LevelPlay::Outcome before =
            play.Run(std::vector<int>(win.begin(), win.begin() + static_cast<std::ptrdiff_t>(shared)));
        // The loss has to run before the win goes on, since the copy starts from the state `play`
        // has at this point.
        const auto lost = ForkedTasks::Run(1, 1, [&](int) {
            const LevelPlay::Outcome outcome =
                before != LevelPlay::Outcome::Continues
                    ? before
                    : play.Run(
                          std::vector<int>(loss.begin() + static_cast<std::ptrdiff_t>(shared), loss.end()));
            // The copy's memory does not come back to this process, so the outcome returns as a
            // number in text and is parsed below.
            return std::to_string(static_cast<int>(outcome));
        });
        const LevelPlay::Outcome wins =
            before != LevelPlay::Outcome::Continues
                ? before
                : play.Run(std::vector<int>(win.begin() + static_cast<std::ptrdiff_t>(shared), win.end()));
        judge(win, wins, LevelPlay::Outcome::Won, "win");
        // Read pays the stored coins into the curve, so a different amount here would shift the
        // strength expected at later levels.
        if (wins == LevelPlay::Outcome::Won && play.standing().coins != level.proof->coins)
            problem += level.name + "'s win collects " + std::to_string(play.standing().coins) +
                       " coins instead of " + std::to_string(level.proof->coins) + "\n";
        if (!lost.front())
            problem += level.name + "'s loss could not be played in a copy of the game\n";
        else
            judge(loss, static_cast<LevelPlay::Outcome>(std::stoi(*lost.front())), LevelPlay::Outcome::Lost,
                  "loss");
    }
    std::error_code ignored;
    // Cleaning up is no part of the verdict, so a folder that cannot be removed adds no problem.
    fs::remove_all(saves, ignored);
    return problem;
}

std::string ProofCheck::RegenerateCommand() const {
    return "bendrun --check-content " + _content.string() + " --write-proofs";
}

} // namespace game
