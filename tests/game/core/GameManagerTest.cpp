/*
 * Plays the game in the fixture and compares what the manager reports with the bytes of its save
 * file. A starting record has to be written before Start, which reads it; Record spells out the
 * file expected afterwards. A restart is played by ending the world and calling Start again over
 * the same save.
 */
#include "game/core/GameManager.h"
#include "tests/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using game::GameManager;
using gametest::GameFixture;

class GameManagerTest : public GameFixture {
protected:
    // The match is byte for byte, so the byte order mark and the order of the members count too.
    std::string Record(int levelIndex, int coins, int strengthLevel) {
        return "\xEF\xBB\xBF{\"currentLevelIndex\":" + std::to_string(levelIndex) +
               ",\"coinAmount\":" + std::to_string(coins) +
               ",\"currentStrengthLevel\":" + std::to_string(strengthLevel) + "}";
    }
};

TEST_F(GameManagerTest, CoinsThroughTheManagerClampLikeTheDataAndAreSaved) {
    Write("save/SaveData", "{\"coinAmount\":30}");
    Start();
    EXPECT_EQ(GameManager::GetCoin(), 30);
    GameManager::ReduceCoin(50);
    EXPECT_EQ(GameManager::GetCoin(), 0);
    EXPECT_EQ(ReadSave(), Record(0, 0, 1));
    GameManager::AddCoin(100005);
    EXPECT_EQ(ReadSave(), Record(0, 100005, 1));
    // The upper limit acts here and not in AddCoin: 100005 - 1 = 100004 is cut to 99999.
    GameManager::ReduceCoin(1);
    EXPECT_EQ(GameManager::GetCoin(), 99999);
    EXPECT_EQ(ReadSave(), Record(0, 99999, 1));
}

TEST_F(GameManagerTest, ProgressAndThePriceDerivedFromItSurviveARestart) {
    Start();
    GameManager::AddCoin(350);
    data->AddStrength();
    data->AddStrength();
    hub().OnGameStartEvent.Raise();
    FinishRun();
    EXPECT_EQ(ReadSave(), Record(1, 350, 3));

    world.reset();
    data = nullptr;
    Start();
    EXPECT_EQ(data->currentLevelIndex, 1);
    EXPECT_EQ(GameManager::GetCoin(), 350);
    EXPECT_EQ(data->currentStrengthLevel, 3);
    // The price is no member of the record, so 600 has to be worked out from the saved level 3.
    EXPECT_EQ(data->currentStrengthPrice, 600);
    EXPECT_EQ(hub().currentStrength, 25);
    EXPECT_EQ(OpenLevel(), "Three");
}

TEST_F(GameManagerTest, AnUnreadableRecordIsKeptAsideWhenTheGameNextSaves) {
    // The first record lacks its closing brace; the second parses, but its coins are a string.
    const struct {
        const char* file;
        int coins;
    } cases[] = {{"{\"coinAmount\":35", 0}, {"{\"coinAmount\":\"350\",\"currentLevelIndex\":1}", 0}};
    for (const auto& c : cases) {
        // Otherwise the first case's SaveData.unreadable could pass for the second's.
        fs::remove_all(root / "save");
        fs::create_directories(root / "save");
        Write("save/SaveData", c.file);
        Start();
        EXPECT_EQ(GameManager::GetCoin(), c.coins) << c.file;
        GameManager::AddCoin(5);
        std::ifstream aside(root / "save" / "SaveData.unreadable", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.file);
        EXPECT_EQ(ReadSave(), Record(data->currentLevelIndex, c.coins + 5, data->currentStrengthLevel))
            << c.file;
        world.reset();
        data = nullptr;
    }
}

} // namespace
