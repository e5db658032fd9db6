// The tween service: making tweens and sequences, and the access tables of the kinds it makes itself.
#include "engine/tween/TweenService.h"

#include "engine/core/World.h"
#include "engine/tween/detail/TweenBuild.h"
#include "engine/tween/detail/TweenPool.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace engine {

using namespace tweenflags;

namespace {

template <typename T> T Unpack(const Vector4& packed) {
    if constexpr (std::is_same_v<T, float>)
        return packed.x;
    else if constexpr (std::is_same_v<T, int>)
        return static_cast<int>(std::nearbyint(packed.x));
    else {
        T value;
        // Copies just the components the type has, so a Vector2 takes x and y and ignores the
        // rest.
        for (int i = 0; i < T::length(); ++i)
            value[i] = packed[i];
        return value;
    }
}

template <typename T> constexpr uint8_t ComponentsOf() {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>)
        return 1;
    else
        return static_cast<uint8_t>(T::length());
}

// Builds one function table per value type. Records keep a pointer to it, which stays valid
// because the table is static. The getter and setter sit in untyped storage, so the std::function
// types named here must match exactly what MakeGeneric emplaces.
template <typename T> const TweenAccess& GenericAccess() {
    static const TweenAccess access{
        .read =
            [](TweenRecord& record, Vector4& value) {
                // As<>() yields the stored function and the last pair of parentheses calls it.
                value = tweenaccess::Pack(record.Extra().getter.As<std::function<T()>>()());
                return true;
            },
        .write =
            [](TweenRecord& record, const Vector4& value) {
                record.setter.As<std::function<void(T)>>()(Unpack<T>(value));
                return true;
            },
        .release =
            [](TweenRecord& record) {
                // The storage cannot destroy its contents without being told their type, so both
                // functions are destroyed here under the types they were created with.
                record.setter.Destroy<std::function<void(T)>>();
                record.Extra().getter.Destroy<std::function<T()>>();
            },
        .components = ComponentsOf<T>(),
        .floatSetter = std::is_same_v<T, float>,
    };
    return access;
}

// Lets a rotation run through the same Vector4 path as other values: reading converts the
// quaternion to Euler angles, writing converts the angles back. The fourth component is padding,
// hence three components.
const TweenAccess& RotationAccess() {
    static const TweenAccess access{
        .read =
            [](TweenRecord& record, Vector4& value) {
                value =
                    Vector4(math::EulerAngles(record.Extra().getter.As<std::function<Quaternion()>>()()), 0);
                return true;
            },
        .write =
            [](TweenRecord& record, const Vector4& value) {
                record.setter.As<std::function<void(Quaternion)>>()(math::Euler(Vector3(value)));
                return true;
            },
        .release =
            [](TweenRecord& record) {
                record.setter.Destroy<std::function<void(Quaternion)>>();
                record.Extra().getter.Destroy<std::function<Quaternion()>>();
            },
        .components = 3,
        .rotation = true,
    };
    return access;
}

// A sequence has no value of its own, so reading and writing do nothing and report success. There
// is no release entry because no getter or setter is ever emplaced for it.
const TweenAccess& SequenceAccess() {
    static const TweenAccess access{
        .read = [](TweenRecord&, Vector4&) { return true; },
        .write = [](TweenRecord&, const Vector4&) { return true; },
    };
    return access;
}

// A shortcut of another module, reached through the ShortcutAccess kept in the record.
ShortcutTarget ShortcutTargetOf(TweenRecord& record) {
    return {TargetOf<Object>(record), record.axis, record.Extra().property};
}

// Adapts a ShortcutAccess to the TweenAccess interface. The lambdas capture nothing, as plain
// function pointers require, so they find the shortcut through the record. The comma expression
// makes each call report true, and the unary plus turns the length lambda into a function pointer
// so that both arms of the conditional share a type.
template <uint8_t Components, bool UnitLength> const TweenAccess& ShortcutBridge() {
    static const TweenAccess access{
        .read = [](TweenRecord& r,
                   Vector4& v) { return r.Extra().shortcut->read(ShortcutTargetOf(r), v), true; },
        .write = [](TweenRecord& r,
                    const Vector4& v) { return r.Extra().shortcut->write(ShortcutTargetOf(r), v), true; },
        .length = UnitLength ? +[](TweenRecord&) { return 1.0f; } : nullptr,
        .components = Components,
    };
    return access;
}

