#include "game/core/GameData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SaveStore.h"
#include "game/core/JsonReader.h"
#include "game/core/SaveData.h"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

namespace game {

namespace {

int ClampToInt(int64_t value, int64_t min, int64_t max) {
    return static_cast<int>(std::clamp(value, min, max));
}

constexpr int Int32Max = std::numeric_limits<int32_t>::max();
constexpr int MaxCoinAdd = 1000;

bool IsPlainFileName(const std::string& name) {
    return name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

/// A 32-bit sum that stops at the limits instead of overflowing.
int Saturated(int64_t value) {
    return ClampToInt(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

} // namespace

GameData::GameData() : _onPreBuild(OnPreBuildEvent.Add(this, &GameData::ResetData)) {}

void GameData::Bind(engine::SaveStore& store, engine::Log& log, const engine::SceneManager* scenes) {
    _store = &store;
    _log = &log;
    _scenes = scenes;
}

std::unique_ptr<GameData> GameData::LoadAsset(const std::filesystem::path& file, std::string& error) {
    try {
        return Read(JsonReader::Open(file));
    } catch (const DataError& failure) {
        error = failure.what();
        return nullptr;
    }
}

std::unique_ptr<GameData> GameData::ParseAsset(const std::string& text, const std::string& file,
                                               std::string& error) {
    try {
        return Read(JsonReader::Parse(text, file));
    } catch (const DataError& failure) {
        error = failure.what();
        return nullptr;
    }
}

std::unique_ptr<GameData> GameData::Read(const JsonReader& asset) {
    auto data = std::make_unique<GameData>();
    data->currentLevelIndex = asset.Int("currentLevelIndex", 0);
    data->coinAmount = asset.Has("coinAmount") ? asset.Int("coinAmount", 0, MaxCoins) : 0;
    data->currentStrengthLevel =
        asset.Has("currentStrengthLevel") ? asset.Int("currentStrengthLevel", 1, 100000) : 1;
    // Coins of one enemy beaten, and strength of one purchase: a negative one would take them away.
    data->coinAddAmount = asset.Int("coinAddAmount", 0, MaxCoinAdd);
    data->currentStrength = asset.Int("currentStrength", 0, 100);
    data->strengthAddAmount = asset.Int("strengthAddAmount", 0, 100);
    // Prices of 0 or below would make the shop free or pay the player.
    data->strengthPriceMultiplier = asset.Int("strengthPriceMultiplier", 1, Int32Max);
    data->defaultStrengthPrice = asset.Int("defaultStrengthPrice", 1, Int32Max);
    data->_assetStrength = data->currentStrength;

    const auto levels = asset.Objects("Levels");
    if (levels.empty()) asset.Fail("Levels", "must list at least one level");
    // Level scenes stand in the build list after the main scene, at their levelIndex.
    std::map<int, std::string> byIndex;
    std::unordered_map<std::string, int> byName;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelData level{levels[i].String("name"), levels[i].Int("levelIndex", 1, 100000)};
        // The name picks a file in levels/; one that leads elsewhere would read any file.
        if (!IsPlainFileName(level.name))
            levels[i].Fail("name", "must name a file inside 'levels/', not '" + level.name + "'");
        const auto [at, added] = byIndex.emplace(level.levelIndex, level.name);
        if (!added && at->second != level.name)
            levels[i].Fail("levelIndex", "is " + std::to_string(level.levelIndex) +
                                             ", already the position of '" + at->second + "'");
        const auto [named, first] = byName.emplace(level.name, level.levelIndex);
        if (!first && named->second != level.levelIndex)
            levels[i].Fail("levelIndex", "is " + std::to_string(level.levelIndex) + ", but '" + level.name +
                                             "' stands at " + std::to_string(named->second) + " elsewhere");
        data->Levels.push_back(level);
    }
    if (byIndex.rbegin()->first != static_cast<int>(byIndex.size()))
        asset.Fail("Levels", "must give its scenes the build positions 1, 2, 3, ... without gaps");
    if (data->currentLevelIndex < 0 || data->currentLevelIndex >= static_cast<int>(data->Levels.size()))
        asset.Fail("currentLevelIndex", "must be a position in 'Levels'");

    std::vector<engine::Gradient::Key> keys;
    for (const JsonReader& key : asset.Objects("strengthColor")) {
        const float time = key.Float("time");
        if (time < 0 || time > 1) key.Fail("time", "must lie between 0 and 1");
        keys.push_back({time, key.Color("color")});
    }
    if (keys.empty()) asset.Fail("strengthColor", "must hold at least one colour key");
    data->strengthColor = engine::Gradient(std::move(keys));
    return data;
}

void GameData::Init() {
    Load();
    CalculateStrengthPricing();
}

void GameData::Load() {
    if (!_store || !_store->HasKey(SaveKey)) return;
    // An unreadable record yields the first-install values; the store has logged it and keeps the file
    // aside at the next save.
    const auto record = _store->LoadRecord(SaveKey);
    std::vector<std::string> problems;
    SaveData saved = record ? SaveData::FromJson(nlohmann::json::parse(*record), &problems) : SaveData{};
    for (std::string& problem : problems)
        problem = "Save record " + problem;

    auto correct = [&](int& value, int min, int max, const std::string& what) {
        if (value >= min && value <= max) return;
        const int corrected = std::clamp(value, min, max);
        problems.push_back("Saved " + what + " " + std::to_string(value) + " lies outside " +
                           std::to_string(min) + ".." + std::to_string(max) + "; it reads as " +
                           std::to_string(corrected));
        value = corrected;
    };
    const int levelCount = static_cast<int>(Levels.size());
    if (saved.currentLevelIndex < 0 || saved.currentLevelIndex >= levelCount) {
        problems.push_back("Saved level index " + std::to_string(saved.currentLevelIndex) +
                           " lies outside the level list (" + std::to_string(levelCount) +
                           " levels); playing the first level");
        saved.currentLevelIndex = 0;
    }
    correct(saved.coinAmount, 0, MaxCoins, "coin balance");
    correct(saved.currentStrengthLevel, 1, MaxStrengthLevel(), "strength level");
    if (_log)
        for (const auto& problem : problems)
            _log->Warning(problem);
    // The record as it was stays on disk rather than being overwritten by the next save.
    if (!problems.empty()) _store->KeepAsideBeforeNextSave(SaveKey);

    currentLevelIndex = saved.currentLevelIndex;
    coinAmount = saved.coinAmount;
    currentStrengthLevel = saved.currentStrengthLevel;
    // Purchased strength survives a restart: it is counted back from the strength level.
    const int64_t purchases = int64_t(currentStrengthLevel) - 1;
    currentStrength = ClampToInt(_assetStrength + purchases * strengthAddAmount, 0, 100);
}

int GameData::MaxStrengthLevel() const {
    const int64_t perLevel = int64_t(defaultStrengthPrice) * strengthPriceMultiplier;
    if (perLevel <= 0) return std::numeric_limits<int32_t>::max();
    return static_cast<int>(std::max<int64_t>(std::numeric_limits<int32_t>::max() / perLevel, 1));
}

bool GameData::Save() {
    if (!_store) return false;
    const SaveData record{currentLevelIndex, coinAmount, currentStrengthLevel};
    // The store has logged a failure with its reason; every later save writes the whole record again.
    saveFailed = !_store->SaveText(SaveKey, record.ToJson());
    return !saveFailed;
}

void GameData::CalculateStrengthPricing() {
    if (currentStrengthLevel == 1) {
        currentStrengthPrice = defaultStrengthPrice;
        return;
    }
    // Stops at the 32-bit limit instead of wrapping to a price of 0 or below.
    currentStrengthPrice =
        Saturated(int64_t(defaultStrengthPrice) * currentStrengthLevel * strengthPriceMultiplier);
}

void GameData::AddStrength() {
    currentStrength = ClampToInt(int64_t(currentStrength) + strengthAddAmount, 0, 100);
    // The level stops where the next price would no longer fit in 32 bits.
    currentStrengthLevel = std::min(Saturated(int64_t(currentStrengthLevel) + 1), MaxStrengthLevel());
    CalculateStrengthPricing();
    Save();
}

void GameData::AddCoin(int addAmount) {
    coinAmount = Saturated(int64_t(coinAmount) + addAmount);
    Save();
}

void GameData::ReduceCoin(int reduceAmount) {
    coinAmount = ClampToInt(int64_t(coinAmount) - reduceAmount, 0, MaxCoins);
    Save();
}

void GameData::ResetData() {
    currentLevelIndex = 0;
    coinAmount = 0;
    currentStrengthPrice = defaultStrengthPrice;
    currentStrength = 5;
    _assetStrength = 5;
    currentStrengthLevel = 1;
    // A record that could not be deleted is reported by the store and would come back at the next start.
    const bool deleted = !_store || _store->Delete(SaveKey);
    Load();
    CalculateStrengthPricing();
    UpdateSceneName();
    if (_log && deleted) _log->Info("Data Reset");
}

void GameData::UpdateSceneName() {
    if (!_scenes) return;
    const auto& buildList = _scenes->buildList();
    for (LevelData& level : Levels)
        if (level.levelIndex >= 0 && level.levelIndex < static_cast<int>(buildList.size()))
            level.name = buildList[static_cast<std::size_t>(level.levelIndex)];
}

} // namespace game
