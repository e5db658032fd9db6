/*
 * Describes the game's sounds as data: for a given cue, a list of synth layers with start times,
 * the mixer settings and, where needed, a shortest interval or a loop length. Nothing is rendered
 * here; GameSounds passes the layers to the synth and picks loop rendering when the loop length is
 * above zero, as MusicLoop sets it. Small builders fill in one patch or one group of settings, and
 * Recipe combines them. No state is kept, so a recipe can be asked for at any time and is built
 * anew.
 */
#include "game/audio/SoundBank.h"

#include "engine/audio/Synth.h"

#include <algorithm>

namespace game {

namespace {

using engine::SynthLayer;
using engine::SynthPatch;
using engine::Waveform;

/// A struck tone: quick attack, a decay to nothing, optionally sliding in pitch.
SynthPatch Blip(Waveform waveform, float from, float to, float length, float gain, float lowPass = 0) {
    // No hold is set: after the 3 ms attack, decay and release take 40% and 60% of the length, so
    // 0.1 gives 0.04 and 0.06 seconds.
    SynthPatch patch;
    patch.waveform = waveform;
    patch.frequency = from;
    patch.endFrequency = to;
    patch.attack = 0.003f;
    patch.decay = length * 0.4f;
    patch.sustain = 0.35f;
    patch.release = length * 0.6f;
    patch.gain = gain;
    patch.lowPass = lowPass;
    return patch;
}

/// A note held for `length` seconds with a soft start and end.
SynthPatch Note(Waveform waveform, int note, float length, float gain, float lowPass = 0) {
    SynthPatch patch;
    patch.waveform = waveform;
    patch.frequency = engine::Synth::NoteFrequency(note);
    patch.attack = 0.01f;
    patch.decay = 0.06f;
    patch.sustain = 0.55f;
    // Attack, decay and release add up to 0.15, so the whole note lasts its given length: 0.55
    // gives a hold of 0.4. Below 0.15 the hold is 0 and the note still takes 0.15 seconds.
    patch.hold = std::max(0.0f, length - 0.15f);
    patch.release = 0.08f;
    patch.gain = gain;
    patch.lowPass = lowPass;
    return patch;
}

SynthPatch Noise(float colour, float length, float gain, float lowPass, float highPass = 0,
                 uint32_t seed = 1) {
    SynthPatch patch = Blip(Waveform::Noise, colour, 0, length, gain, lowPass);
    patch.highPass = highPass;
    patch.seed = seed;
    return patch;
}

/// Notes one after another, `step` seconds apart.
std::vector<SynthLayer> Arpeggio(Waveform waveform, std::initializer_list<int> notes, float step,
                                 float gain) {
    std::vector<SynthLayer> layers;
    float at = 0;
    for (int note : notes) {
        // Each note is half a step longer than the gap to the next, so they overlap: at step 0.13
        // a note lasts 0.195. Steps under 0.1 get Note's shortest length, 0.15.
        layers.push_back({Note(waveform, note, step * 1.5f, gain, 5000), at});
        at += step;
    }
    return layers;
}

engine::SoundSettings Effect(float gain, int copies = 4, bool followsTimeScale = false) {
    engine::SoundSettings settings;
    settings.gain = gain;
    settings.maxCopies = copies;
    settings.followsTimeScale = followsTimeScale;
    return settings;
}

engine::SoundSettings Jingle() {
    engine::SoundSettings settings = Effect(0.8f, 1);
    settings.ducksMusic = true;
    return settings;
}

/// Eight seconds at 120 beats a minute: C, A minor, F and G, a bass on the beats, a soft lead in eighths and
/// a light hat on the off-beats.
SoundRecipe MusicLoop() {
    constexpr float Beat = 0.5f;
    constexpr int Rest = -1;
    // One entry per eighth, eight to a bar; the count must stay 32 to match the loop below.
    const int lead[32] = {76, Rest, 79, 76, 72, Rest, 74, 76, 72, Rest, 69, 72, 76, Rest, 74, 72,
                          77, Rest, 76, 74, 72, Rest, 74, 76, 79, Rest, 76, 74, 71, Rest, 74, Rest};
    const int roots[4] = {48, 45, 41, 43};
    SoundRecipe recipe;
    for (int step = 0; step < 32; ++step) {
        const float at = static_cast<float>(step) * Beat / 2;
        if (lead[step] != Rest) {
            SynthPatch patch = Note(Waveform::Square, lead[step], Beat / 2, 0.18f, 1800);
            patch.dutyCycle = 0.25f;
            recipe.layers.push_back({patch, at});
        }
        if (step % 2 == 0) {
            // Even steps fall on the beats. In the first bar they play 48, 55, 48, 55: the root,
            // then the fifth above it.
            const int root = roots[step / 8];
            // Legato: each bass note rings into the next, the last one over the loop's end.
            recipe.layers.push_back(
                {Note(Waveform::Triangle, step % 4 == 0 ? root : root + 7, Beat * 1.1f, 0.45f), at});
        } else {
            // The step as seed gives each hat its own noise.
            recipe.layers.push_back({Noise(20000, 0.05f, 0.06f, 0, 6000, static_cast<uint32_t>(step)), at});
        }
    }
    recipe.settings.bus = engine::AudioBus::Music;
    recipe.settings.gain = 0.6f;
    recipe.settings.maxCopies = 1;
    // 16 beats are 8 seconds, the same as 32 steps of 0.25. The last bass note starts at 7.5 and
    // lasts 0.55, so it passes the end by 0.05.
    recipe.loopSeconds = 16 * Beat;
    return recipe;
}

} // namespace

// Each result lists its layers, then its settings, then, if given, the shortest time between
// plays. In a layer, the number after the patch is its start in seconds. There is no default case:
// a value that names no cue reaches the empty recipe at the end.
SoundRecipe SoundBank::Recipe(SoundCue cue) {
    switch (cue) {
    case SoundCue::ButtonTap:
        return {{{Blip(Waveform::Triangle, 900, 700, 0.06f, 0.6f)},
                 {Blip(Waveform::Sine, 1800, 1400, 0.03f, 0.2f)}},
                Effect(0.7f, 2)};
    case SoundCue::PathBend:
        return {{{Blip(Waveform::Sine, 1500, 1300, 0.025f, 0.35f)}}, Effect(0.5f, 2), 0.05f};
    case SoundCue::RunStart:
        return {{{Noise(9000, 0.4f, 0.35f, 3000, 400)}, {Blip(Waveform::Square, 220, 440, 0.3f, 0.2f, 1500)}},
                Effect(0.8f, 1)};
    // This cue and the four after it set followsTimeScale, which Effect otherwise leaves off.
    case SoundCue::EnemyHit:
        return {
            {{Blip(Waveform::Square, 220, 140, 0.09f, 0.35f, 2200)}, {Noise(6000, 0.05f, 0.3f, 4000, 0, 7)}},
            Effect(0.8f, 4, true),
            0.03f};
    case SoundCue::EnemyBreak:
        return {{{Noise(12000, 0.3f, 0.5f, 3500, 0, 11)}, {Blip(Waveform::Saw, 320, 70, 0.3f, 0.3f, 1800)}},
                Effect(0.7f, 4, true),
                0.02f};
    case SoundCue::RagdollLand:
        return {{{Blip(Waveform::Sine, 110, 45, 0.16f, 0.7f)}, {Noise(3000, 0.08f, 0.3f, 700, 0, 13)}},
                Effect(0.7f, 4, true),
                0.03f};
    case SoundCue::UnitDeath:
        return {
            {{Blip(Waveform::Square, 520, 110, 0.35f, 0.3f, 2000)}, {Noise(5000, 0.1f, 0.2f, 2500, 0, 17)}},
            Effect(0.8f, 3, true)};
    case SoundCue::ObstacleHit:
        return {{{Blip(Waveform::Square, 1200, 1100, 0.25f, 0.2f, 5000)},
                 {Blip(Waveform::Square, 1630, 1500, 0.2f, 0.15f, 5000)},
                 {Noise(15000, 0.12f, 0.4f, 6000, 300, 19)},
                 {Blip(Waveform::Sine, 90, 40, 0.2f, 0.6f)}},
                Effect(0.8f, 2, true)};
    case SoundCue::PickupUnits:
        return {Arpeggio(Waveform::Triangle, {72, 76, 79}, 0.06f, 0.5f), Effect(0.7f, 2)};
    case SoundCue::PickupStrength:
        return {{{Blip(Waveform::Square, 440, 990, 0.22f, 0.25f, 3000)},
                 {Blip(Waveform::Sine, 880, 1760, 0.22f, 0.3f)}},
                Effect(0.7f, 2)};
    case SoundCue::BigModeStart:
        return {{{Blip(Waveform::Saw, 110, 440, 0.6f, 0.35f, 1600)},
                 {Note(Waveform::Square, 60, 0.5f, 0.12f, 2500), 0.1f},
                 {Note(Waveform::Square, 67, 0.4f, 0.12f, 2500), 0.2f}},
                Effect(0.8f, 1)};
    case SoundCue::BigModeEnd:
        return {{{Blip(Waveform::Saw, 440, 110, 0.5f, 0.35f, 1400)}}, Effect(0.7f, 1)};
    case SoundCue::Coin:
        return {{{Blip(Waveform::Square, 1318, 1318, 0.06f, 0.18f, 6000)},
                 {Blip(Waveform::Square, 1760, 1760, 0.12f, 0.18f, 6000), 0.05f}},
                Effect(0.6f, 6),
                0.025f};
    case SoundCue::CountUp:
        return {{{Blip(Waveform::Triangle, 2100, 2000, 0.03f, 0.35f)}}, Effect(0.5f, 2), 0.06f};
    case SoundCue::MultiplierNeedle:
        return {{{Blip(Waveform::Sine, 1000, 950, 0.035f, 0.5f)}}, Effect(0.5f, 2)};
    case SoundCue::Claim:
        return {Arpeggio(Waveform::Triangle, {79, 84, 88}, 0.07f, 0.5f), Effect(0.8f, 1)};
    case SoundCue::Purchase: {
        std::vector<SynthLayer> layers = Arpeggio(Waveform::Square, {72, 79, 84}, 0.05f, 0.2f);
        layers.push_back({Blip(Waveform::Sine, 1760, 1760, 0.2f, 0.25f), 0.1f});
        return {layers, Effect(0.7f, 2)};
    }
    // The second buzz starts at 0.13, after the first has died away at about 0.1, so two are
    // heard.
    case SoundCue::PurchaseRefused:
        return {{{Blip(Waveform::Square, 150, 140, 0.1f, 0.3f, 1200)},
                 {Blip(Waveform::Square, 150, 130, 0.12f, 0.3f, 1200), 0.13f}},
                Effect(0.7f, 1)};
    case SoundCue::LevelComplete: {
        // Notes start at 0, 0.13 and 0.26. The chord follows at 3 * 0.13 = 0.39, one octave
        // higher.
        std::vector<SynthLayer> layers = Arpeggio(Waveform::Square, {72, 76, 79}, 0.13f, 0.22f);
        for (int note : {84, 88, 91})
            layers.push_back({Note(Waveform::Triangle, note, 0.7f, 0.3f), 0.39f});
        return {layers, Jingle()};
    }
    case SoundCue::GameOver: {
        std::vector<SynthLayer> layers;
        float at = 0;
        for (int note : {67, 66, 65}) {
            layers.push_back({Note(Waveform::Saw, note, 0.3f, 0.3f, 1200), at});
            // A step of 0.32 after notes of 0.3 leaves a short gap; the loop ends with the time at
            // 0.96, where the last, longer note begins.
            at += 0.32f;
        }
        SynthPatch last = Note(Waveform::Saw, 64, 0.9f, 0.3f, 1000);
        last.vibratoDepth = 0.015f;
        layers.push_back({last, at});
        return {layers, Jingle()};
    }
    case SoundCue::Music:
        return MusicLoop();
    }
    return {};
}

} // namespace game
