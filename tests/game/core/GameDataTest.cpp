/*
 * Checks how the game data asset is loaded, restored from the save record, changed by play and
 * written back. Asset() loads the JSON asset and binds it to its own store and log; Init then
 * reads the record and derives strength and price from the saved strength level, so a record must
 * be written before Init. Tests on the fixture's world follow the same path through the game
 * manager and the pre-build event. Expected numbers rest on strength 5 plus 10 per purchase, a
 * default price of 100 and a multiplier of 2.
 */
#include "game/core/GameData.h"
#include "engine/platform/SaveStore.h"
#include "game/core/GameManager.h"
#include "tests/game/GameFixture.h"

#include <iterator>

namespace {

namespace fs = std::filesystem;
using gametest::GameFixture;

class GameDataTest : public GameFixture {
protected:
    // Leaves Init to the caller, so that a test can write its record or clear the log first. If
    // loading fails, the expectation prints the loader's message and null is returned.
    std::unique_ptr<game::GameData> Asset() {
        std::string error;
        auto asset = game::GameData::LoadAsset(root / "data" / "game_data.json", error);
        EXPECT_TRUE(asset) << error;
        // The store from an earlier call is destroyed here, so an asset bound to it must not save
        // any more.
        store = std::make_unique<engine::SaveStore>(root / "save", memoryLog);
        if (asset) asset->Bind(*store, memoryLog);
        return asset;
    }

