#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace game {

/// The path of one stage: a quadratic curve from a fixed start, over a middle control point, to an end
/// point, which the player bends while the stage is active.
class PathManager : public engine::Component {
public:
    /// Number of curve segments; the path has resolution + 1 points.
    int resolution = 1;
    float _midSpeed = 0;
    float _midRangeX = 0;
    float _midDistance = 0;
    float _endSpeed = 0;
    float _endRangeX = 0;
    float _endDistance = 0;
    engine::Handle<engine::GameObject> startPoint;
    engine::Handle<engine::GameObject> midPoint;
    engine::Handle<engine::GameObject> endPoint;
    engine::Handle<engine::GameObject> _finishLine;

    /// The latest sampled path, in world coordinates.
    std::vector<engine::Vector3> points;
    /// The level's shared path line, taken at Init.
    engine::Handle<engine::LineRenderer> _lineRenderer;

    /// The stage became active: takes the shared path line and hides it until the finger is down.
    void Init();
    /// The stage is left.
    void Deactivate();
    void ToggleFinshLine(bool state);

    void Start() override;
    void OnDestroy() override;
};

} // namespace game
