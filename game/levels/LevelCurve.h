#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace game {

class GameData;

/// The strength a player is expected to play each level of the list at: from a first install, every
/// completed level pays its collected coins and no more (the least a claim pays), and the shop's
/// strength is bought whenever the coins reach its price, as the autoplay player buys it.
class LevelCurve {
public:
    /// The least a completed level pays: its collected coins, when the claim comes before the multiplier
    /// bar's needle has settled on a segment.
    static constexpr int LeastMultiplier = 1;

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
