#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SynthPatch.h"
#include "game/audio/SoundCue.h"

#include <vector>

namespace game {

/// How one of the game's sounds is made and played.
struct SoundRecipe {
    std::vector<engine::SynthLayer> layers;
    engine::SoundSettings settings;
    /// Real seconds a cue waits before it sounds again; requests in between are dropped.
    float minInterval = 0;
    /// Length of a looping sound in seconds; 0 for a sound that plays once.
    double loopSeconds = 0;
};

/// The recipes of the game's sounds: every one synthesised, none read from a file.
class SoundBank {
public:
    static SoundRecipe Recipe(SoundCue cue);
};

} // namespace game