    // Declared before the store that is given a reference to it, so the log is destroyed after the
    // store. Both are members and therefore outlive the assets, which tests hold as locals.
    engine::Log memoryLog;
    std::unique_ptr<engine::SaveStore> store;
};

// Level 1 costs the default price alone. From level 2 on, the price is default price times
// multiplier times level, for example 100 * 2 * 3 = 600. A saved level 0 is raised to 1 and so
// costs 100.
TEST_F(GameDataTest, PriceFormulaStepsFromTheDefaultPrice) {
    auto asset = Asset();
    const struct {
        int level;
        int price;
    } cases[] = {{1, 100}, {2, 400}, {3, 600}, {4, 800}, {0, 100}};
    for (const auto& c : cases) {
        Write("save/SaveData", "{\"currentStrengthLevel\":" + std::to_string(c.level) + "}");
        // One asset is initialised again for each record, so Init has to replace the values left
        // by the round before.
        asset->Init();
        EXPECT_EQ(asset->currentStrengthPrice, c.price) << "level " << c.level;
    }
}

TEST_F(GameDataTest, PurchasesRaiseStrengthLevelAndPriceAndAreSaved) {
    auto asset = Asset();
    asset->Init();
    EXPECT_EQ(asset->currentStrengthPrice, 100);
    // Two purchases take strength from 5 to 5 + 10 + 10 = 25 and the level from 1 to 3, which
    // prices the next one at 100 * 2 * 3.
    asset->AddStrength();
    asset->AddStrength();
    EXPECT_EQ(asset->currentStrength, 25);
    EXPECT_EQ(asset->currentStrengthLevel, 3);
    EXPECT_EQ(asset->currentStrengthPrice, 600);
    // The file starts with a UTF-8 byte order mark and holds three members. Strength and price
    // aren't stored, because Init derives them from the strength level.
    EXPECT_EQ(ReadSave(),
              "\xEF\xBB\xBF{\"currentLevelIndex\":0,\"coinAmount\":0,\"currentStrengthLevel\":3}");

    // 95 + 10 would give 105, so strength stops at 100, yet the purchase still raises level and
    // price.
    asset->currentStrength = 95;
    asset->AddStrength();
    EXPECT_EQ(asset->currentStrength, 100);
    EXPECT_EQ(asset->currentStrengthLevel, 4);
    EXPECT_EQ(asset->currentStrengthPrice, 800);

    // The level stops where the next price would overflow: 2147483647 / (100 * 2).
    Write("save/SaveData", "{\"currentStrengthLevel\":10737417}");
    asset->Init();
    // The first purchase reaches the last level whose price fits a 32-bit int, 10737418 * 200 =
    // 2147483600. The second leaves level and price unchanged.
    asset->AddStrength();
    asset->AddStrength();
    EXPECT_EQ(asset->currentStrengthLevel, 10737418);
    EXPECT_EQ(asset->currentStrengthPrice, 2147483600);
}

TEST_F(GameDataTest, CoinOperationsClampOnlyWhenReducingAndAlwaysSave) {
    auto asset = Asset();
    // Init isn't called here, so the asset works on its authored values; that is why the record
    // below shows strength level 1.
    asset->coinAmount = 30;
    asset->ReduceCoin(50);
    EXPECT_EQ(asset->coinAmount, 0);
    // Adding isn't held to the 99999 limit: 99990 + 20 stays at 100010. The limit takes effect at
    // the next reduction, where 100010 - 1 = 100009 is cut to 99999.
    asset->AddCoin(99990);
    asset->AddCoin(20);
    EXPECT_EQ(asset->coinAmount, 100010);
    EXPECT_EQ(ReadSave(),
              "\xEF\xBB\xBF{\"currentLevelIndex\":0,\"coinAmount\":100010,\"currentStrengthLevel\":1}");
    asset->ReduceCoin(1);
    EXPECT_EQ(asset->coinAmount, 99999);
    // The sum would pass the largest 32-bit int, so the balance stops there instead of wrapping to
    // a negative number.
    asset->AddCoin(2147483647);
    EXPECT_EQ(asset->coinAmount, 2147483647);
}

TEST_F(GameDataTest, SavedRecordsReadBackInAnyFormAndBrokenOnesYieldFirstInstallValues) {
    // A missing member, or one of the wrong type, falls back to its own first-install value
    // without an error, and the members beside it still count. Text that isn't a JSON object, or
    // that holds a number too large for a double, discards the whole record and logs an error:
    // with 1e400 coins, even the valid level index 1 reads as 0.
    const struct {
        const char* file;
        int levelIndex, coins, strengthLevel;
        bool error;
    } cases[] = {
        {"\xEF\xBB\xBF{\"currentLevelIndex\":1,\"coinAmount\":350,\"currentStrengthLevel\":3}", 1, 350, 3,
         false},
        {"{ \"currentStrengthLevel\": 3, \"extra\": true, \"coinAmount\": 350, \"currentLevelIndex\": 1 }", 1,
         350, 3, false},
        {"{\"coinAmount\":350}", 0, 350, 1, false},
        {"{\"coinAmount\":\"350\",\"currentStrengthLevel\":2.5}", 0, 0, 1, false},
        {"{\"coinAmount\":35", 0, 0, 1, true},
        {"[1,2,3]", 0, 0, 1, true},
        {"", 0, 0, 1, true},
        {"{\"currentLevelIndex\":1,\"coinAmount\":1e400,\"currentStrengthLevel\":3}", 0, 0, 1, true},
        {"{\"currentLevelIndex\":1,\"coinAmount\":-1e400,\"currentStrengthLevel\":3}", 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        auto asset = Asset();
        // Cleared after loading and binding, so that only messages from Init are judged.
        memoryLog.Clear();
        Write("save/SaveData", c.file);
        asset->Init();
        EXPECT_EQ(asset->currentLevelIndex, c.levelIndex) << c.file;
        EXPECT_EQ(asset->coinAmount, c.coins) << c.file;
        EXPECT_EQ(asset->currentStrengthLevel, c.strengthLevel) << c.file;
        bool errorLogged = false;
        for (const auto& entry : memoryLog.entries())
            errorLogged |= entry.level == engine::Log::Level::Error;
        EXPECT_EQ(errorLogged, c.error) << c.file;
    }
}

TEST_F(GameDataTest, OutOfRangeRecordsAreClampedWithAWarningAndKeptAside) {
    // A number outside its limits moves to the nearest one, such as 100000 coins to 99999. A
    // member that is missing or doesn't fit 32 bits takes its first-install value instead:
    // strength level 4294967296 reads as 1, not as the upper limit 10737418.
    const struct {
        const char* file;
        int coins, strengthLevel;
        const char* warning;
    } cases[] = {
        {R"({"currentLevelIndex":0,"coinAmount":-5,"currentStrengthLevel":2})", 0, 2,
         "Saved coin balance -5 lies outside 0..99999; it reads as 0"},
        {R"({"currentLevelIndex":0,"coinAmount":100000,"currentStrengthLevel":2})", 99999, 2,
         "Saved coin balance 100000 lies outside 0..99999; it reads as 99999"},
        {R"({"currentLevelIndex":0,"coinAmount":7,"currentStrengthLevel":0})", 7, 1,
         "Saved strength level 0 lies outside 1..10737418; it reads as 1"},
        {R"({"currentLevelIndex":0,"coinAmount":7,"currentStrengthLevel":-3})", 7, 1,
         "Saved strength level -3 lies outside 1..10737418; it reads as 1"},
        {R"({"currentLevelIndex":0,"coinAmount":7,"currentStrengthLevel":10737419})", 7, 10737418,
         "Saved strength level 10737419 lies outside 1..10737418; it reads as 10737418"},
        {R"({"currentLevelIndex":0,"coinAmount":7})", 7, 1,
         "Save record member 'currentStrengthLevel' is missing; it reads as 1"},
        {R"({"currentLevelIndex":0,"coinAmount":7,"currentStrengthLevel":4294967296})", 7, 1,
         "Save record member 'currentStrengthLevel' lies beyond the 32-bit range; it reads as 1"},
    };
    for (const auto& c : cases) {
        // Emptying the folder removes the copy kept aside in the previous round, which could
        // otherwise be mistaken for this round's.
        fs::remove_all(root / "save");
        fs::create_directories(root / "save");
        auto asset = Asset();
        memoryLog.Clear();
        Write("save/SaveData", c.file);
        asset->Init();
        EXPECT_EQ(asset->coinAmount, c.coins) << c.file;
        EXPECT_EQ(asset->currentStrengthLevel, c.strengthLevel) << c.file;
        // The price comes from the clamped level, so it stays positive; even at the highest level
        // it is 2147483600.
        EXPECT_GT(asset->currentStrengthPrice, 0) << c.file;
        EXPECT_TRUE(memoryLog.Contains(c.warning, engine::Log::Level::Warning)) << c.file;
        // The record as the player had it survives the first save.
        asset->AddCoin(1);
        // Opened as binary and compared whole, because the copy must match the original byte for
        // byte and not merely hold the same values.
        std::ifstream aside(root / "save" / "SaveData.unreadable", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.file);
    }
}

TEST_F(GameDataTest, AFailedSaveIsReportedAndTheNextOneWritesTheWholeRecord) {
    auto asset = Asset();
    asset->Init();
    // A directory in the record's place takes no rename, so the write fails.
    fs::create_directories(SavePath() / "blocked");
    EXPECT_FALSE(asset->Save());
    // AddCoin saves by itself, and the outcome of that save is read from saveFailed. The 40 coins
    // stay in memory although the write fails.
    asset->AddCoin(40);
    EXPECT_TRUE(asset->saveFailed);
    EXPECT_TRUE(memoryLog.Mentions("couldn't be written: cannot rename"));

    fs::remove_all(SavePath());
    // This purchase saves again. The write succeeds, clears the flag and includes the coins that
    // couldn't be stored before.
    asset->AddStrength();
    EXPECT_FALSE(asset->saveFailed);
    EXPECT_EQ(ReadSave(),
              "\xEF\xBB\xBF{\"currentLevelIndex\":0,\"coinAmount\":40,\"currentStrengthLevel\":2}");
}

TEST_F(GameDataTest, AnUnreadableRecordPlaysFromFirstInstallValuesThroughTheGameManager) {
    const std::string record = R"({"currentLevelIndex":1,"coinAmount":1e400,"currentStrengthLevel":3})";
    // Written before Start, because the record is read during start-up.
    Write("save/SaveData", record);
    Start();
    EXPECT_EQ(data->currentLevelIndex, 0);
    EXPECT_EQ(data->currentStrengthLevel, 1);
    EXPECT_EQ(data->currentStrengthPrice, 100);
    EXPECT_TRUE(log().Mentions("holds a number out of range"));
    // The first save writes a new record under the same name, so the unreadable one must have been
    // put aside by then or the player's data would be lost.
    game::GameManager::AddCoin(5);
    std::ifstream aside(root / "save" / "SaveData.unreadable", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), record);
    EXPECT_EQ(ReadSave(),
              "\xEF\xBB\xBF{\"currentLevelIndex\":0,\"coinAmount\":5,\"currentStrengthLevel\":1}");
}

TEST_F(GameDataTest, WithoutASaveTheAuthoredValuesStand) {
    auto asset = Asset();
    asset->Init();
    EXPECT_EQ(asset->currentLevelIndex, 0);
    EXPECT_EQ(asset->coinAmount, 0);
    EXPECT_EQ(asset->currentStrengthLevel, 1);
    EXPECT_EQ(asset->currentStrength, 5);
    EXPECT_EQ(asset->currentStrengthPrice, 100);
    // A missing record is the normal first start: Init reports nothing and creates no file.
    EXPECT_TRUE(memoryLog.entries().empty());
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(GameDataTest, PurchasedStrengthIsCountedBackFromTheStrengthLevel) {
    auto asset = Asset();
    // Level 3 stands for two purchases, 5 + 2 * 10 = 25. Level 50 would give 5 + 49 * 10 = 495,
    // which is held at 100.
    Write("save/SaveData", "{\"currentStrengthLevel\":3}");
    asset->Init();
    EXPECT_EQ(asset->currentStrength, 25);
    Write("save/SaveData", "{\"currentStrengthLevel\":50}");
    asset->Init();
    EXPECT_EQ(asset->currentStrength, 100);
    // The smallest 32-bit int reads as level 1 and leaves strength at 5. The level has to be
    // clamped before 1 is taken from it, since that subtraction would overflow here.
    Write("save/SaveData", "{\"currentStrengthLevel\":-2147483648}");
    asset->Init();
    EXPECT_EQ(asset->currentStrength, 5);
}

TEST_F(GameDataTest, AStoredLevelIndexOutsideTheListFallsBackToTheFirstLevel) {
    // With two levels the valid indices are 0 and 1, so 2 is the first one past the end. Unlike
    // coins and strength level, the index isn't moved to the nearest limit: 99 gives 0, not 1.
    for (const int stored : {2, -1, 99}) {
        auto asset = Asset();
        memoryLog.Clear();
        Write("save/SaveData", "{\"currentLevelIndex\":" + std::to_string(stored) + "}");
        asset->Init();
        EXPECT_EQ(asset->currentLevelIndex, 0);
        EXPECT_TRUE(memoryLog.Contains("Saved level index " + std::to_string(stored) +
                                           " lies outside the level list (2 levels); playing the first level",
                                       engine::Log::Level::Warning));
    }
}

TEST_F(GameDataTest, PreBuildResetRestoresFirstInstallValuesAndDeletesTheRecord) {
    Write("save/SaveData", "{\"currentLevelIndex\":1,\"coinAmount\":70,\"currentStrengthLevel\":4}");
    Start();
    // The level names are taken again from the build's scene list.
    data->Levels[0].name = "Renamed";
    // The event is static and reaches the asset through its subscription. Both the values in
    // memory and the file must be reset, since a later save from the old values would bring the
    // record back.
    game::GameData::OnPreBuildEvent.Raise();
    EXPECT_EQ(data->currentLevelIndex, 0);
    EXPECT_EQ(data->coinAmount, 0);
    EXPECT_EQ(data->currentStrength, 5);
    EXPECT_EQ(data->currentStrengthLevel, 1);
    EXPECT_EQ(data->currentStrengthPrice, 100);
    EXPECT_EQ(data->Levels[0].name, "One");
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(log().Contains("Data Reset"));
}

TEST_F(GameDataTest, ThePreBuildEventAfterItsWorldIsGoneReachesNoAsset) {
    Write("save/SaveData", "{\"coinAmount\":70}");
    Start();
    world.reset(); // the game data and the save store go with it
    // The static event outlives the world, so the asset has to unsubscribe when it is destroyed; a
    // handler left behind would run on a dead object.
    EXPECT_FALSE(game::GameData::OnPreBuildEvent.hasSubscribers());
    // With no subscriber nothing is reset, which the record still being on disk confirms.
    game::GameData::OnPreBuildEvent.Raise();
    EXPECT_TRUE(fs::exists(SavePath()));
}

TEST_F(GameDataTest, MalformedAssetsNameTheFileAndTheField) {
    const std::string file = (root / "data" / "game_data.json").string();
    // These valid pieces are joined with one bad or missing part per case. Some cases leave out
    // further numbers as well, so the expected message also depends on the loader's checking
    // order: coinAddAmount is reported before the absent fields.
    const std::string levels = R"("Levels": [ { "name": "One", "levelIndex": 1 } ])";
    const std::string colour = R"("strengthColor": [ { "time": 0, "color": [0, 1, 0] } ])";
    const std::string numbers =
        R"("coinAddAmount": 5, "strengthAddAmount": 10, "strengthPriceMultiplier": 2, "defaultStrengthPrice": 100)";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{", file + ": not valid JSON"},
        {"[]", file + ": the file must hold one JSON object"},
        {"{" + levels + "," + colour + "," + numbers + "}", file + ": field 'currentStrength' is missing"},
        {"{" + levels + "," + colour + "," + numbers + R"(, "currentStrength": 101})",
         file + ": field 'currentStrength' must lie between 0 and 100, not 101"},
        {"{" + levels + "," + colour + R"(, "currentStrength": 5, "coinAddAmount": "5"})",
         file + ": field 'coinAddAmount' must be a whole number"},
        {"{" + levels + "," + colour + R"(, "currentStrength": 5, "coinAddAmount": -5})",
         file + ": field 'coinAddAmount' must lie between 0 and 1000, not -5"},
        {R"({"Levels": [ { "levelIndex": 1 } ], )" + colour + "," + numbers + R"(, "currentStrength": 5})",
         file + ": field 'Levels[0].name' is missing"},
        {R"({"Levels": [], )" + colour + "," + numbers + R"(, "currentStrength": 5})",
         file + ": field 'Levels' must list at least one level"},
        {R"({"Levels": [ { "name": "A", "levelIndex": 1 }, { "name": "B", "levelIndex": 3 } ], )" + colour +
             "," + numbers + R"(, "currentStrength": 5})",
         file + ": field 'Levels' must give its scenes the build positions 1, 2, 3, ... without gaps"},
        {"{" + levels + "," + colour + "," + numbers + R"(, "currentStrength": 1e400})",
         file + ": field 'currentStrength' is out of range: 1e400"},
        {R"({"Levels": [ { "name": "../game_data", "levelIndex": 1 } ], )" + colour + "," + numbers +
             R"(, "currentStrength": 5})",
         file + ": field 'Levels[0].name' must name a file inside 'levels/', not '../game_data'"},
        {"{" + levels + "," + colour +
             R"(, "coinAddAmount": 5, "strengthAddAmount": 10, "strengthPriceMultiplier": 2,
                "defaultStrengthPrice": 0, "currentStrength": 5})",
         file + ": field 'defaultStrengthPrice' must lie between 1 and 2147483647, not 0"},
        {"{" + levels + R"(, "strengthColor": [ { "time": 0, "color": [2, 0, 0] } ], )" + numbers +
             R"(, "currentStrength": 5})",
         file + ": field 'strengthColor[0].color' must be a colour [r, g, b] or [r, g, b, a] with components "
                "from 0 to 1"},
    };
    for (const auto& c : cases) {
        Write("data/game_data.json", c.text);
        std::string error;
        // On failure LoadAsset returns null and puts its message in the error string; it doesn't
        // throw.
        EXPECT_FALSE(game::GameData::LoadAsset(file, error));
        // Only the beginning is compared, so a message may carry further detail after the expected
        // text.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.text;
    }
    std::string error;
    EXPECT_FALSE(game::GameData::LoadAsset(root / "missing.json", error));
    // Here the full message must match, including the system's own wording for a missing file.
    EXPECT_EQ(error,
              (root / "missing.json").string() + ": the file cannot be read: No such file or directory");
}

} // namespace
