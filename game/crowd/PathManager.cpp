/*
 * Lets the player bend a stage's path by dragging and hands the sampled points to the crowd on
 * release. Init hooks up the pointer events and borrows the level's line; a drag then moves the
 * middle and end points in local space, and DrawPath resamples the curve in world space.
 * isOvershot, totalDelta and overshootDelta carry the state of one drag, and ResetCurve clears
 * them on release.
 */
#include "game/crowd/PathManager.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Utility.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

void SetLocalX(engine::GameObject& object, float x) {
    engine::Vector3 local = object.transform().localPosition();
    local.x = x;
    object.transform().SetLocalPosition(local);
}

} // namespace

void PathManager::Start() {
    if (_finishLine && endPoint) _finishLine->transform().SetPosition(endPoint->transform().position());
}

void PathManager::Init() {
    if (InputManager* input = InputManager::instance.Get()) {
        input->OnPointerUpEvent.Add(this, &PathManager::OnPointerUp);
        input->OnPointerDownEvent.Add(this, &PathManager::OnPointerDown);
        input->OnPointerDragEvent.Add(this, &PathManager::OnDrag);
    }
    const float centreX = transform().position().x;
    // Only x is changed, so the height and depth at which the two points were placed are kept.
    for (engine::GameObject* point : {midPoint.Get(), endPoint.Get()}) {
        if (!point) continue;
        engine::Vector3 position = point->transform().position();
        position.x = centreX;
        point->transform().SetPosition(position);
    }
    if (LevelManager::instance) _lineRenderer = LevelManager::instance->_lineRenderer;
    if (_lineRenderer) _lineRenderer->SetEnabled(false);
    DrawPath();
}

void PathManager::Deactivate() {
    if (InputManager* input = InputManager::instance.Get()) {
        input->OnPointerUpEvent.Remove(this, &PathManager::OnPointerUp);
        input->OnPointerDownEvent.Remove(this, &PathManager::OnPointerDown);
        input->OnPointerDragEvent.Remove(this, &PathManager::OnDrag);
    }
}

// Covers a path that is destroyed without having been deactivated first.
void PathManager::OnDestroy() {
    Deactivate();
}

void PathManager::OnStageIndexed() {
    ToggleFinshLine(false);
}

void PathManager::ToggleFinshLine(bool state) {
    if (_finishLine) _finishLine->SetActive(state);
}

void PathManager::OnPointerDown() {
    if (_lineRenderer) _lineRenderer->SetEnabled(true);
}

void PathManager::OnDrag(float delta) {
    if (!midPoint || !endPoint) return;
    // The amounts are weighed by the target frame time, not the measured one: a drag amount is already
    // the distance the finger moved since the last notification, so the same gesture bends the same at
    // any frame rate (the bend at the target rate is the one levels were made for).
    constexpr float dt = 1.0f / GameManager::TargetFrameRate;
    totalDelta += delta;
    engine::Transform& mid = midPoint->transform();
    if (!isOvershot) {
        // A positive drag amount moves the point towards negative x. For example, with _midSpeed
        // 30 and a target rate of 60, an amount of 1 moves it by 0.5, and the clamp stops it at
        // _midRangeX on either side.
        const float x = std::clamp(mid.localPosition().x - _midSpeed * delta * dt, -_midRangeX, _midRangeX);
        targetMidPoint = {x, mid.localPosition().y, mid.localPosition().z};
        mid.SetLocalPosition(targetMidPoint);
    }
    const float midX = mid.localPosition().x;
    float e;
    // At the limit the end point's sign flips, which makes the hook. Say the limit is reached at
    // totalDelta -10: dragging on to -12 keeps the middle point held, and coming back to -9 clears
    // isOvershot. That notification still moves the end point in reverse, because the middle point
    // leaves its limit at the next one at the earliest.
    if (midX <= -_midRangeX || midX >= _midRangeX) {
        if (!isOvershot) {
            isOvershot = true;
            overshootDelta = totalDelta;
        } else if (std::abs(overshootDelta) >= std::abs(totalDelta)) {
            isOvershot = false;
        }
        e = targetEndPoint.x + _endSpeed * delta * dt;
    } else {
        e = targetEndPoint.x - _endSpeed * delta * dt;
    }
    engine::Transform& end = endPoint->transform();
    targetEndPoint = {std::clamp(e, -_endRangeX, _endRangeX), end.localPosition().y, end.localPosition().z};
    end.SetLocalPosition(targetEndPoint);
    DrawPath();
}

void PathManager::OnPointerUp() {
    const InputManager* input = InputManager::instance.Get();
    // A press without a drag moves nobody. The crowd must get the points before ResetCurve below,
    // which straightens the curve and replaces them.
    if (input && input->isDragging)
        if (PlayerManager* crowd = PlayerManager::instance.Get()) crowd->MoveStart(points);
    if (_lineRenderer) _lineRenderer->SetEnabled(false);
    ResetCurve();
}

void PathManager::ResetCurve() {
    if (midPoint) {
        SetLocalX(*midPoint, 0);
        targetMidPoint = midPoint->transform().localPosition();
    }
    if (endPoint) {
        // The target is reset along with the object, because OnDrag continues from
        // targetEndPoint.x; an old value would make the next drag start from the last bend.
        SetLocalX(*endPoint, 0);
        targetEndPoint = endPoint->transform().localPosition();
    }
    isOvershot = false;
    totalDelta = 0;
    overshootDelta = 0;
    DrawPath();
}

void PathManager::DrawPath() {
    if (!startPoint || !midPoint || !endPoint) return;
    // A resolution below 1 counts as 1, so there are at least two points and the sampling never
    // divides by zero.
    std::vector<engine::Vector3> fresh(static_cast<std::size_t>(std::max(resolution, 1)) + 1);
    if (_lineRenderer) _lineRenderer->SetPositionCount(fresh.size());
    Utility::CreatePathBetweenPoints(static_cast<int>(fresh.size()) - 1, fresh,
                                     startPoint->transform().position(), midPoint->transform().position(),
                                     endPoint->transform().position());
    points = std::move(fresh);
    if (_lineRenderer) _lineRenderer->SetPositions(points);
}

} // namespace game
