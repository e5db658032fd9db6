#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider around `center`: `height` is the full length along `direction`, end caps included
/// (never less than twice the radius).
class CapsuleCollider final : public Collider {
public:
    enum class Direction { X, Y, Z };

    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    Direction direction() const { return _direction; }
    void SetDirection(Direction value);

private:
    ColliderShape Shape(const Vector3& scale) const override;

    float _radius = 0.5f;
    float _height = 2;
    Direction _direction = Direction::Y;
};

} // namespace engine
