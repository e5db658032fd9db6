#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Canvas;
} // namespace engine

namespace game {

class GameFlowManager;
class InputManager;
class PlayerManager;

/// Plays the game's sounds at the game's events: the run, hits, deaths, pickups, big mode, the end screens'
/// jingles and the buttons; and keeps the music playing from its first frame. Moments that raise no event
/// (a coin landing, a ragdoll landing, a refused purchase) play their sounds where they happen.
class GameSoundCues : public engine::Component {
public:
    engine::Handle<GameFlowManager> hub;
    engine::Handle<InputManager> input;
    engine::Handle<PlayerManager> crowd;
    engine::Handle<engine::Canvas> canvas;

    /// Drag, in the input's units, between two ticks of the path as it bends: a sixteenth of the screen.
    float BendTickFraction = 1.0f / 16;

    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClick(engine::Button& button);
    void OnPointerDrag(float amount);

    float _dragSinceTick = 0;
};

} // namespace game
