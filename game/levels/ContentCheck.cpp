/*
 * Checks levels one after another while a curve carries the strength from each to the next. Run
 * loads the game data, hands the curve's current strength to CheckLevel, prints the verdict and
 * then reports the coins back to the curve, so the order of the levels changes the results. A
 * level that fails to load or whose search throws keeps the reason as text in its verdict, and the
 * run goes on. Unreadable game data ends the run before any level is checked.
 */
#include "game/levels/ContentCheck.h"

#include "game/core/DataError.h"
#include "game/core/DataFile.h"
#include "game/core/GameData.h"
#include "game/levels/LevelCurve.h"
#include "game/levels/LevelMechanics.h"
#include "game/levels/LevelProof.h"
#include "game/scenes/LevelFile.h"

#include <chrono>

namespace game {

namespace {

std::string Drags(const std::vector<int>& drags) {
    std::string text;
    for (int drag : drags) {
        if (!text.empty()) text += ' ';
        text += std::to_string(drag);
    }
    return "[" + text + "]";
}

} // namespace

std::string ContentCheck::Level::Line() const {
    // Without a readable file there was no search, so none of the figures below would mean
    // anything.
    if (!malformed.empty()) return name + ": malformed: " + malformed;
    const LevelCheck::Result& r = result;
    char figures[160];
    // With 20 candidates and `through` of {12, 5, 9} this gives "margin 0.25 (stage 2: 5 of 20
    // drags)". An empty `through` makes hardestStage 0, which must not be used as an index, hence
    // the test. The text is built for failed levels too, but appended only for passed ones.
    std::snprintf(figures, sizeof figures, "margin %.2f (stage %d: %d of %d drags), play %.1f s, coins %d",
                  r.margin(), r.hardestStage() + 1,
                  r.through.empty() ? 0 : r.through[static_cast<std::size_t>(r.hardestStage())], r.candidates,
                  r.playTime, r.coins);
    std::string text = name + ": ";
    if (passed())
        text += "passed";
    else
        text += "FAILED: " + r.problem;
    text +=
        " at strength " + std::to_string(strength) + " (shop level " + std::to_string(strengthLevel) + ")";
    if (!r.win.empty()) text += ", win " + Drags(r.win);
    if (!r.loss.empty()) text += ", loss " + Drags(r.loss);
    if (passed()) text += std::string(", ") + figures;
    std::string uses;
    for (const std::string& mechanic : mechanics) {
        if (!uses.empty()) uses += ", ";
        uses += mechanic;
    }
    return text + ", mechanics: " + (uses.empty() ? "none" : uses);
}

// True as well when no level has been checked.
bool ContentCheck::allPassed() const {
    for (const Level& level : _levels)
        if (!level.passed()) return false;
    return true;
}

ContentCheck::Level ContentCheck::CheckLevel(const std::filesystem::path& content, int levelIndex,
                                             const std::string& name, int strengthLevel, int strength,
                                             int jobs) {
    Level level;
    level.name = name;
    level.strengthLevel = strengthLevel;
    level.strength = strength;
    LevelFile file;
    try {
        file = LevelFile::Load(content / "levels" / (name + ".json"));
    } catch (const DataError& failure) {
        // The untouched result has an empty problem and would count as passed; `malformed` is what
        // makes passed() false here.
        level.malformed = failure.what();
        return level;
    }
    LevelCheck::Setup setup;
    setup.content = content;
    setup.levelIndex = levelIndex;
    setup.stages = static_cast<int>(file.stages.size());
    setup.strengthLevel = strengthLevel;
    setup.jobs = jobs;
    // An exception from the search becomes the level's problem, so the levels after it still get
    // checked.
    try {
        level.result = LevelCheck::Run(setup);
    } catch (const std::exception& failure) {
        level.result.problem = failure.what();
    }
    // If the search threw, the result is still the default one, and anyHooked is false.
    level.mechanics = LevelMechanics::Of(file, strength, level.result.anyHooked());
    return level;
}

bool ContentCheck::Run(const Setup& setup, std::string& error) {
    const std::filesystem::path gameData = setup.content / "game_data.json";
    const std::unique_ptr<GameData> data = GameData::LoadAsset(gameData, error);
    if (!data) return false;
    LevelCurve curve(gameData);
    const auto started = std::chrono::steady_clock::now();
    // Dropped only once the game data has loaded, so after a failed load levels() still holds the
    // previous run's verdicts.
    _levels.clear();
    const std::size_t count = data->Levels.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = data->Levels[i].name;
        if (setup.progress) {
            // Returns to the start of the terminal line and clears it, so each level's notice
            // replaces the last. Having no line break, it needs the flush to show up.
            std::fprintf(setup.out, "\r\033[Kchecking %s (%zu of %zu levels done)", name.c_str(), i, count);
            std::fflush(setup.out);
        }
        Level level = CheckLevel(setup.content, static_cast<int>(i), name, curve.strengthLevel(),
                                 curve.strength(), setup.jobs);
        if (setup.progress) std::fprintf(setup.out, "\r\033[K");
        std::fprintf(setup.out, "%s\n", level.Line().c_str());
        std::fflush(setup.out);
        if (level.passed() && setup.writeProofs) {
            LevelProof proof;
            proof.level = name;
            // The hash takes in both the file's text and the strength, which ties the proof to the
            // two of them.
            proof.hash = LevelProof::ContentHash(
                ReadDataFileText(setup.content / "levels" / (name + ".json")), level.strength);
            proof.strengthLevel = level.strengthLevel;
            proof.win = level.result.win;
            proof.loss = level.result.loss;
            proof.coins = level.result.coins;
            proof.playTime = level.result.playTime;
            proof.margin = level.result.margin();
            // A proof that cannot be written is reported but leaves the verdict as it is.
            if (!proof.Save(LevelProof::File(setup.content, name)))
                std::fprintf(setup.out, "%s: the proof could not be written to %s\n", name.c_str(),
                             LevelProof::File(setup.content, name).c_str());
        }
        // A level that did not pass pays nothing toward the levels after it.
        curve.Complete(level.passed() ? level.result.coins : 0);
        // Moved from last, because the printing, the proof and the curve above still read it.
        _levels.push_back(std::move(level));
    }
    int passed = 0;
    for (const Level& level : _levels)
        passed += level.passed() ? 1 : 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(setup.out, "check-content: %d of %zu levels passed (%.1f s)\n", passed, count, seconds);
    return true;
}

} // namespace game
