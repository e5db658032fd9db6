#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameSettings.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"
#include "tests/game/ui/UiGameFixture.h"
#include "tests/support/WavFile.h"

#include <map>

namespace {

using testsupport::WavFile;

/// The real game heard through its mixer, written to a WAV file on the headless clock as --audio-out does.
class GameSoundCuesTest : public gametest::UiGameFixture {
protected:
    /// The shipped game data and levels, whose stages have real enemy lines.
    void SetUp() override {
        UiGameFixture::SetUp();
        std::filesystem::copy(BENDRUN_DATA_DIR, root / "data",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    void Listen(bool effects, bool music) {
        auto& settings = world->Service<game::GameSettings>();
        settings.SetSoundEffects(effects);
        settings.SetMusic(music);
        auto& mixer = world->Service<engine::AudioMixer>();
        wavPath = root / "run.wav";
        std::string error;
        auto wav = engine::WavWriter::Open(wavPath, mixer.sampleRate(), error);
        ASSERT_TRUE(wav) << error;
        world->AddSystem<engine::AudioSystem>(mixer, nullptr, std::move(wav));
    }
    WavFile Heard() {
        std::string error;
        EXPECT_TRUE(world->GetSystem<engine::AudioSystem>()->Finish(error)) << error;
        WavFile wav = WavFile::Read(wavPath);
        EXPECT_TRUE(wav.valid);
        return wav;
    }
    /// Notes the real time of the first raise of each event from now on.
    template <typename... Args> void Note(engine::Event<Args...>& event, const std::string& name) {
        event.Add(&moments, std::function<void(Args...)>([this, name](Args...) {
            moments.emplace(name, world->time.realtimeSinceStartup());
        }));
        removers.push_back([&event, this] { event.Remove(&moments); });
    }
    /// The menu's start tap, then for each of the first level's two stages a bent path and the run through
    /// its pickup and enemies, and the end screen.
    void PlayTheLevel() {
        Note(Get<engine::Canvas>("Canvas").OnButtonClickEvent, "tap");
        Note(input().OnPointerDragEvent, "path");
        Note(hub().OnMoveStartEvent, "run");
        Note(hub().OnPickupStrengthEvent, "pickup");
        Note(hub().OnEnemyDeathEvent, "enemy breaks");
        Note(hub().OnGameCompleteEvent, "level complete");
        Note(hub().OnGameOverEvent, "game over");
        Note(crowd().OnObstacleHitEvent, "obstacle");
        Note(crowd().OnUnitDeathEvent, "unit death");
        Note(hub().OnGetBigEvent, "big mode");
        Note(hub().OnGetNormalEvent, "big mode ends");
        RunUntil(1.2);
        Tap("StartButton");
        RunFor(0.6);
        for (int stage = 0; stage < 2 && moments.count("game over") == 0; ++stage) {
            DrawPath(300, 420);
            RunUntilStopped();
            RunFor(1);
        }
        RunFor(2);
    }

    std::filesystem::path wavPath;
    std::map<std::string, double> moments;
};

TEST_F(GameSoundCuesTest, EveryEventOfALevelIsHeardRightAfterItAndNothingBeforeTheFirst) {
    Start();
    Listen(true, false);
    PlayTheLevel();
    const WavFile wav = Heard();
    for (const char* expected :
         {"tap", "path", "run", "pickup", "enemy breaks", "unit death", "level complete"})
        EXPECT_EQ(moments.count(expected), 1u) << expected << " never happened";
    double first = 1e9;
    for (const auto& [name, time] : moments) {
        // A sound starts in the block mixed at the end of the frame that raised its event.
        const double from = time - 1.0 / 60;
        EXPECT_GT(wav.Rms(from, from + 0.1), 0.01) << name << " at " << time << " s is not heard";
        first = std::min(first, from);
    }
    EXPECT_EQ(wav.Rms(0, first), 0.0) << "sound before " << first << " s";
    EXPECT_LE(wav.Peak(), engine::AudioMixer::Ceiling + 1e-4f);
}

TEST_F(GameSoundCuesTest, WithEffectsAndMusicSwitchedOffALevelIsSilent) {
    Start();
    Listen(false, false);
    PlayTheLevel();
    const WavFile wav = Heard();
    EXPECT_GE(moments.size(), 5u);
    EXPECT_GT(wav.samples.size(), static_cast<std::size_t>(5 * wav.sampleRate));
    EXPECT_EQ(wav.Peak(), 0.0f);
}

TEST_F(GameSoundCuesTest, TheMusicLoopsWithoutAClickAtItsSeam) {
    Start();
    Listen(false, true);
    RunUntil(16.2);
    const WavFile wav = Heard();
    ASSERT_GT(wav.Rms(0, 16), 0.02);
    const auto step = [&](std::size_t i) { return std::abs(wav.samples[i] - wav.samples[i - 1]); };
    // The loop is eight seconds long and started with the first mixed sample.
    for (const std::size_t seam : {std::size_t(8 * wav.sampleRate), std::size_t(16 * wav.sampleRate)}) {
        float around = 0;
        for (std::size_t i = seam - wav.sampleRate / 20; i < seam + wav.sampleRate / 20; ++i)
            if (i != seam) around = std::max(around, step(i));
        EXPECT_LE(step(seam), around) << "a click at " << seam;
    }
}

} // namespace
