#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

/// A part of a stage that its StageEntity starts and stops: the stage's path, enemy lines, obstacles and
/// pickups. The stage reaches its parts only through this, so the level's structure sits below the
/// subsystems the parts belong to.
class StagePart : public engine::Component {
public:
    /// The stage becomes the active stage.
    virtual void Init() = 0;
    /// The stage has taken its index in the level (before the level's first frame).
    virtual void OnStageIndexed() {}
    /// The stage is left.
    virtual void Deactivate() {}
};

/// A stage's reference to one of its parts. It reads as a handle to the part itself; the StagePart side
/// the stage drives is taken when the reference is set, where the part's type is known.
template <typename T> class StagePartRef {
public:
    StagePartRef& operator=(T* part) {
        _part = part;
        _stagePart = part;
        return *this;
    }
    T* Get() const { return _part.Get(); }
    T* operator->() const { return _part.operator->(); }
    T& operator*() const { return *_part; }
    explicit operator bool() const { return static_cast<bool>(_part); }
    operator engine::Handle<T>() const { return _part; }

    /// The part as the stage drives it, or nullptr once it has gone.
    StagePart* stagePart() const { return _stagePart.Get(); }

private:
    engine::Handle<T> _part;
    engine::Handle<StagePart> _stagePart;
};

} // namespace game
