/*
 * Checks how three on/off switches travel between a record on disk, the settings object, and the
 * mixer and haptics they control. No game world is needed: each test puts a SaveStore on a
 * temporary directory, builds GameSettings over it and calls Load before looking at anything. A
 * setter then applies its switch and writes the record in one go, which the tests confirm by
 * reading the file back.
 */
#include "game/core/GameSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SaveStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files;
        // tests within one process share the path, so it is emptied first.
        directory = fs::temp_directory_path() / ("bendrun-settings-" + std::to_string(::getpid()));
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string Read(const std::string& name) const {
        // Binary mode keeps the bytes as they are for exact comparison. A file that is missing
        // reads as an empty string.
        std::ifstream file(directory / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Write(const std::string& text) const {
        std::ofstream(directory / "Settings", std::ios::binary) << text;
    }

    fs::path directory;
    engine::Log log;
    engine::Time time;
    engine::AudioMixer mixer;
    // Must stay below time, which its initialiser uses: members are initialised in the order of
    // declaration.
    engine::Haptics haptics{time};
};

TEST_F(GameSettingsTest, ARecordIsReadWithEachBrokenMemberAtItsDefaultAndABrokenRecordKeptAside) {
    // A null record means no file at all. Each string in named must turn up in the log, and the
    // log must hold exactly that many entries.
    struct Case {
        const char* record;
        bool effects, music, haptics;
        std::vector<std::string> named;
        bool keptAside;
    };
    // In the third record music is read as false, while the string and the missing haptics fall
    // back to true and are both named; the unknown member adds no entry. In the fourth, the number
    // 0 is not taken for false. The last two hold no object, so the record is named as a whole.
    const Case cases[] = {
        {nullptr, true, true, true, {}, false},
        {"\xEF\xBB\xBF{\"soundEffects\":false,\"music\":true,\"haptics\":false}",
         false,
         true,
         false,
         {},
         false},
        {"{\"music\":false,\"soundEffects\":\"no\",\"other\":1}",
         true,
         false,
         true,
         {"soundEffects", "haptics"},
         true},
        {"{\"soundEffects\":0,\"music\":false,\"haptics\":false}",
         true,
         false,
         false,
         {"soundEffects"},
         true},
        {"not json", true, true, true, {"Settings"}, true},
        {"[false]", true, true, true, {"Settings"}, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(directory);
        fs::create_directories(directory);
        if (c.record) Write(c.record);
        log.Clear();
        engine::SaveStore store(directory, log);
        game::GameSettings settings(store, log, &mixer, &haptics);
        settings.Load();
        const std::string label = c.record ? c.record : "(no record)";
        EXPECT_EQ(settings.soundEffects(), c.effects) << label;
        EXPECT_EQ(settings.music(), c.music) << label;
        EXPECT_EQ(settings.haptics(), c.haptics) << label;
        // The mixer and haptics outlive each case, so Load has to switch things on as well as off:
        // the second case leaves effects and haptics off, and the third expects them on.
        EXPECT_EQ(mixer.busEnabled(engine::AudioBus::Effects), c.effects) << label;
        EXPECT_EQ(mixer.busEnabled(engine::AudioBus::Music), c.music) << label;
        EXPECT_EQ(haptics.enabled(), c.haptics) << label;
        EXPECT_EQ(log.entries().size(), c.named.size()) << label;
        for (const std::string& name : c.named)
            EXPECT_TRUE(log.Mentions(name)) << label << " should name " << name;
        // The next change keeps a broken record aside, and only then.
        settings.SetHaptics(settings.haptics());
        // The call above passes the value the switch already has, so a setter saves even when
        // nothing differs.
        EXPECT_EQ(fs::exists(directory / "Settings.unreadable"), c.keptAside) << label;
        if (c.keptAside) {
            EXPECT_EQ(Read("Settings.unreadable"), c.record) << label;
        }
    }
}

TEST_F(GameSettingsTest, EachChangeIsAppliedAndSavedAtOnceAndReadBackByTheNextStart) {
    {
        engine::SaveStore store(directory, log);
        game::GameSettings settings(store, log, &mixer, &haptics);
        settings.Load();
        EXPECT_FALSE(fs::exists(directory / "Settings")) << "nothing is written before a change";
        settings.SetMusic(false);
        EXPECT_FALSE(mixer.busEnabled(engine::AudioBus::Music));
        // A single change writes all three switches, so the file is complete from the first save.
        EXPECT_EQ(Read("Settings"), "\xEF\xBB\xBF{\"soundEffects\":true,\"music\":false,\"haptics\":true}");
        settings.SetHaptics(false);
        haptics.Impact(engine::HapticKind::Medium);
        EXPECT_TRUE(haptics.pulses().empty()) << "a switched-off motor plays nothing";
        settings.SetSoundEffects(false);
        EXPECT_FALSE(mixer.busEnabled(engine::AudioBus::Effects));
    }
    // With a new mixer and new haptics, the state checked below can't be left over from the first
    // run.
    engine::AudioMixer nextMixer;
    engine::Haptics nextHaptics{time};
    engine::SaveStore store(directory, log);
    game::GameSettings settings(store, log, &nextMixer, &nextHaptics);
    settings.Load();
    EXPECT_FALSE(settings.soundEffects() || settings.music() || settings.haptics());
    EXPECT_FALSE(nextMixer.busEnabled(engine::AudioBus::Effects) ||
                 nextMixer.busEnabled(engine::AudioBus::Music) || nextHaptics.enabled());
    // The log is shared by both runs, so neither the missing record of the first nor the written
    // one of the second may cause an entry.
    EXPECT_TRUE(log.entries().empty());
}

} // namespace
