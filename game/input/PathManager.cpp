/*
 * Puts the finish line on the end point at start, and in Init borrows the level manager's line
 * renderer and switches it off until something enables it.
 */
#include "game/input/PathManager.h"

#include "game/core/LevelManager.h"

namespace game {

void PathManager::Start() {
    if (_finishLine && endPoint) _finishLine->transform().SetPosition(endPoint->transform().position());
}

void PathManager::Init() {
    if (LevelManager::instance) _lineRenderer = LevelManager::instance->_lineRenderer;
    if (_lineRenderer) _lineRenderer->SetEnabled(false);
}

void PathManager::Deactivate() {}

void PathManager::OnDestroy() {
    Deactivate();
}

void PathManager::ToggleFinshLine(bool state) {
    if (_finishLine) _finishLine->SetActive(state);
}

} // namespace game