// Maps the run-time component count to one of the compile-time tables; any count other than 1, 2
// or 3 gets the four-component one.
template <bool UnitLength> const TweenAccess& ShortcutBridge(uint8_t components) {
    switch (components) {
    case 1:
        return ShortcutBridge<1, UnitLength>();
    case 2:
        return ShortcutBridge<2, UnitLength>();
    case 3:
        return ShortcutBridge<3, UnitLength>();
    default:
        return ShortcutBridge<4, UnitLength>();
    }
}

} // namespace

TweenService& Tweens(World& world) {
    return world.SystemOf<TweenService>(world);
}

// The life token points back at this service. Each handle holds a reference to it, which is how
// Tween::service() finds the service or learns that it is gone.
TweenService::TweenService(World& world)
    : _world(world), _log(world.log), _life(new LifeToken{this, 0}), _pool(std::make_unique<TweenPool>()) {}

TweenService::~TweenService() {
    // Handles kept past the world read inactive from here on. Dying with the world: no callbacks, the pool
    // just releases what the records hold.
    _life.token()->target = nullptr;
}

// Allocates first, then moves the two functions into the new record. Their types have to agree
// with GenericAccess<T>, which later calls and destroys them. The getter is not called here.
template <typename T>
Tween TweenService::MakeGeneric(std::function<T()>&& getter, std::function<void(T)>&& setter, const T& end,
                                float duration) {
    Tween tween = Allocate(GenericAccess<T>(), tweenaccess::Pack(end), duration);
    TweenRecord& record = _pool->RecordAt(tween.index());
    record.setter.Emplace(std::move(setter));
    record.Extra().getter.Emplace(std::move(getter));
    return tween;
}

// These overloads let the To template in the header stay free of pool and record details: it picks
// one by type, and MakeGeneric is instantiated only in this source file.
Tween TweenService::CreateGeneric(std::function<float()>&& getter, std::function<void(float)>&& setter,
                                  float end, float duration) {
    return MakeGeneric(std::move(getter), std::move(setter), end, duration);
}
Tween TweenService::CreateGeneric(std::function<int()>&& getter, std::function<void(int)>&& setter, int end,
                                  float duration) {
    return MakeGeneric(std::move(getter), std::move(setter), end, duration);
}
Tween TweenService::CreateGeneric(std::function<Vector2()>&& getter, std::function<void(Vector2)>&& setter,
                                  const Vector2& end, float duration) {
    return MakeGeneric(std::move(getter), std::move(setter), end, duration);
}
Tween TweenService::CreateGeneric(std::function<Vector3()>&& getter, std::function<void(Vector3)>&& setter,
                                  const Vector3& end, float duration) {
    return MakeGeneric(std::move(getter), std::move(setter), end, duration);
}
Tween TweenService::CreateGeneric(std::function<Vector4()>&& getter, std::function<void(Vector4)>&& setter,
                                  const Vector4& end, float duration) {
    return MakeGeneric(std::move(getter), std::move(setter), end, duration);
}

Tween TweenService::CreateShortcut(const ShortcutAccess& access, const Object& target, const Vector4& end,
                                   float duration, int axis, const std::string& name) {
    // unitLength is known only at run time but is a template argument of the bridge, so both
    // variants are spelled out.
    const TweenAccess& bridge = access.unitLength ? ShortcutBridge<true>(access.components)
                                                  : ShortcutBridge<false>(access.components);
    Tween tween = Create(bridge, end, duration, target.lifeRef());
    TweenRecord& record = _pool->RecordAt(tween.index());
    // Only the address is kept, so the ShortcutAccess must outlive the tween.
    record.Extra().shortcut = &access;
    record.axis = static_cast<uint8_t>(axis);
    if (!name.empty()) record.Extra().property = name;
    return tween;
}

