/*
 * Keeps the tree of transforms and their world poses. Local position, rotation and scale are the
 * source; the world matrix, rotation and scale are caches worked out on demand. A local setter
 * calls Changed, which marks the transform and its subtree stale, and a later read refreshes the
 * stale part of the chain from the top down. World-space setters convert into the parent's space
 * and end in the local ones. The rule behind it all is that everything below a stale transform is
 * stale too, which lets both walks stop early.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {

namespace {

/// A stack that lives in the caller's frame while it is small: walks of the usual shallow trees make no
/// allocation.
template <typename T> class SmallStack {
public:
    void Push(T value) {
        if (_size < Inline)
            _inline[_size] = value;
        else
            _spill.push_back(value);
        ++_size;
    }
    // The stack must not be empty. After 33 pushes the first Pop lowers the size to 32 and takes
    // the spilled value; the next lowers it to 31 and reads the last inline slot.
    T Pop() {
        --_size;
        if (_size < Inline) return _inline[_size];
        T value = _spill.back();
        _spill.pop_back();
        return value;
    }
    bool empty() const { return _size == 0; }

private:
    static constexpr std::size_t Inline = 32;
    T _inline[Inline];
    std::vector<T> _spill;
    std::size_t _size = 0;
};

} // namespace

// Shares the game object's record, so handles to the transform and to its object go empty
// together.
TokenRef Transform::lifeRef() const {
    return _gameObject->lifeRef();
}

std::size_t Transform::childCount() const {
    return _gameObject->_children.size();
}

Transform& Transform::GetChild(std::size_t index) const {
    // An index out of range throws std::out_of_range.
    return _gameObject->_children.at(index)->transform();
}

// A transform counts as a child of itself, which SetParent relies on to refuse an object as its
// own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->_parent)
        if (at == &ancestor) return true;
    return false;
}

// Takes one name per level and tries children of the same name in turn: for "a/b", if the first
// `a` has no `b`, the next `a` is searched.
Transform* Transform::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& child : _gameObject->_children) {
        if (child->name != head) continue;
        if (slash == std::string::npos) return &child->transform();
        if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->_parent)
        at = at->_parent;
    return *at;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) return _gameObject->scene().RootIndex(*_gameObject);
    const auto& siblings = _parent->_gameObject->_children;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&](const auto& sibling) { return sibling.get() == _gameObject; });
    return static_cast<std::size_t>(found - siblings.begin());
}

// The index is the place after removal: moving A to 1 in A, B, C leaves B, C and then gives B, A,
// C. An index past the end puts it last.
void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) {
        Scene& scene = _gameObject->scene();
        scene.AdoptRoot(scene.TakeRoot(*_gameObject), index);
        return;
    }
    auto& siblings = _parent->_gameObject->_children;
    const std::size_t current = GetSiblingIndex();
    std::unique_ptr<GameObject> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would make every walk up the parents endless, and the subtree would own itself.
    if (parent && parent->IsChildOf(*this)) {
        _gameObject->world().log.Error("SetParent: '" + parent->_gameObject->name + "' is below '" +
                                       _gameObject->name + "'; an object cannot become its own descendant");
        return;
    }
    // Read before the parent changes, while the old chain still gives the old pose.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Sole owner of the object between the two lists; the object must be back in one before this
    // goes out of scope.
    std::unique_ptr<GameObject> owned;
    if (_parent) {
        auto& siblings = _parent->_gameObject->_children;
        const std::size_t index = GetSiblingIndex();
        owned = std::move(siblings[index]);
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        owned = _gameObject->scene().TakeRoot(*_gameObject);
    }
    _parent = parent;
    if (parent) {
        parent->_gameObject->_children.push_back(std::move(owned));
        if (&parent->_gameObject->scene() != &_gameObject->scene())
            _gameObject->MoveToScene(parent->_gameObject->scene());
    } else {
        Scene& scene = _gameObject->scene();
        scene.AdoptRoot(std::move(owned), scene.rootCount());
    }
    // Has to follow the parent change: the cached world values still come from the old chain, and
    // the setters below need them marked stale.
    Changed();
    // Every transform of the subtree now has other ancestors.
    std::vector<Transform*> pending{this};
    while (!pending.empty()) {
        Transform* at = pending.back();
        pending.pop_back();
        ++at->_hierarchyVersion;
        for (const auto& child : at->_gameObject->_children)
            pending.push_back(&child->_transform);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        // Worked out per axis: a world scale of 6 under a parent scale of -2 gives 6 / 2 * -1 =
        // -3, and -3 * -2 is 6 again. Under a parent scale of 0 the sign is 0, so the local scale
        // becomes 0 instead of a huge number.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-9f)) * glm::sign(parentScale));
    }
    // Left until the tree and the pose are final. A root has no parent to switch it off, hence
    // true.
    _gameObject->RefreshActive(parent ? parent->_gameObject->activeInHierarchy() : true);
}

void Transform::Changed() {
    // Raised even when already stale, so each write shows in the version. Descendants count
    // differently: theirs rises once when they turn stale, and not again until a refresh.
    ++_version;
    // Already stale: so is everything below.
    if (_stale) return;
    _stale = true;
    for (const auto& child : _gameObject->_children)
        child->_transform.Invalidate();
}

void Transform::Invalidate() {
    if (_stale) return;
    _stale = true;
    ++_version;
    if (_gameObject->_children.empty()) return;
    // A loop rather than recursion: chains can be thousands deep.
    SmallStack<Transform*> pending;
    for (const auto& child : _gameObject->_children)
        pending.Push(&child->_transform);
    while (!pending.empty()) {
        Transform* at = pending.Pop();
        // Its subtree was marked when it turned stale, so neither the flags nor the versions below
        // need another visit.
        if (at->_stale) continue;
        at->_stale = true;
        ++at->_version;
        for (const auto& child : at->_gameObject->_children)
            pending.Push(&child->_transform);
    }
}

void Transform::RefreshStale() const {
    // With a current parent, one step is enough and no stack is needed.
    if (!_parent || !_parent->_stale) {
        RefreshFromParent();
        return;
    }
    // The stale part of the chain, worked out top down.
    SmallStack<const Transform*> chain;
    // Stops at the first current ancestor, since nothing above that can be stale. For stale A
    // above stale B above this one, the pushes are this, B, A, so the pops refresh A, then B, then
    // this.
    for (const Transform* at = this; at && at->_stale; at = at->_parent)
        chain.Push(at);
    while (!chain.empty())
        chain.Pop()->RefreshFromParent();
}

// The parent must already be current, as its cached values are read without a check.
void Transform::RefreshFromParent() const {
    _stale = false;
    if (!_parent) {
        _localToWorld = LocalMatrix();
        _worldRotation = _localRotation;
        _worldScale = _localScale;
        _unskewed = true;
        return;
    }
    const Matrix4& above = _parent->_localToWorld;
    const Vector3& scale = _parent->_worldScale;
    _worldRotation = _parent->_worldRotation * _localRotation;
    // A product per axis, which cannot express shear; in a sheared chain the matrix is exact and
    // this scale is an approximation.
    _worldScale = scale * _localScale;
    // A non-uniform scale above a turned child shears the child's axes.
    _unskewed = _parent->_unskewed &&
                ((scale.x == scale.y && scale.y == scale.z) || _localRotation == Quaternion(1, 0, 0, 0));
    // The position comes from the parent's full matrix in both branches below, so the axis loops
    // leave column 3 alone.
    _localToWorld[3] =
        above[0] * _localPosition.x + above[1] * _localPosition.y + above[2] * _localPosition.z + above[3];
    if (_unskewed) {
        // Without shear the axes are the world rotation's, scaled: cheaper than the matrix product.
        const glm::mat3 turn = glm::mat3_cast(_worldRotation);
        for (int column = 0; column < 3; ++column)
            _localToWorld[column] = Vector4(turn[column] * _worldScale[column], 0);
        return;
    }
    // Both matrices are affine (last row 0, 0, 0, 1): the product needs only three columns.
    const Matrix4 local = LocalMatrix();
    for (int column = 0; column < 3; ++column)
        _localToWorld[column] =
            above[0] * local[column].x + above[1] * local[column].y + above[2] * local[column].z;
}

// Writing the value a transform already holds is no change: what follows the version (the physics' kinematic
// bodies and what they wake, the cached poses) is left alone.
void Transform::SetLocalPosition(const Vector3& value) {
    if (value == _localPosition) return;
    _localPosition = value;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalized before the comparison, because the stored rotation is normalized too. q and -q
    // compare as different, so writing the negated form counts as a change.
    const Quaternion normalized = glm::normalize(value);
    if (normalized == _localRotation) return;
    _localRotation = normalized;
    Changed();
}

void Transform::SetLocalScale(const Vector3& value) {
    if (value == _localScale) return;
    _localScale = value;
    Changed();
}

Vector3 Transform::localEulerAngles() const {
    return math::EulerAngles(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

Matrix4 Transform::LocalMatrix() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
    const glm::mat3 turn = glm::mat3_cast(_localRotation);
    return Matrix4(Vector4(turn[0] * _localScale.x, 0), Vector4(turn[1] * _localScale.y, 0),
                   Vector4(turn[2] * _localScale.z, 0), Vector4(_localPosition, 1));
}

// Inverted anew on each call; when converting many points, hold on to the matrix instead of
// calling InverseTransformPoint for each.
Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent times local, so the parent's part is taken off from the left: under
    // a parent turned 90 degrees about y, a goal of 120 about y gives a local turn of 30.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * value : value);
}

// Either order gives the same result, since both conversions depend on the parent alone.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(math::Euler(degrees));
}

Vector3 Transform::forward() const {
    return rotation() * math::Forward;
}

Vector3 Transform::right() const {
    return rotation() * math::Right;
}

Vector3 Transform::up() const {
    return rotation() * math::Up;
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // A target at the transform's own position gives no direction; the present rotation is kept
    // rather than reset to LookRotation's identity.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is turned but not scaled: (0, 0, 1) moves one world unit along forward,
    // whatever the scale.
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = math::Euler(eulerDegrees);
    // Multiplying from the left turns about the world's axes, from the right about the transform's
    // own.
    if (inWorldSpace)
        SetRotation(turn * rotation());
    else
        SetLocalRotation(_localRotation * turn);
}

// Points take the full matrix, with scale and position; TransformDirection applies just the
// rotation, so a direction keeps its length.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    Refresh();
    return Vector3(_localToWorld * Vector4(point, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

} // namespace engine
