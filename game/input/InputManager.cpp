/*
 * Turns notifications of a pointer surface into game events, and shows or hides that surface as
 * the game moves on. Positions are compared in viewport units, with previousPos carrying the last
 * one from notification to notification. The surface is hidden at Start, on a reset, while a move
 * runs and when the game ends; a completed move or readiness for the next one shows it.
 */
#include "game/input/InputManager.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PointerSurface.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelManager.h"

namespace game {

void InputManager::Awake() {
    // The first manager to wake stays the shared instance; a later one does not replace it.
    if (!instance) instance = this;
    LevelManager::OnResetEvent.Add(this, &InputManager::OnReset);
    if (_inputDetector)
        if (auto* surface = _inputDetector->GetComponent<engine::PointerSurface>()) {
            surface->onPointerDown.Add(this, &InputManager::OnPointerDown);
            surface->onDrag.Add(this, &InputManager::OnPointerDrag);
            surface->onPointerUp.Add(this, &InputManager::OnPointerUp);
        }
}

void InputManager::Start() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnGameStartEvent.Add(this, &InputManager::OnGameStart);
        hub->OnGameCompleteEvent.Add(this, &InputManager::OnGameComplete);
        hub->OnGameOverEvent.Add(this, &InputManager::OnGameOver);
        hub->OnMoveStartEvent.Add(this, &InputManager::OnMoveStart);
        hub->OnMoveCompleteEvent.Add(this, &InputManager::OnMoveComplete);
        hub->OnReadyForNextMoveEvent.Add(this, &InputManager::OnReadyForNextMove);
    }
    ToggleInputDetector(false);
}

// Mirrors Awake and Start: a handler that is added there needs its removal here.
void InputManager::OnDestroy() {
    LevelManager::OnResetEvent.Remove(this, &InputManager::OnReset);
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnGameStartEvent.Remove(this, &InputManager::OnGameStart);
        hub->OnGameCompleteEvent.Remove(this, &InputManager::OnGameComplete);
        hub->OnGameOverEvent.Remove(this, &InputManager::OnGameOver);
        hub->OnMoveStartEvent.Remove(this, &InputManager::OnMoveStart);
        hub->OnMoveCompleteEvent.Remove(this, &InputManager::OnMoveComplete);
        hub->OnReadyForNextMoveEvent.Remove(this, &InputManager::OnReadyForNextMove);
    }
    if (_inputDetector)
        if (auto* surface = _inputDetector->GetComponent<engine::PointerSurface>()) {
            surface->onPointerDown.Remove(this, &InputManager::OnPointerDown);
            surface->onDrag.Remove(this, &InputManager::OnPointerDrag);
            surface->onPointerUp.Remove(this, &InputManager::OnPointerUp);
        }
}

engine::Vector2 InputManager::PointerViewportPosition() {
    const engine::Vector2 screen = engine::PointerInput::Of(world()).position();
    // CameraController::MainCamera, read from the registry that holds it: the camera rig builds on the
    // pointer input, so the input does not include the rig.
    engine::Camera* camera = GameInstances::Current().CameraController_MainCamera.Get();
    if (!camera) camera = engine::Camera::main(world());
    // Without a camera the pointer counts as not having moved, so a drag gives an amount of 0.
    if (!camera) return previousPos;
    const engine::Vector3 viewport = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
    return {viewport.x, viewport.y};
}

void InputManager::OnPointerDown() {
    // Listeners run before the fields change, so during this event isPointerDown and previousPos
    // still hold their former values.
    OnPointerDownEvent.Raise();
    isPointerDown = true;
    isDragging = false;
    // The first drag of a press is measured from here, not from where the last press ended.
    previousPos = PointerViewportPosition();
}

void InputManager::OnPointerDrag() {
    isDragging = true;
    const engine::Vector2 position = PointerViewportPosition();
    // With a sensitivity of 20, a move from x = 0.40 to 0.45 gives 1, and the same way back gives
    // -1. Vertical movement is ignored.
    const float amount = (position.x - previousPos.x) * sensitivity;
    // Moved on with each drag, so an event carries only the newest change and listeners can add
    // the amounts up.
    previousPos = position;
    OnPointerDragEvent.Raise(amount);
}

void InputManager::OnPointerUp() {
    // Raised before the flags are cleared, so a listener can still tell from isDragging whether
    // the press was a drag.
    OnPointerUpEvent.Raise();
    isPointerDown = false;
    isDragging = false;
}

void InputManager::ToggleInputDetector(bool state) {
    if (_inputDetector) _inputDetector->SetActive(state);
}

void InputManager::OnReset() {
    ToggleInputDetector(false);
}

// Starting the game does not show the detector; that waits for OnReadyForNextMove or
// OnMoveComplete.
void InputManager::OnGameStart() {}

void InputManager::OnGameComplete() {
    ToggleInputDetector(false);
}

void InputManager::OnGameOver() {
    ToggleInputDetector(false);
}

void InputManager::OnMoveStart() {
    ToggleInputDetector(false);
}

void InputManager::OnMoveComplete() {
    ToggleInputDetector(true);
}

void InputManager::OnReadyForNextMove() {
    ToggleInputDetector(true);
}

} // namespace game
