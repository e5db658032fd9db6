#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box collider: `size` (full edge lengths, local units) around `center`.
class BoxCollider final : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& value);

private:
    ColliderShape Shape(const Vector3& scale) const override;

    Vector3 _size{1};
};

} // namespace engine
