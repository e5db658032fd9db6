#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Material;

/// A ribbon through a list of world points. Drawn while enabled and active.
class LineRenderer : public Component {
public:
    std::shared_ptr<Material> material;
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
