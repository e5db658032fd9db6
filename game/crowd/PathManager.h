#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "game/core/StagePart.h"

#include <vector>

namespace game {

/// The path of one stage: a quadratic curve from a fixed start, over a middle control point, to an end
/// point, which the player bends while the stage is active. Pushing the middle point to its limit bends
/// the end point back the other way (a hook). Release after a drag hands the path to the crowd.
class PathManager : public StagePart {
public:
    /// Number of curve segments; the path has resolution + 1 points.
    int resolution = 1;
    /// Sideways movement of the middle point per unit of drag amount per second of the target frame time.
    float _midSpeed = 0;
    float _midRangeX = 0;
    float _midDistance = 0;
    /// Sideways movement of the end point per unit of drag amount per second of the target frame time.
    float _endSpeed = 0;
    float _endRangeX = 0;
    float _endDistance = 0;
    engine::Handle<engine::GameObject> startPoint;
    /// Child of the path manager; the curve's control point.
    engine::Handle<engine::GameObject> midPoint;
    /// Child of the path manager.
    engine::Handle<engine::GameObject> endPoint;
    engine::Handle<engine::GameObject> _finishLine;

    /// The latest sampled path, in world coordinates; a new array at every redraw.
    std::vector<engine::Vector3> points;
    /// The level's shared path line, taken at Init.
    engine::Handle<engine::LineRenderer> _lineRenderer;
    float totalDelta = 0;
    /// The value of totalDelta when the middle point last reached its limit.
    float overshootDelta = 0;
    engine::Vector3 targetMidPoint{0};
    engine::Vector3 targetEndPoint{0};
    /// The middle point is held at its limit and drags work on the end point in reverse.
    bool isOvershot = false;

    /// The stage became active: listens to the pointer, centres the points, takes and hides the shared
    /// line and draws the straight path.
    void Init() override;
    /// Hides the finish line until the stage is reached.
    void OnStageIndexed() override;
    /// The stage is left: stops listening to the pointer.
    void Deactivate() override;
    void ToggleFinshLine(bool state);
    /// Straightens the curve.
    void ResetCurve();
    void DrawPath();

    void Start() override;
    void OnDestroy() override;

private:
    void OnPointerDown();
    void OnDrag(float delta);
    void OnPointerUp();
};

} // namespace game
