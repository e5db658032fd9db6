#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/GameInstances.h"

namespace game {

/// Turns the finger on the play area into pointer down, pointer up and a signed sideways drag amount.
/// Its input detector (a pointer surface) is shown only while a path may be drawn.
class InputManager : public engine::Component {
public:
    /// The live hub.
    static inline GameInstance<InputManager> instance;

    /// A press began on the detector (raised by the hub).
    engine::Event<> OnPointerDownEvent;
    /// The press ended (raised by the hub).
    engine::Event<> OnPointerUpEvent;
    /// The drag amount since the previous pointer notification (raised by the hub).
    engine::Event<float> OnPointerDragEvent;

    /// Drag amount of a movement across the full screen width.
    float sensitivity = 20;
    bool isPointerDown = false;
    /// A drag notification arrived during the current press.
    bool isDragging = false;
    /// The pointer surface that is shown and hidden; its notifications reach the three operations below.
    engine::Handle<engine::GameObject> _inputDetector;
    /// Pointer position of the previous notification, in the main camera's viewport units.
    engine::Vector2 previousPos{0};

    /// Bound to the detector's press.
    void OnPointerDown();
    /// Bound to the detector's drag.
    void OnPointerDrag();
    /// Bound to the detector's release.
    void OnPointerUp();
    void ToggleInputDetector(bool state);

    void Awake() override;
    void Start() override;

private:
    /// The pointer surface's, the hub's and the level reset's.
    engine::Connections _events;
    engine::Vector2 PointerViewportPosition();
    void OnReset();
    void OnGameStart();
    void OnGameComplete();
    void OnGameOver();
    void OnMoveStart();
    void OnMoveComplete();
    void OnReadyForNextMove();
};

} // namespace game