Tween TweenService::Create(const TweenAccess& access, const Vector4& end, float duration,
                           const TokenRef& target) {
    Tween tween = Allocate(access, end, duration);
    TweenRecord& record = _pool->RecordAt(tween.index());
    record.Extra().target = target;
    return tween;
}

// The common path for making every tween and sequence: takes a pool slot, resets it to defaults,
// lists it under Normal and returns a handle. Callers then add what is special to their kind, such
// as functions, a target or the sequence flag.
Tween TweenService::Allocate(const TweenAccess& access, const Vector4& end, float duration) {
    const uint32_t capacity = _pool->capacity();
    const uint32_t index = _pool->Take();
    // Taking a slot may have grown the pool, which is the one time the lists need more room.
    if (_pool->capacity() != capacity) {
        // Room for every record in the frame lists, so starts never grow them.
        for (auto& list : _lists)
            list.reserve(_pool->capacity());
        _pendingKills.reserve(_pool->capacity());
    }
    TweenRecord& record = _pool->RecordAt(index);
    // A plain assignment, not an OR, so that no state such as Killed or Started survives from the
    // slot's previous tween.
    record.flags = Alive | (defaultAutoKill ? AutoKill : 0u) | (access.floatSetter ? PlainFloat : 0u);
    record.Extra().access = &access;
    record.duration = duration;
    record.position = 0;
    record.Extra().delay = 0;
    record.Extra().elapsedDelay = 0;
    record.timeScale = 1;
    record.Extra().overshoot = defaultOvershoot;
    record.Extra().loops = 1;
    record.Extra().done = 0;
    // An Unset default would leave the record without a usable ease, so OutQuad stands in.
    record.ease = defaultEase == Ease::Unset ? Ease::OutQuad : defaultEase;
    record.update = static_cast<uint8_t>(UpdateType::Normal);
    record.axis = 0;
    record.Extra().parent = NoTween;
    record.Extra().start = Vector4(0);
    // The end value waits in `change` while `start` is zero; the current value has not been read
    // yet.
    record.Extra().change = end;
    // List 0 matches the Normal type set above. The two must agree, because walks over the lists
    // skip entries whose record names another type. The generation exposes entries whose slot has
    // been reused.
    _lists[0].push_back({index, record.generation});
    ++_alive;
    return Tween(_life, index, record.generation);
}

// Also returns records that are killed but not yet released; FlushKills depends on that to fire
// OnKill.
TweenRecord* TweenService::Find(uint32_t index, uint32_t generation) {
    return _pool->Find(index, generation);
}

TweenRecord* TweenService::Find(const Tween& tween) {
    // Another world's handle may carry an index and generation that also exist here, so the
    // service is compared first.
    return tween.service() == this ? Find(tween.index(), tween.generation()) : nullptr;
}

// Follows the same steps as MakeGeneric, but with RotationAccess: the functions deal in
// quaternions while the end value stays in Euler degrees.
Tween TweenService::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               const Vector3& endEuler, float duration) {
    Tween tween = Allocate(RotationAccess(), Vector4(endEuler, 0), duration);
    TweenRecord& record = _pool->RecordAt(tween.index());
    record.setter.Emplace(std::move(setter));
    record.Extra().getter.Emplace(std::move(getter));
    return tween;
}

Sequence TweenService::CreateSequence() {
    Tween tween = Allocate(SequenceAccess(), Vector4(0), 0);
    TweenRecord& record = _pool->RecordAt(tween.index());
    record.flags |= IsSequence;
    // Replaces the default ease from Allocate, which would otherwise warp the timing of the whole
    // sequence.
    record.ease = Ease::Linear;
    return Sequence(_life, tween.index(), tween.generation());
}

int TweenService::activeCount() const {
    return _alive;
}

// TweenBuild is a friend of the service and opens its private Create and Find to code outside the
// class.
Tween TweenBuild::Create(TweenService& service, const TweenAccess& access, const Vector4& end, float duration,
                         const TokenRef& target) {
    return service.Create(access, end, duration, target);
}

TweenRecord* TweenBuild::Find(TweenService& service, const Tween& tween) {
    return service.Find(tween);
}

} // namespace engine
