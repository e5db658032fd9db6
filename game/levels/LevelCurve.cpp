/*
 * Plays the shop's economy forward on a GameData held in memory, so the strength at a later level
 * follows from the coins collected before it. Complete moves that state on and has to be called
 * once per level in list order, while the accessors read what the last call left.
 */
#include "game/levels/LevelCurve.h"

#include "game/core/DataError.h"
#include "game/core/GameData.h"

namespace game {

namespace {

std::unique_ptr<GameData> ReadEconomy(const std::filesystem::path& file) {
    std::string error;
    std::unique_ptr<GameData> data = GameData::LoadAsset(file, error);
    if (!data) throw DataError(error);
    // No save store is bound: the first-install values stand and nothing is written.
    data->Init();
    return data;
}

} // namespace

LevelCurve::LevelCurve(const std::filesystem::path& gameDataFile)
    : _gameDataFile(gameDataFile), _data(ReadEconomy(gameDataFile)) {}

LevelCurve::~LevelCurve() = default;

int LevelCurve::strengthLevel() const {
    return _data->currentStrengthLevel;
}

int LevelCurve::strength() const {
    return _data->currentStrength;
}

int LevelCurve::coins() const {
    return _data->coinAmount;
}

int LevelCurve::StrengthAt(int strengthLevel) const {
    // Buying on a freshly read copy leaves the curve where it stands. A level at or below the
    // starting one gives the starting strength, and one past the maximum stops there.
    const std::unique_ptr<GameData> data = ReadEconomy(_gameDataFile);
    while (data->currentStrengthLevel < strengthLevel &&
           data->currentStrengthLevel < data->MaxStrengthLevel())
        data->AddStrength();
    return data->currentStrength;
}

void LevelCurve::Complete(int collectedCoins) {
    _data->AddCoin(collectedCoins * LeastMultiplier);
    // The shop's own purchase: the price is taken, then the strength added.
    while (_data->coinAmount >= _data->currentStrengthPrice &&
           _data->currentStrengthLevel < _data->MaxStrengthLevel()) {
        _data->ReduceCoin(_data->currentStrengthPrice);
        _data->AddStrength();
    }
}

} // namespace game
