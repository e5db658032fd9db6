#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameInstances.h"

namespace game {

class GameFlowManager;
class InputManager;

/// The in-game display: the strength meter, shown from the main menu on and through play, and the
/// tutorial hand that sweeps from side to side at each game start until the first touch.
class UIGameplay : public engine::Component {
public:
    /// The live display; the first one stays.
    static inline GameInstance<UIGameplay> instance;

    /// The whole display.
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    /// The strength meter; its range comes from the scene.
    engine::Handle<engine::Slider> _strengthSlider;
    /// The meter's handle, hidden for good once the meter is full.
    engine::Handle<engine::GameObject> _handle;
    /// The tutorial overlay; its object is the overlay's root.
    engine::Handle<engine::CanvasGroup> _tutorialCanvasGroup;
    /// The hand; only its anchored x is animated.
    engine::Handle<engine::RectTransform> _tutoHand;
    engine::Handle<engine::TrailRenderer> _tutoTrail;
    /// The ring under the hand's fingertip: shown while the hand presses and sweeps, hidden while it
    /// goes back lifted, so the hand shows a sweep and a release rather than a wiggle. Optional.
    engine::Handle<engine::GameObject> _tutoTouch;
    /// The running hand sweep.
    engine::Sequence tutorialSeq;

    /// Fades the display in over 0.3 s and moves the meter to the current strength.
    void ShowUI();

    void Awake() override;
    void Start() override;

private:
    engine::Connections _hubEvents;
    engine::Connection _onPointerDown;
    void OnGameStart();
    void OnGameOver();
    void OnGameComplete();
    void OnPickupStrength(int add);
    void OnReduceStrength();
    void OnStrengthUpdate();
    void UpdateStrengthMeter();
    void ShowTutorial();
    void HideTutorial();
    void SetTrailEmitting(bool emitting);
    void SetHandPressed(bool pressed);

    engine::Handle<GameFlowManager> _hub;
    engine::Handle<InputManager> _input;
};

} // namespace game
