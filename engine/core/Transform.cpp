#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

TokenRef Transform::LifeRef() const {
    return _gameObject->LifeRef();
}

std::size_t Transform::childCount() const {
    return _gameObject->_children.size();
}

Transform& Transform::GetChild(std::size_t index) const {
    return _gameObject->_children.at(index)->transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->_parent)
        if (at == &ancestor) return true;
    return false;
}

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
    if (parent && parent->IsChildOf(*this)) {
        _gameObject->world().log.Error("SetParent: '" + parent->_gameObject->name + "' is below '" +
                                       _gameObject->name + "'; an object cannot become its own descendant");
        return;
    }
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const uint64_t versionBefore = version();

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

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        _localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-9f)) * glm::sign(parentScale);
    }
    // A shorter chain of ancestors would lower the sum; watchers compare versions, so it must only grow.
    if (const uint64_t now = version(); now < versionBefore) _localVersion += versionBefore - now;
    Touch();
    _gameObject->RefreshActive(parent ? parent->_gameObject->activeInHierarchy() : true);
}

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    _localRotation = glm::normalize(value);
    Touch();
}

void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    Touch();
}

Vector3 Transform::localEulerAngles() const {
    return math::EulerAngles(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Matrix4 Transform::localToWorldMatrix() const {
    return _parent ? _parent->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * value : value);
}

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
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = math::Euler(eulerDegrees);
    if (inWorldSpace)
        SetRotation(turn * rotation());
    else
        SetLocalRotation(_localRotation * turn);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1));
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

uint64_t Transform::version() const {
    uint64_t sum = 0;
    for (const Transform* at = this; at; at = at->_parent)
        sum += at->_localVersion;
    return sum;
}

} // namespace engine
