/*
 * Taps through the settings panel in the real scene, then destroys the world and starts a new one
 * to see which choices come back. The first half checks captions, the mixer and the save record;
 * the second reads only what the new world has loaded. A counter on the start event shows whether
 * a tap reached the start button.
 */
#include "UiGameFixture.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "game/core/GameSettings.h"

namespace {

class UISettingsTest : public gametest::UiGameFixture {
protected:
    bool PanelShown() { return Object("SettingsPanel").activeInHierarchy(); }
    game::GameSettings& Settings() { return world->Service<game::GameSettings>(); }
    std::string Caption(const std::string& button) {
        return Object(button).GetComponentInChildren<engine::Text>()->text;
    }
};

TEST_F(UISettingsTest, TheGearOpensThePanelWhichHoldsTheMenuUntilClosedAndEachSwitchSticksAfterARestart) {
    StartLevel();
    RunUntil(1.2);
    EXPECT_FALSE(PanelShown());
    Tap("SettingsButton");
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Caption("MusicToggle"), "MUSIC: ON");
    // While the panel shows, the start button under it takes no tap.
    int starts = 0;
    listening += hub().OnGameStartEvent.Add(&starts, [&starts] { ++starts; });
    // Taken before any switch is tapped, so the comparison further down covers all four switch
    // taps.
    const std::string record = ReadSave();
    Tap("StartButton");
    EXPECT_EQ(starts, 0);

    Tap("MusicToggle");
    EXPECT_EQ(Caption("MusicToggle"), "MUSIC: OFF");
    EXPECT_FALSE(world->Service<engine::AudioMixer>().busEnabled(engine::AudioBus::Music));
    Tap("HapticsToggle");
    // Two taps bring sound effects back to on, so after the restart one switch must read on and
    // two off.
    Tap("EffectsToggle");
    Tap("EffectsToggle");
    EXPECT_EQ(ReadSave(), record) << "the settings leave the save record as it was";
    Tap("SettingsCloseButton");
    EXPECT_FALSE(PanelShown());
    Tap("StartButton");
    EXPECT_EQ(starts, 1) << "the menu takes the start tap again once the panel is closed";

    // A restart reads the settings back.
    world.reset();
    StartLevel();
    EXPECT_TRUE(Settings().soundEffects());
    EXPECT_FALSE(Settings().music());
    EXPECT_FALSE(Settings().haptics());
    RunUntil(1.2);
    Tap("SettingsButton");
    EXPECT_EQ(Caption("MusicToggle"), "MUSIC: OFF");
    EXPECT_EQ(Caption("HapticsToggle"), "VIBRATION: OFF");
    EXPECT_EQ(Caption("EffectsToggle"), "SOUND EFFECTS: ON");
}

} // namespace
