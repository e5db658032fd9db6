#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class World;
} // namespace engine

namespace game {

class AnalyticsManager;
class CameraController;
class CommonStuffs;
class DelayAction;
class GameFlowManager;
class GameManager;
class InputManager;
class LevelEntity;
class LevelManager;
class PlayerManager;
class UIGameplay;
class UIMainMenu;
class Utility;
class VibrationManager;

/// Every static handle of the game (the `instance` handles and the main camera's): the class that declares
/// it, its name and what it refers to. The registry below holds a value for each, and the class declares
/// it as `static inline GameInstance<Type> name;`.
#define BENDRUN_GAME_INSTANCES(X)                                                                            \
    X(AnalyticsManager, Instance, AnalyticsManager)                                                          \
    X(CameraController, instance, CameraController)                                                          \
    X(CameraController, MainCamera, engine::Camera)                                                          \
    X(CommonStuffs, instance, CommonStuffs)                                                                  \
    X(DelayAction, Instance, DelayAction)                                                                    \
    X(GameFlowManager, instance, GameFlowManager)                                                            \
    X(GameManager, instance, GameManager)                                                                    \
    X(InputManager, instance, InputManager)                                                                  \
    X(LevelEntity, instance, LevelEntity)                                                                    \
    X(LevelManager, instance, LevelManager)                                                                  \
    X(PlayerManager, instance, PlayerManager)                                                                \
    X(UIGameplay, instance, UIGameplay)                                                                      \
    X(UIMainMenu, instance, UIMainMenu)                                                                      \
    X(Utility, instance, Utility)                                                                            \
    X(VibrationManager, instance, VibrationManager)

/// Every static event of the game (none takes arguments): its class and its name. A class declares it as
/// `static inline GameEvent<&GameInstances::Class_Name> Name;`.
#define BENDRUN_GAME_EVENTS(X)                                                                               \
    X(GameData, OnPreBuildEvent)                                                                             \
    X(LevelManager, OnLevelLoadCompleteEvent)                                                                \
    X(LevelManager, OnResetEvent)

/// The values behind the game's `instance` handles and static events, owned by the world in play: one
/// registry per world (a service of it, made on first use), emptied when the world ends. The handles and
/// events read and write the registry of the current world, so two worlds can play side by side and
/// neither sees the other's. The first registry made while none is current becomes current; a `Scope`
/// makes another world current for a while. Outside every world (data readers on their own) they use a
/// registry of no world.
class GameInstances {
public:
    GameInstances() = default;
    explicit GameInstances(engine::World& world);
    ~GameInstances();
    GameInstances(const GameInstances&) = delete;
    GameInstances& operator=(const GameInstances&) = delete;

    /// The registry of `world`, made (and, when none is, made current) on first use.
    static GameInstances& Of(engine::World& world);
    /// The registry of the world in play, or the one of no world.
    static GameInstances& Current();

    /// Makes a world current until the scope ends, then the one that was current before. Scopes nest;
    /// the world must outlive its scope.
    class Scope {
    public:
        explicit Scope(engine::World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GameInstances* _before;
    };

    /// Empties every value: the handles read empty, the events lose their subscribers.
    void Clear();

#define BENDRUN_HANDLE_SLOT(Class, name, Type)                                                               \
    engine::Handle<Type> Class##_##name;                                                                     \
    engine::Handle<Type>& Slot(const Type*) { return Class##_##name; }
    BENDRUN_GAME_INSTANCES(BENDRUN_HANDLE_SLOT)
#undef BENDRUN_HANDLE_SLOT
#define BENDRUN_EVENT_SLOT(Class, name) engine::Event<> Class##_##name;
    BENDRUN_GAME_EVENTS(BENDRUN_EVENT_SLOT)
#undef BENDRUN_EVENT_SLOT

private:
    engine::Connection _onWorldEnd;
};

/// A class's `instance` handle, held by the current world's registry. Reads like the handle it holds.
template <typename T> class GameInstance {
public:
    T* Get() const { return Value().Get(); }
    T* operator->() const { return Value().operator->(); }
    T& operator*() const { return *Value(); }
    explicit operator bool() const { return static_cast<bool>(Value()); }
    operator engine::Handle<T>() const { return Value(); }
    bool operator==(const engine::Handle<T>& other) const { return Value() == other; }

    /// Points the handle of the component's own world at it.
    GameInstance& operator=(T* target) {
        (target ? GameInstances::Of(target->world()) : GameInstances::Current()).Slot(target) = target;
        return *this;
    }
    GameInstance& operator=(const engine::Handle<T>& target) { return *this = target.Get(); }
    GameInstance& operator=(std::nullptr_t) {
        Value() = nullptr;
        return *this;
    }

private:
    static engine::Handle<T>& Value() {
        return GameInstances::Current().Slot(static_cast<const T*>(nullptr));
    }
};

/// A class's static event, held by the current world's registry. Reads like the event it holds.
template <auto Member> class GameEvent {
public:
    template <typename... A> decltype(auto) Add(A&&... arguments) {
        return Value().Add(std::forward<A>(arguments)...);
    }
    void Raise() { Value().Raise(); }
    void Clear() { Value().Clear(); }
    std::size_t subscriberCount() const { return Value().subscriberCount(); }
    bool hasSubscribers() const { return Value().hasSubscribers(); }
    /// The event itself, in the current world.
    engine::Event<>& event() const { return Value(); }

private:
    static engine::Event<>& Value() { return GameInstances::Current().*Member; }
};

} // namespace game
