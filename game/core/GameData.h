#pragma once

#include "engine/core/Event.h"
#include "engine/render/Gradient.h"
#include "game/core/GameInstances.h"
#include "game/core/LevelData.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Log;
class SaveStore;
class SceneManager;
} // namespace engine

namespace game {

class JsonReader;

/// The player's progress and the game's economy: the level list, the coin balance, the base strength and
/// the strength shop. One asset for the whole run; three of its numbers are saved under "SaveData".
class GameData {
public:
    /// Key of the one save record.
    static constexpr const char* SaveKey = "SaveData";
    /// Raised before a build is produced (here: --reset-data); every live asset resets itself on it.
    static inline GameEvent<&GameInstances::GameData_OnPreBuildEvent> OnPreBuildEvent;

    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    /// Reads the authored asset. A malformed or incomplete file gives nothing and an `error` naming the
    /// file and the field.
    static std::unique_ptr<GameData> LoadAsset(const std::filesystem::path& file, std::string& error);
    /// Reads the authored asset from the text of a file named `file`, as LoadAsset does.
    static std::unique_ptr<GameData> ParseAsset(const std::string& text, const std::string& file,
                                                std::string& error);

    /// The save store, the log and the build's scene list this asset works with (not owned).
    void Bind(engine::SaveStore& store, engine::Log& log, const engine::SceneManager* scenes = nullptr);

    int currentLevelIndex = 0;
    std::vector<LevelData> Levels;
    /// Colour of a strength value, looked up at strength / 100.
    engine::Gradient strengthColor;
    int coinAmount = 0;
    /// Coins earned for each enemy killed in a level.
    int coinAddAmount = 0;
    /// The crowd's base strength at the start of every level, 0..100.
    int currentStrength = 0;
    /// Level of the strength shop: 1 before the first purchase.
    int currentStrengthLevel = 1;
    int strengthAddAmount = 0;
    int strengthPriceMultiplier = 0;
    /// Price of the next strength purchase; always derived.
    int currentStrengthPrice = 0;
    int defaultStrengthPrice = 0;
    /// True while the last save did not reach the disk; the next save writes the whole record again.
    bool saveFailed = false;

    /// The largest coin balance a purchase leaves, and that a saved record may hold.
    static constexpr int MaxCoins = 99999;
    /// The highest strength level whose price still fits in 32 bits.
    int MaxStrengthLevel() const;

    /// Load(), then the price formula.
    void Init();
    /// Copies the saved record, if there is one, into the asset. Values outside their ranges are clamped
    /// with a warning, and the record as it was is kept aside at the next save.
    void Load();
    /// False when the record could not be written (the store logs why).
    bool Save();
    /// One strength purchase, then Save().
    void AddStrength();
    /// No upper bound (short of the 32-bit limit), then Save().
    void AddCoin(int addAmount);
    /// Clamps the balance to 0..99999, then Save().
    void ReduceCoin(int reduceAmount);

private:
    static std::unique_ptr<GameData> Read(const JsonReader& asset);
    void CalculateStrengthPricing();
    void ResetData();
    void UpdateSceneName();

    engine::SaveStore* _store = nullptr;
    engine::Log* _log = nullptr;
    const engine::SceneManager* _scenes = nullptr;
    /// The authored base strength, which purchases are counted from.
    int _assetStrength = 0;
    engine::Connection _onPreBuild;
};

} // namespace game
