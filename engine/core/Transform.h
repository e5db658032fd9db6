#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class GameObject;

/// Placement of a GameObject in its parent's space, and the object tree's links. Every GameObject has
/// exactly one, owned by the object; the children themselves are owned by their parent GameObject.
///
/// The world pose (matrix, rotation and scale) is cached: a write or a reparent marks the transform and
/// everything below it stale, and the next read works out only the stale part of its chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    TokenRef lifeRef() const;

    Transform* parent() const { return _parent; }
    /// Moves this object under `parent` (nullptr: a root of its scene). With `worldPositionStays` the world
    /// position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    /// Position among the siblings (or among the scene's roots).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(const std::string& childName) const;
    Transform& root();

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // The world pose reads are inline: physics and drawing make several per object and frame.
    Vector3 position() const {
        Refresh();
        return Vector3(_localToWorld[3]);
    }
    Quaternion rotation() const {
        Refresh();
        return _worldRotation;
    }
    /// World scale, ignoring skew (the product of the local scales up the chain).
    Vector3 lossyScale() const {
        Refresh();
        return _worldScale;
    }
    /// True when the world matrix is exactly position, rotation and lossy scale composed: no non-uniform
    /// scale above a turned object. False can still mean a matrix without shear (a quarter turn, say).
    bool unskewed() const {
        Refresh();
        return _unskewed;
    }
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    /// Turns the object so that +z points at `target`, +y toward `worldUp`.
    void LookAt(const Vector3& target, const Vector3& worldUp = math::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = math::Up);
    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);

    const Matrix4& localToWorldMatrix() const {
        Refresh();
        return _localToWorld;
    }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    /// Grows (never falls) with every change of this transform or of one of its ancestors since it was
    /// last read; lets watchers (physics, rendering) tell whether a pose was written.
    uint64_t version() const {
        // A watcher that read this version must see the next change above: only a fresh transform is
        // sure to be marked (and its version bumped) by one.
        Refresh();
        return _version;
    }
    /// Grows whenever this transform or one of its ancestors is moved under another parent.
    uint64_t hierarchyVersion() const { return _hierarchyVersion; }

private:
    friend class GameObject;
    friend class World;

    Matrix4 LocalMatrix() const;
    /// A write of this transform's own values.
    void Changed();
    /// An ancestor changed: this transform and those below it are stale.
    void Invalidate();
    /// Brings the cached world pose of this transform and its stale ancestors up to date.
    void Refresh() const {
        if (_stale) RefreshStale();
    }
    void RefreshStale() const;
    void RefreshFromParent() const;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    uint64_t _version = 0;
    uint64_t _hierarchyVersion = 0;
    // The cache. Stale implies stale below: a fresh transform always has fresh ancestors.
    mutable Matrix4 _localToWorld{1};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    mutable Vector3 _worldScale{1};
    mutable bool _unskewed = true;
    mutable bool _stale = true;
};

} // namespace engine
