#include "game/core/GameData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SaveStore.h"
#include "game/core/JsonReader.h"
#include "game/core/SaveData.h"

#include <algorithm>
#include <limits>
#include <map>

namespace game {

namespace {

int ClampToInt(int64_t value, int64_t min, int64_t max) {
    return static_cast<int>(std::clamp(value, min, max));
}

/// A 32-bit sum that stops at the limits instead of overflowing.
int Saturated(int64_t value) {
    return ClampToInt(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

} // namespace

GameData::GameData() {
    OnPreBuildEvent.Add(this, &GameData::ResetData);
}

GameData::~GameData() {
    OnPreBuildEvent.Remove(this, &GameData::ResetData);
}

void GameData::Bind(engine::SaveStore& store, engine::Log& log, const engine::SceneManager* scenes) {
    _store = &store;
    _log = &log;
    _scenes = scenes;
}

std::unique_ptr<GameData> GameData::LoadAsset(const std::filesystem::path& file, std::string& error) {
    try {
        const JsonReader asset = JsonReader::Open(file);
        auto data = std::make_unique<GameData>();
        data->currentLevelIndex = asset.Int("currentLevelIndex", 0);
        data->coinAmount = asset.Int("coinAmount", 0);
        data->currentStrengthLevel =
            asset.Has("currentStrengthLevel") ? asset.Int("currentStrengthLevel", 1, 100000) : 1;
        data->coinAddAmount = asset.Int("coinAddAmount");
        data->currentStrength = asset.Int("currentStrength", 0, 100);
        data->strengthAddAmount = asset.Int("strengthAddAmount");
        data->strengthPriceMultiplier = asset.Int("strengthPriceMultiplier");
        data->defaultStrengthPrice = asset.Int("defaultStrengthPrice");
        data->_assetStrength = data->currentStrength;

        const auto levels = asset.Objects("Levels");
        if (levels.empty()) asset.Fail("Levels", "must list at least one level");
        // Level scenes stand in the build list after the main scene, at their levelIndex.
        std::map<int, std::string> byIndex;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            LevelData level{levels[i].String("name"), levels[i].Int("levelIndex", 1, 100000)};
            const auto [at, added] = byIndex.emplace(level.levelIndex, level.name);
            if (!added && at->second != level.name)
                levels[i].Fail("levelIndex", "is " + std::to_string(level.levelIndex) +
                                                 ", already the position of '" + at->second + "'");
            for (const auto& [index, name] : byIndex)
                if (name == level.name && index != level.levelIndex)
                    levels[i].Fail("levelIndex", "is " + std::to_string(level.levelIndex) + ", but '" +
                                                     level.name + "' stands at " + std::to_string(index) +
                                                     " elsewhere");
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
    } catch (const DataError& failure) {
        error = failure.what();
        return nullptr;
    }
}

void GameData::Init() {
    Load();
    CalculateStrengthPricing();
}

void GameData::Load() {
    if (!_store || !_store->HasKey(SaveKey)) return;
    const auto record = _store->LoadJson(SaveKey);
    // An unreadable record yields zeros; the store has logged it and keeps the file aside at the next save.
    std::vector<std::string> problems;
    const SaveData saved = record ? SaveData::FromJson(*record, &problems) : SaveData{};
    if (_log)
        for (const auto& member : problems)
            _log->Warning("Save record member '" + member + "' is not a whole number; it reads as 0");
    // The unreadable value stays on disk rather than being overwritten by the next save.
    if (!problems.empty()) _store->KeepAsideBeforeNextSave(SaveKey);
    currentLevelIndex = saved.currentLevelIndex;
    coinAmount = saved.coinAmount;
    currentStrengthLevel = saved.currentStrengthLevel;

    const int levelCount = static_cast<int>(Levels.size());
    if (currentLevelIndex < 0 || currentLevelIndex >= levelCount) {
        if (_log)
            _log->Warning("Saved level index " + std::to_string(currentLevelIndex) +
                          " lies outside the level list (" + std::to_string(levelCount) +
                          " levels); playing the first level");
        currentLevelIndex = 0;
    }
    // Purchased strength survives a restart: it is counted back from the strength level.
    const int64_t purchases = std::max<int64_t>(int64_t(currentStrengthLevel) - 1, 0);
    currentStrength = ClampToInt(_assetStrength + purchases * strengthAddAmount, 0, 100);
}

void GameData::Save() {
    if (!_store) return;
    const SaveData record{currentLevelIndex, coinAmount, currentStrengthLevel};
    _store->SaveText(SaveKey, record.ToJson());
}

void GameData::CalculateStrengthPricing() {
    if (currentStrengthLevel == 1) {
        currentStrengthPrice = defaultStrengthPrice;
        return;
    }
    // 32-bit arithmetic that wraps instead of overflowing.
    currentStrengthPrice = static_cast<int32_t>(static_cast<uint32_t>(defaultStrengthPrice) *
                                                static_cast<uint32_t>(currentStrengthLevel) *
                                                static_cast<uint32_t>(strengthPriceMultiplier));
}

void GameData::AddStrength() {
    currentStrength = ClampToInt(int64_t(currentStrength) + strengthAddAmount, 0, 100);
    // A tampered record may hold the largest level already.
    currentStrengthLevel = Saturated(int64_t(currentStrengthLevel) + 1);
    CalculateStrengthPricing();
    Save();
}

void GameData::AddCoin(int addAmount) {
    coinAmount = Saturated(int64_t(coinAmount) + addAmount);
    Save();
}

void GameData::ReduceCoin(int reduceAmount) {
    coinAmount = ClampToInt(int64_t(coinAmount) - reduceAmount, 0, 99999);
    Save();
}

void GameData::ResetData() {
    currentLevelIndex = 0;
    coinAmount = 0;
    currentStrengthPrice = defaultStrengthPrice;
    currentStrength = 5;
    _assetStrength = 5;
    currentStrengthLevel = 1;
    if (_store) _store->Delete(SaveKey);
    Load();
    CalculateStrengthPricing();
    UpdateSceneName();
    if (_log) _log->Info("Data Reset");
}

void GameData::UpdateSceneName() {
    if (!_scenes) return;
    const auto& buildList = _scenes->buildList();
    for (LevelData& level : Levels)
        if (level.levelIndex >= 0 && level.levelIndex < static_cast<int>(buildList.size()))
            level.name = buildList[static_cast<std::size_t>(level.levelIndex)];
}

} // namespace game
