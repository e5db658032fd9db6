/*
 * Switches the settings through the GameSettings service and writes their state into the captions.
 * A toggle reads the current value, sets the opposite and calls Refresh, which reads the service
 * again, so the panel keeps no copy of its own.
 */
#include "game/ui/UISettings.h"

#include "engine/core/World.h"
#include "game/core/GameSettings.h"

namespace game {

namespace {

void Caption(engine::Text* label, const char* what, bool on) {
    if (label) label->text = std::string(what) + (on ? ": ON" : ": OFF");
}

} // namespace

void UISettings::Start() {
    Refresh();
}

void UISettings::Open() {
    // Captions are renewed before the panel shows, in case a setting changed while it was closed.
    Refresh();
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void UISettings::Close() {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void UISettings::OnToggleEffects() {
    // Without the service nothing is switched, and the captions are still written.
    if (GameSettings* settings = Settings()) settings->SetSoundEffects(!settings->soundEffects());
    Refresh();
}

void UISettings::OnToggleMusic() {
    if (GameSettings* settings = Settings()) settings->SetMusic(!settings->music());
    Refresh();
}

void UISettings::OnToggleHaptics() {
    if (GameSettings* settings = Settings()) settings->SetHaptics(!settings->haptics());
    Refresh();
}

GameSettings* UISettings::Settings() {
    return world().FindService<GameSettings>();
}

void UISettings::Refresh() {
    const GameSettings* settings = Settings();
    // A missing service reads as ON for all three captions.
    Caption(effectsLabel.Get(), "SOUND EFFECTS", !settings || settings->soundEffects());
    Caption(musicLabel.Get(), "MUSIC", !settings || settings->music());
    Caption(hapticsLabel.Get(), "VIBRATION", !settings || settings->haptics());
}

} // namespace game
