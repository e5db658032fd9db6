/*
 * Holds three on/off settings, passes them to the mixer and the haptics, and stores them as one
 * JSON record. Load fills the fields from the record and then applies them; each setter changes
 * one field and goes through Changed, which applies and saves all three. The mixer and the haptics
 * may be null: their part is then skipped, while the values are still kept and saved.
 */
#include "game/core/GameSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SaveStore.h"

#include <nlohmann/json.hpp>

namespace game {

GameSettings::GameSettings(engine::SaveStore& store, engine::Log& log, engine::AudioMixer* mixer,
                           engine::Haptics* haptics)
    : _store(store), _log(log), _mixer(mixer), _hapticsFront(haptics) {}

void GameSettings::Load() {
    if (_store.HasKey(SaveKey)) {
        // An unreadable record has been logged by the store, which keeps it aside at the next write.
        if (const auto text = _store.LoadRecord(SaveKey)) {
            const nlohmann::json record = nlohmann::json::parse(*text);
            bool problems = false;
            // A member that is absent or not a boolean leaves its field as it was. With {"music":
            // false} as the record, music goes off, the other two log a warning each, and the
            // record is marked to be kept aside.
            const auto read = [&](const char* name, bool& value) {
                const auto member = record.find(name);
                if (member != record.end() && member->is_boolean()) {
                    value = member->get<bool>();
                    return;
                }
                _log.Warning(std::string("Settings record member '") + name +
                             (member == record.end() ? "' is missing" : "' is not true or false") +
                             "; it reads as on");
                problems = true;
            };
            read("soundEffects", _soundEffects);
            read("music", _music);
            read("haptics", _haptics);
            if (problems) _store.KeepAsideBeforeNextSave(SaveKey);
        }
    }
    // Runs even when there is no record, so the outputs match the fields from the start.
    Apply();
}

void GameSettings::SetSoundEffects(bool on) {
    _soundEffects = on;
    Changed();
}

void GameSettings::SetMusic(bool on) {
    _music = on;
    Changed();
}

void GameSettings::SetHaptics(bool on) {
    _haptics = on;
    Changed();
}

std::string GameSettings::ToJson() const {
    nlohmann::ordered_json record;
    record["soundEffects"] = _soundEffects;
    record["music"] = _music;
    record["haptics"] = _haptics;
    return record.dump();
}

void GameSettings::Apply() {
    if (_mixer) {
        _mixer->SetBusEnabled(engine::AudioBus::Effects, _soundEffects);
        _mixer->SetBusEnabled(engine::AudioBus::Music, _music);
    }
    if (_hapticsFront) _hapticsFront->SetEnabled(_haptics);
}

void GameSettings::Changed() {
    // Applied before writing, so a change takes effect even when the save fails.
    Apply();
    // A failed write is logged by the store; the next change writes the whole record again.
    _store.SaveText(SaveKey, ToJson());
}

} // namespace game
