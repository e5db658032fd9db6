/*
 * Implements the chaining calls on a tween handle, which keeps no tween state of its own: a call
 * looks up the pooled record again and works on that. Record() does the lookup, and a null result
 * turns setters into no-ops and queries into false or zero. Setters write record fields and flags
 * directly, while changing the update type, completing and killing go through TweenService, which
 * owns the lists and the kill queue. Options that shape how a tween begins are ignored once
 * Started is set.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>

namespace engine {

using namespace tweenflags;

// Null both when the world is gone and when the generation no longer matches the slot. Callers
// fetch the pointer anew and do not store it, since a killed record is released back to the pool.
TweenRecord* Tween::Record() const {
    TweenService* owner = service();
    return owner ? owner->Find(_index, _generation) : nullptr;
}

bool Tween::isActive() const {
    const TweenRecord* record = Record();
    // A killed record can still be found until FlushKills releases it, so its existence alone does
    // not mean active.
    return record && !record->Has(Killed);
}

bool Tween::isPlaying() const {
    const TweenRecord* record = Record();
    return record && (record->flags & (Killed | Paused | Completed)) == 0;
}

bool Tween::isComplete() const {
    const TweenRecord* record = Record();
    return record && record->Has(Completed);
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenRecord* record = Record();
    if (!record) return 0;
    // With 1.5-second cycles, two done and 0.5 into the third, this gives 3.5 with loops and 0.5
    // without. service() cannot be null here, because Record() already went through it.
    return includeLoops ? service()->Elapsed(*record) : record->position;
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* record = Record();
    if (!record) return 0;
    // CreateSequence allocates with duration 0, so until the sequence has started its length is
    // read from sequenceDuration.
    const float cycle = record->Has(IsSequence) && !record->Has(Started) ? record->Extra().sequenceDuration
                                                                         : record->duration;
    if (!includeLoops) return cycle;
    // Three loops of a 2-second cycle give 6; an endless tween gives -1 in place of a total.
    return record->Extra().loops < 0 ? -1.0f : cycle * static_cast<float>(record->Extra().loops);
}

int Tween::completedLoops() const {
    const TweenRecord* record = Record();
    return record ? record->Extra().done : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* record = Record()) {
        record->ease = ease == Ease::Unset ? service()->defaultEase : ease;
        // Custom needs a curve to read, so without one it becomes Linear; a curve set earlier is
        // picked up again.
        if (record->ease == Ease::Custom && !record->Extra().curve) record->ease = Ease::Linear;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* record = Record()) record->Extra().overshoot = overshoot;
    return SetEase(ease);
}

Tween& Tween::SetEase(std::shared_ptr<const EaseCurve> curve) {
    if (TweenRecord* record = Record()) {
        // The ease must be chosen before the move below, which leaves `curve` empty.
        record->ease = curve ? Ease::Custom : Ease::Linear;
        record->Extra().curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) record->Extra().delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* record = Record()) {
        // 0 becomes 1 and -5 becomes -1, so the stored count is either positive or exactly -1, and
        // `loops < 0` is enough to detect an endless tween.
        record->Extra().loops = loops == 0 ? 1 : std::max(loops, -1);
        record->Set(Yoyo, type == LoopType::Yoyo);
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    // Ignored after the start, because by then the duration has already been worked out from the
    // speed.
    if (TweenRecord* record = Record(); record && !record->Has(Started)) record->Set(SpeedBased, speedBased);
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool independent) {
    if (TweenRecord* record = Record()) {
        record->Set(Independent, independent);
        // Goes through the service because the record may also have to move to the list of its new
        // type.
        service()->SetUpdateType(*record, type);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool independent) {
    if (TweenRecord* record = Record()) record->Set(Independent, independent);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* record = Record(); record && !record->Has(Started)) record->Set(Relative, relative);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRecord* record = Record()) record->Set(Snapping, snapping);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenRecord* record = Record()) record->Set(AutoKill, autoKill);
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (TweenRecord* record = Record()) {
        record->Extra().target = target.lifeRef();
        // A record tagged here no longer counts as PlainFloat, the flag Allocate gives to float
        // setters.
        record->flags &= ~PlainFloat;
    }
    return *this;
}

Tween& Tween::SetTarget(const Transform& target) {
    return SetTarget(target.gameObject());
}

Tween& Tween::From() {
    if (TweenRecord* record = Record(); record && !record->Has(Started)) {
        record->flags |= PlayFrom;
        // Drops the use of a start value from an earlier From(start), so the last From call wins.
        record->flags &= ~FromValue;
    }
    return *this;
}

Tween& Tween::From(float start) {
    return From(Vector4(start, 0, 0, 0));
}
Tween& Tween::From(const Vector2& start) {
    return From(Vector4(start, 0, 0));
}
Tween& Tween::From(const Vector3& start) {
    return From(Vector4(start, 0));
}

Tween& Tween::From(const Vector4& start) {
    if (TweenRecord* record = Record(); record && !record->Has(Started)) {
        record->flags |= PlayFrom | FromValue;
        record->Extra().fromValue = start;
    }
    return *this;
}

float Tween::timeScale() const {
    const TweenRecord* record = Record();
    // A dead handle reads 0, not the default of 1.
    return record ? record->timeScale : 0.0f;
}

Tween& Tween::SetTimeScale(float scale) {
    if (TweenRecord* record = Record()) record->timeScale = scale;
    return *this;
}

namespace {
// Shared by the On... setters; `slot` is a pointer to the TweenExtra member to fill. A second call
// replaces the earlier callback, and even an empty function sets Callbacks.
Tween& SetCallback(Tween& tween, TweenRecord* record, std::function<void()> TweenExtra::*slot,
                   std::function<void()> callback) {
    if (record) {
        record->Extra().*slot = std::move(callback);
        record->flags |= Callbacks;
    }
    return tween;
}
} // namespace

Tween& Tween::OnStart(std::function<void()> callback) {
    return SetCallback(*this, Record(), &TweenExtra::onStart, std::move(callback));
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    return SetCallback(*this, Record(), &TweenExtra::onUpdate, std::move(callback));
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    return SetCallback(*this, Record(), &TweenExtra::onStepComplete, std::move(callback));
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    return SetCallback(*this, Record(), &TweenExtra::onComplete, std::move(callback));
}
Tween& Tween::OnKill(std::function<void()> callback) {
    return SetCallback(*this, Record(), &TweenExtra::onKill, std::move(callback));
}

void Tween::Kill(bool complete) {
    // Tweens inside a sequence are turned away by KillHandle itself, so no Nested test is needed
    // here.
    if (TweenRecord* record = Record()) service()->KillHandle(*record, complete);
}

void Tween::Complete(bool withCallbacks) {
    // CompleteRecord does not test for Nested, so a sequence's child has to be refused here.
    if (TweenRecord* record = Record(); record && !record->Has(Nested))
        service()->CompleteRecord(*record, withCallbacks);
}

void Tween::Pause() {
    if (TweenRecord* record = Record()) record->flags |= Paused;
}

void Tween::Play() {
    if (TweenRecord* record = Record()) record->flags &= ~Paused;
}

} // namespace engine
