// One second of the game's sound mixed in frame-sized blocks (60 a second): the music loop under a busy
// fight, a new effect started every frame so that about twenty voices sound at once. The counter
// core_percent is the share of one core that mixing in real time takes.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "game/audio/GameSounds.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void MixOneSecond(benchmark::State& state) {
    engine::AudioMixer mixer;
    engine::Time time;
    game::GameSounds sounds(mixer, time);
    sounds.StartMusic();
    const std::size_t block = static_cast<std::size_t>(mixer.sampleRate() / 60);
    std::vector<float> out(block);
    const game::SoundCue busy[] = {game::SoundCue::EnemyHit,    game::SoundCue::EnemyBreak,
                                   game::SoundCue::RagdollLand, game::SoundCue::Coin,
                                   game::SoundCue::PathBend,    game::SoundCue::UnitDeath};
    std::size_t next = 0;
    std::size_t voices = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            const game::SoundCue cue = busy[next % std::size(busy)];
            mixer.Play(sounds.SoundOf(cue), 1 + 0.1f * static_cast<float>(next % 5));
            ++next;
            mixer.Mix(out.data(), block);
            voices += mixer.voiceCount();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(voices) / (60.0 * static_cast<double>(state.iterations()));
    // Seconds of mixing per second of audio, as a share of one core.
    state.counters["core_percent"] =
        benchmark::Counter(0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixOneSecond)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
