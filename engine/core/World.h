#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceSet.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// The engine: the object tree in its scenes, time, the frame loop, routines, the log, the random source
/// and the services. Everything runs on one thread.
///
/// One frame (Frame()), in this order:
///   1. scene requests of the previous frame are carried out (loads come alive, unloads are done);
///   2. the clock advances: real and game frame time (clamped to Time::maximumDeltaTime);
///   3. Start of components that came alive since the last start step (in the previous frame's routines,
///      updates or destroys, or in step 1);
///   4. physics steps due, each: Start of what the step before made, FixedUpdate of every started
///      component, then the systems' FixedStep (fixed-step tweens, the physics step, trigger stays to
///      started components); past Time::maximumStepsPerFrame the remaining backlog is dropped;
///   5. the systems' Input;
///   6. Start of components made during the physics steps or the input;
///   7. Update;
///   8. waiting routines whose wait is over;
///   9. the systems' LateFrame (per-frame tweens);
///  10. end-of-frame destroys, and delayed destroys whose time has come;
///  11. the systems' Render.
/// So no per-frame step or physics step reaches a component whose Start has not run.
///
/// Services (game data, save store, log, haptics, SDK fronts) are registered at set-up and reached with
/// Service<T>(); they are owned by the world, kept apart from the per-frame systems, and outlive the
/// scenes. When the world ends: the scenes close, OnEndEvent is raised, then the services and the
/// systems go.
class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<HeadlessClock>(), uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Log log;
    Random random;
    /// Raised once as the world ends, after its scenes have closed and before its services go: statics
    /// that point into the world are cleared here.
    Event<> OnEndEvent;
    SceneManager& scenes() { return *_scenes; }

    /// Runs one frame.
    void Frame();
    /// Runs `count` frames.
    void Frames(int count);
    /// Runs frames until `seconds` of real time (by the world's clock) have passed.
    void RunRealSeconds(double seconds);
    Clock& clock() { return *_clock; }
    /// Asks the app to stop after the current frame.
    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    /// Makes a root object in the active scene, or a child of `parent`.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Builds a fresh copy of `prefab` under `parent` (or as a root of the active scene) and creates its
    /// components in execution order.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    /// Destroys the object (children first) at the end of this frame, or `delay` game seconds from now.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    /// Destroys the object now, running OnDisable and OnDestroy of everything on it. Handles read empty at
    /// once; the memory is freed when no callback is running any more (at the latest, at the end of the
    /// frame).
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Moves a root object (or the root of `object`) into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// Every live T in every open scene, depth first per scene; inactive objects only when asked.
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachRoot([&](GameObject& root) {
            for (T* match : root.GetComponentsInChildren<T>(includeInactive))
                if (!match->gameObject().isDestroyed()) found.push_back(match);
        });
        return found;
    }
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        auto found = FindObjectsOfType<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    /// First live object with this name in the open scenes.
    GameObject* Find(const std::string& name) const;

    /// Creation and first-frame order of a component type within one load (lower runs first; default 0).
    template <typename T> void SetExecutionOrder(int order) {
        _executionOrders[std::type_index(typeid(T))] = order;
    }
    int ExecutionOrderOf(std::type_index type) const;

    /// Registers a service built from `args`; the world owns it. One per type (a second is a logic_error).
    template <typename T, typename... Args> T& AddService(Args&&... args) {
        return _services.Adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }
    /// Registers a service made elsewhere; the world takes it over.
    template <typename T> T& AdoptService(std::unique_ptr<T> service) {
        return _services.Adopt(std::move(service));
    }
    /// The registered T; a logic_error naming T when none is registered.
    template <typename T> T& Service() const { return _services.Get<T>(); }
    /// The registered T, or nullptr (for services a set-up may leave out).
    template <typename T> T* FindService() const { return _services.Find<T>(); }

    /// Adds an engine module run by the frame loop; the world owns it.
    template <typename T, typename... Args> T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        InsertSystem(std::move(system));
        return ref;
    }
    /// The world's T, added (built from `args`) on first use: how the one-per-world modules are reached,
    /// as `T::Of(world)`.
    template <typename T, typename... Args> T& SystemOf(Args&&... args) {
        if (T* system = GetSystem<T>()) return *system;
        return AddSystem<T>(std::forward<Args>(args)...);
    }
    template <typename T> T* GetSystem() const {
        static_assert(std::is_base_of_v<WorldSystem, T>, "services are reached with Service<T>()");
        for (const auto* systems : {&_systems, &_addedSystems})
            for (const auto& system : *systems)
                if (auto* match = dynamic_cast<T*>(system.get())) return match;
        return nullptr;
    }

    /// Objects being built (a scene load or a prefab) wait with their creation until the build ends.
    void BeginBuild();
    void EndBuild();
    /// Ends a build that failed: nothing made in it comes alive (the caller destroys what was made).
    void AbandonBuild();

    /// Routine bookkeeping behind Component::StartRoutine.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRoutineRunning(const RoutineHandle& handle) const;
    std::size_t routineCount() const;

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    struct RoutineEntry {
        uint64_t id;
        Handle<Component> owner;
        Routine::Coroutine coroutine;
    };
    /// While one is held, destroyed objects and components are kept in memory (dead to every handle), so a
    /// callback that destroys its own object, an ancestor or an event's owner returns into valid memory.
    class FreeHold {
    public:
        explicit FreeHold(World& world) : _world(world) { ++_world._freeHolds; }
        ~FreeHold() {
            if (--_world._freeHolds == 0 && !_world._awaitingFree.empty()) _world.FreeDestroyed();
        }
        FreeHold(const FreeHold&) = delete;
        FreeHold& operator=(const FreeHold&) = delete;

    private:
        World& _world;
    };
    struct DelayedDestroy {
        Handle<Object> target;
        bool isComponent;
        double dueTime;
    };

    template <typename F> void ForEachRoot(F&& visit) const {
        for (std::size_t s = 0; s < _scenes->sceneCount(); ++s) {
            Scene& scene = _scenes->GetSceneAt(s);
            for (std::size_t r = 0; r < scene.rootCount(); ++r)
                visit(scene.GetRoot(r));
        }
        Scene& kept = _scenes->keptScene();
        for (std::size_t r = 0; r < kept.rootCount(); ++r)
            visit(kept.GetRoot(r));
    }
    void InsertSystem(std::unique_ptr<WorldSystem> system);
    template <typename F> void ForEachSystem(F&& call);

    // Lifecycle plumbing called by GameObject and Component.
    void OnComponentAttached(Component& component);
    void AwakeComponent(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void TearDown(GameObject& object);
    void RetireComponent(Component& component);
    void FreeDestroyed();
    template <typename F> void Guarded(const Component& component, const char* moment, F&& call);

    void AddToFrameLists(Component& component);
    void RemoveFromFrameLists(Component& component);
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunDestroys();
    void CompactFrameLists();
    bool Resume(RoutineEntry& entry);
    /// The entry of a routine that has not ended, or null.
    RoutineEntry* FindRoutine(uint64_t id);
    void StopEntry(RoutineEntry& entry);
    void LogRoutineFailure(const RoutineEntry& entry, const std::exception_ptr& error);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent, bool place);
    bool WaitIsOver(const Routine::promise_type& promise) const;

    std::unique_ptr<Clock> _clock;
    ServiceSet _services;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::vector<std::unique_ptr<WorldSystem>> _addedSystems;
    int _walkingSystems = 0;
    std::map<std::type_index, int> _executionOrders;

    std::vector<Component*> _updateList;
    std::vector<Component*> _fixedList;
    bool _framelistsDirty = false;
    std::vector<Handle<Component>> _pendingStart;

    int _buildDepth = 0;
    std::vector<Handle<Component>> _builtComponents;

    /// In the order they started; an ended routine's entry stays (with no coroutine) until the end of the
    /// routine phase, so the phase's walk over them is never disturbed.
    std::vector<RoutineEntry> _routines;
    /// The index in _routines of every routine that has not ended, so stopping one or asking after it
    /// takes the same time however many run.
    std::unordered_map<uint64_t, std::size_t> _routineSlots;
    uint64_t _nextRoutineId = 1;

    std::vector<DelayedDestroy> _destroys;
    int _freeHolds = 0;
    std::vector<std::unique_ptr<Object>> _awaitingFree;
    bool _quitRequested = false;
};

} // namespace engine
