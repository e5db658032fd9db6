#pragma once

#include <string>

namespace engine {
class AudioMixer;
class Haptics;
class Log;
class SaveStore;
} // namespace engine

namespace game {

/// The player's choices on the settings panel: sound effects, music and haptics, each on or off. They
/// live in a record of their own beside the save record ("Settings" in the save store: a byte-order mark
/// and compact JSON with the members soundEffects, music and haptics), written at once on every change
/// with the store's atomic replace, and applied to the mixer and the haptics front as they change. A world
/// service.
class GameSettings {
public:
    static constexpr const char* SaveKey = "Settings";

    /// Any front may be missing (a test world without sound).
    GameSettings(engine::SaveStore& store, engine::Log& log, engine::AudioMixer* mixer,
                 engine::Haptics* haptics);

    /// Reads the record and applies it. A missing record gives every setting on; a record that cannot be
    /// read gives the same, logged as an error; a member that is missing or not true or false keeps its
    /// default, with a warning naming it. A broken record is kept aside before the next write.
    void Load();

    bool soundEffects() const { return _soundEffects; }
    bool music() const { return _music; }
    bool haptics() const { return _haptics; }
    void SetSoundEffects(bool on);
    void SetMusic(bool on);
    void SetHaptics(bool on);

    /// The record as written.
    std::string ToJson() const;

private:
    void Apply();
    void Changed();

    engine::SaveStore& _store;
    engine::Log& _log;
    engine::AudioMixer* _mixer;
    engine::Haptics* _hapticsFront;
    bool _soundEffects = true;
    bool _music = true;
    bool _haptics = true;
};

} // namespace game
