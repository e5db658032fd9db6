#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace game {

class GameData;

/// The strength a player is expected to play each level of the list at: from a first install, every
/// completed level pays its collected coins at the lowest factor of the multiplier bar, and the shop's
/// strength is bought whenever the coins reach its price, as the autoplay player buys it.
class LevelCurve {
public:
    /// The multiplier bar's lowest factor, the least a completed level pays.
    static constexpr int LeastMultiplier = 2;

    /// Reads the economy from a game data file; throws a DataError naming the file and the field.
    explicit LevelCurve(const std::filesystem::path& gameDataFile);
    ~LevelCurve();
    LevelCurve(const LevelCurve&) = delete;
    LevelCurve& operator=(const LevelCurve&) = delete;

    /// The shop level expected at the next level.
    int strengthLevel() const;
    /// The crowd's strength at that level.
    int strength() const;
    int coins() const;
    /// The crowd's strength at a shop level of this economy.
    int StrengthAt(int strengthLevel) const;

    /// The next level was completed with `collectedCoins`: they are paid and spent in the shop.
    void Complete(int collectedCoins);

private:
    std::filesystem::path _gameDataFile;
    std::unique_ptr<GameData> _data;
};

} // namespace game
