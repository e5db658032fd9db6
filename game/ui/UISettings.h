#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class GameSettings;

/// The settings panel opened by the gear on the main menu: sound effects, music and haptics, each a
/// button that switches it on or off and says which it is, and a close button. Each change is saved at
/// once. The panel is built hidden (and takes no taps) until opened; closing it leaves the menu as it was.
class UISettings : public engine::Component {
public:
    /// The panel with its backdrop, which takes the taps meant for the menu behind while it shows.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Text> effectsLabel;
    engine::Handle<engine::Text> musicLabel;
    engine::Handle<engine::Text> hapticsLabel;

    void Open();
    void Close();
    void OnToggleEffects();
    void OnToggleMusic();
    void OnToggleHaptics();

    void Start() override;

private:
    GameSettings* Settings();
    /// The captions as the settings stand.
    void Refresh();
};

} // namespace game
