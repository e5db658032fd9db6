#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// A ribbon through a list of world points; hidden by disabling it.
class LineRenderer : public Renderer {
public:
    /// Ribbon width in world units.
    float width = 1;

    std::size_t positionCount() const { return _positions.size(); }
    void SetPositionCount(std::size_t count) { _positions.resize(count, Vector3(0)); }
    void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
    void SetPosition(std::size_t index, const Vector3& position) { _positions.at(index) = position; }
    const std::vector<Vector3>& positions() const { return _positions; }

private:
    std::vector<Vector3> _positions;
};

} // namespace engine
