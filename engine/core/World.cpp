/*
 * Drives the game frame by frame and carries objects, components and routines through their lives.
 * Frame advances the clocks, then runs starts, fixed steps, input, updates, routines, destroys and
 * rendering in a fixed order. Callbacks may create, disable or destroy things in the middle of a
 * walk, so the lists are walked by index up to a size taken beforehand, removed entries are nulled
 * and compacted later, and destroyed objects wait in _awaitingFree until their callbacks are done.
 * Flags on the components keep Awake, OnEnable, Start and their counterparts paired and
 * unrepeated.
 */
#include "engine/core/World.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

namespace engine {

/// Runs one lifecycle callback; an exception is logged and the frame goes on.
template <typename F> void World::Guarded(const Component& component, const char* moment, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        log.Error(std::string(moment) + " of '" + component.gameObject().name + "' failed: " + error.what());
    }
}

World::World(std::unique_ptr<Clock> clock, uint32_t seed)
    : random(seed), _clock(std::move(clock)), _scenes(std::make_unique<SceneManager>(*this)) {
    _services.Lend(log);
}

// Closing the scenes comes first, while routines, services and systems still exist for the
// callbacks. Coroutine frames left after that are freed by hand, since an entry holds a bare
// coroutine handle that does not free its frame.
World::~World() {
    _scenes->CloseAll();
    for (auto& entry : _routines)
        if (entry.coroutine) entry.coroutine.destroy();
    _routines.clear();
    _routineSlots.clear();
    // Services and systems go last: components talk to them while they are torn down.
    _scenes.reset();
    OnEndEvent.Raise();
    _services.Clear();
    // Systems go last to first, so one with a high order is gone before those it was sorted
    // behind.
    while (!_systems.empty())
        _systems.pop_back();
}

void World::InsertSystem(std::unique_ptr<WorldSystem> system) {
    // A system added while the systems are being walked joins once the walk is over.
    if (_walkingSystems > 0) {
        _addedSystems.push_back(std::move(system));
        return;
    }
    // upper_bound places a newcomer behind systems of equal order, so ties keep the order of
    // insertion. With orders 0, 10, 10, a new 10 goes to the end and a new 5 to index 1.
    const auto at = std::upper_bound(_systems.begin(), _systems.end(), system->order,
                                     [](int order, const auto& other) { return order < other->order; });
    _systems.insert(at, std::move(system));
}

// The counter allows a system to start another walk from inside its call. Just the outermost walk,
// which brings the count back to 0, merges the waiting systems; inserting earlier could reallocate
// _systems under a running loop.
template <typename F> void World::ForEachSystem(F&& call) {
    ++_walkingSystems;
    for (auto& system : _systems)
        call(*system);
    if (--_walkingSystems > 0) return;
    std::vector<std::unique_ptr<WorldSystem>> added;
    added.swap(_addedSystems);
    for (auto& system : added)
        InsertSystem(std::move(system));
}

// A type without an entry counts as 0, so negative orders come before such types and positive ones
// after them.
int World::ExecutionOrderOf(std::type_index type) const {
    const auto found = _executionOrders.find(type);
    return found == _executionOrders.end() ? 0 : found->second;
}

// ---- the frame ----

void World::Frame() {
    const FreeHold hold(*this);
    // The count rises before anything else runs, so a routine suspended in the previous frame
    // passes the frame test in WaitIsOver.
    ++time._frameCount;
    _scenes->ProcessRequests();

    const double realSeconds = _clock->NextFrameSeconds();
    // A long stall is cut for the game but not for real time. With a maximum of 0.1 and a time
    // scale of 0.5, a 2 s frame adds 2 s to the real clock, 0.1 to the unscaled delta and 0.05 to
    // game time.
    const double clamped = std::min<double>(realSeconds, time.maximumDeltaTime);
    // Sums stay in double precision; the float readings are rounded from them.
    const double gameSeconds = clamped * time._timeScale;
    time._realtime += realSeconds;
    time._unscaledDeltaTime = static_cast<float>(clamped);
    time._deltaTime = static_cast<float>(gameSeconds);
    time._time += gameSeconds;
    time._fixedAccumulator += gameSeconds;

    // What came alive since the last start step starts before the physics steps reach it; what the
    // steps or the input make starts before the updates.
    RunStarts();
    RunFixedSteps();
    ForEachSystem([&](WorldSystem& system) { system.Input(*this); });
    RunStarts();
    RunUpdates();
    RunRoutines();
    ForEachSystem([&](WorldSystem& system) { system.LateFrame(*this); });
    // Destroys that are due run after the last game callbacks and before Render, so the systems
    // draw without those objects. Compacting is done here because no frame list is being walked.
    RunDestroys();
    CompactFrameLists();
    ForEachSystem([&](WorldSystem& system) { system.Render(*this); });
}

void World::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

// Runs whole frames, so it may overshoot by part of one; zero or negative seconds run none. The
// small tolerance stops a rounded sum, such as three frames of 1/60 s for 0.05 s, from costing an
// extra frame. The loop ends through the clock's own seconds, so the clock must advance.
void World::RunRealSeconds(double seconds) {
    const double end = time.realtimeSinceStartup() + seconds - 1e-9;
    while (time.realtimeSinceStartup() < end)
        Frame();
}

// Spends the accumulated game time in equal steps and carries the rest over. With a step of 0.02,
// a frame of 0.05 s runs two steps and leaves 0.01 for the next frame.
void World::RunFixedSteps() {
    int steps = 0;
    // The step is a float (0.1 x 0.02 is not exact): a tolerance of a ten-thousandth of a step keeps
    // 1/60 s frames at a step of time scale x 0.02 at 50 steps a real second, not 49.
    while (time._fixedAccumulator >= time._fixedDeltaTime * (1 - 1e-4)) {
        // At the limit the remaining time is dropped rather than carried over, otherwise slow
        // frames would pile up ever more steps for the frames after them.
        if (steps == time.maximumStepsPerFrame) {
            time._fixedAccumulator = 0;
            break;
        }
        // What an earlier step of this frame made starts before this step reaches it.
        if (steps > 0) RunStarts();
        const float step = time._fixedDeltaTime;
        time._inFixedStep = true;
        // The size is read once per step: a component that joins during the step is first called
        // in the next one, and one that leaves has its slot nulled, which the loop skips.
        const std::size_t count = _fixedList.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* component = _fixedList[i])
                Guarded(*component, "FixedUpdate", [&] { component->FixedUpdate(); });
        ForEachSystem([&](WorldSystem& system) { system.FixedStep(*this, step); });
        time._inFixedStep = false;
        // Because of the tolerance this can leave a tiny negative rest, which the next frame's
        // time makes up.
        time._fixedAccumulator -= step;
        ++time._fixedStepCount;
        ++steps;
    }
}

void World::RunStarts() {
    // Starts may make new components; they start in this same phase.
    while (!_pendingStart.empty()) {
        std::vector<Handle<Component>> batch;
        // Swapping the queue out lets Start callbacks append to _pendingStart without disturbing
        // the loop over the batch.
        batch.swap(_pendingStart);
        // The sort is stable, so components of equal order start in the order they were queued.
        // Handles whose component is gone sort as 0 and are skipped below.
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Handle<Component>& a, const Handle<Component>& b) {
                             const int orderA = a ? a->_executionOrder : 0;
                             const int orderB = b ? b->_executionOrder : 0;
                             return orderA < orderB;
                         });
        for (const auto& handle : batch) {
            Component* component = handle.Get();
            if (!component || component->_started) continue;
            // Cleared before the enabled check, so that a component skipped here can be queued
            // again by ActivateComponent.
            component->_pendingStart = false;
            // A component disabled in the meantime starts when it is next enabled.
            if (!component->isActiveAndEnabled()) continue;
            // Set before the call: if Start disables and re-enables its own component,
            // ActivateComponent then puts it on the frame lists instead of queueing a second
            // Start.
            component->_started = true;
            Guarded(*component, "Start", [&] { component->Start(); });
            // Start may have destroyed or disabled its component, so both are checked again before
            // it joins the lists.
            if (handle && component->isActiveAndEnabled()) AddToFrameLists(*component);
        }
    }
}

void World::RunUpdates() {
    // Components added during the pass wait for the next frame. One that is disabled and enabled
    // again after its Update gets a new slot beyond this count, so it is not updated twice.
    const std::size_t count = _updateList.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = _updateList[i])
            Guarded(*component, "Update", [&] { component->Update(); });
}

void World::RunDestroys() {
    // Destroys requested by OnDestroy handlers are carried out in the same pass, in the order asked.
    const double now = time.time() + 1e-9;
    for (;;) {
        // Entries not yet due move to the front and due ones to the back, both keeping their
        // order. The due ones leave _destroys before any callback runs, because callbacks may
        // append to it; the loop then looks again until nothing is due.
        const auto due =
            std::stable_partition(_destroys.begin(), _destroys.end(),
                                  [&](const DelayedDestroy& entry) { return entry.dueTime > now; });
        if (due == _destroys.end()) return;
        std::vector<DelayedDestroy> batch(std::make_move_iterator(due),
                                          std::make_move_iterator(_destroys.end()));
        _destroys.erase(due, _destroys.end());
        for (const DelayedDestroy& entry : batch) {
            // An earlier entry of the batch may have destroyed this target already, or it was
            // asked for twice; the handle is then empty.
            Object* target = entry.target.Get();
            if (!target) continue;
            if (entry.isComponent)
                DestroyComponentNow(*static_cast<Component*>(target));
            else
                DestroyObjectNow(*static_cast<GameObject*>(target));
        }
    }
}

// ---- frame lists ----

void World::AddToFrameLists(Component& component) {
    if (component._wantsUpdate && component._updateSlot < 0) {
        component._updateSlot = static_cast<int>(_updateList.size());
        _updateList.push_back(&component);
    }
    if (component._wantsFixedUpdate && component._fixedSlot < 0) {
        component._fixedSlot = static_cast<int>(_fixedList.size());
        _fixedList.push_back(&component);
    }
}

void World::RemoveFromFrameLists(Component& component) {
    // The entry is nulled, not erased: a walk by index may be under way, and erasing would shift
    // later components past it and spoil their stored slots.
    if (component._updateSlot >= 0) {
        _updateList[static_cast<std::size_t>(component._updateSlot)] = nullptr;
        component._updateSlot = -1;
        _framelistsDirty = true;
    }
    if (component._fixedSlot >= 0) {
        _fixedList[static_cast<std::size_t>(component._fixedSlot)] = nullptr;
        component._fixedSlot = -1;
        _framelistsDirty = true;
    }
}

void World::CompactFrameLists() {
    if (!_framelistsDirty) return;
    _framelistsDirty = false;
    std::erase(_updateList, nullptr);
    std::erase(_fixedList, nullptr);
    // Erasing the nulls moves components down, so the stored slots are renumbered. With A, null,
    // B, the slot of B goes from 2 to 1.
    for (std::size_t i = 0; i < _updateList.size(); ++i)
        _updateList[i]->_updateSlot = static_cast<int>(i);
    for (std::size_t i = 0; i < _fixedList.size(); ++i)
        _fixedList[i]->_fixedSlot = static_cast<int>(i);
}

// ---- objects and their lifecycle ----

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    // Without a parent the active scene makes and owns the object as a root; with one, the
    // parent's child list owns it. The returned reference is not an owner.
    if (!parent) return _scenes->GetActiveScene().CreateGameObject(std::move(name));
    GameObject& parentObject = parent->gameObject();
    parentObject._children.push_back(
        std::make_unique<GameObject>(*this, parentObject.scene(), std::move(name)));
    GameObject& child = *parentObject._children.back();
    child._transform._parent = parent;
    // A child made under an inactive object starts out inactive in the hierarchy, so components
    // added to it are not awoken on attachment.
    child._activeInHierarchy = parentObject._activeInHierarchy;
    // Made under an object that is going (from its OnDestroy): it never comes alive.
    if (parentObject._destroyed) {
        child._destroyed = true;
        child.Kill();
    }
    return child;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    return Instantiate(prefab, Vector3(0), Quaternion(1, 0, 0, 0), parent, false);
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return Instantiate(prefab, position, rotation, parent, true);
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent, bool place) {
    BeginBuild();
    GameObject& root = CreateGameObject(prefab.name, parent);
    // The pose is set before the build function runs, so what it adds can already read the final
    // place.
    if (place) root.transform().SetPositionAndRotation(position, rotation);
    try {
        if (prefab.build) prefab.build(root);
    } catch (...) {
        // A copy that fails to build never comes alive.
        AbandonBuild();
        DestroyObjectNow(root);
        throw;
    }
    EndBuild();
    return root;
}

void World::BeginBuild() {
    // Builds nest when a prefab's build function instantiates another prefab. While the depth is
    // above 0, attached components are collected instead of awoken, so the whole tree stands
    // before the first Awake.
    ++_buildDepth;
}

void World::AbandonBuild() {
    // An inner failure keeps the list, since the outer build may catch it and go on with its own
    // components; EndBuild skips those that were destroyed.
    if (--_buildDepth == 0) _builtComponents.clear();
}

void World::EndBuild() {
    // With one prefab built inside another the depth goes 1, 2, 1, 0, and the components of both
    // are awoken together at 0, sorted by execution order across the two.
    if (--_buildDepth > 0) return;
    std::vector<Handle<Component>> built;
    built.swap(_builtComponents);
    std::stable_sort(built.begin(), built.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
        const int orderA = a ? a->_executionOrder : 0;
        const int orderB = b ? b->_executionOrder : 0;
        return orderA < orderB;
    });
    for (const auto& handle : built) {
        Component* component = handle.Get();
        // Checked per component at its turn, because an Awake earlier in the batch may have
        // awoken, destroyed or deactivated it.
        if (component && !component->_awoken && !component->_destroying &&
            component->gameObject().activeInHierarchy())
            AwakeComponent(*component);
    }
}

void World::OnComponentAttached(Component& component) {
    if (component.gameObject().isDestroyed()) {
        // Added from an OnDestroy of the object: it is never created, so it is never destroyed either.
        component._destroying = true;
        component.Kill();
    } else if (_buildDepth > 0)
        _builtComponents.emplace_back(&component);
    else if (component.gameObject().activeInHierarchy())
        AwakeComponent(component);
}

void World::AwakeComponent(Component& component) {
    const FreeHold hold(*this);
    // Set before the call, so an Awake that throws still counts and the component gets its
    // OnDestroy later.
    component._awoken = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    if (component.isActiveAndEnabled()) ActivateComponent(component);
}

void World::ActivateComponent(Component& component) {
    // _enableNotified records that OnEnable was called without an OnDisable since, which keeps the
    // two strictly alternating.
    if (component._enableNotified) return;
    const FreeHold hold(*this);
    component._enableNotified = true;
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    // OnEnable may have disabled or destroyed its own component; it must then reach neither the
    // frame lists nor the start queue.
    if (!component._enableNotified || !component.isActiveAndEnabled()) return;
    if (component._started) {
        AddToFrameLists(component);
    } else if (!component._pendingStart) {
        component._pendingStart = true;
        _pendingStart.emplace_back(&component);
    }
}

void World::DeactivateComponent(Component& component) {
    // Leaving the lists comes first, so no update reaches the component once OnDisable has run. A
    // queued start stays queued; RunStarts drops it if the component is still disabled.
    RemoveFromFrameLists(component);
    if (!std::exchange(component._enableNotified, false)) return;
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::Destroy(GameObject& object, float delay) {
    // The request waits for RunDestroys, even with no delay. The delay counts in game time and
    // negative values count as 0.
    _destroys.push_back({Handle<Object>(&object), false, time.time() + std::max(0.0f, delay)});
}

void World::Destroy(Component& component, float delay) {
    // The flag tells RunDestroys which type to cast the common Object handle back to, so it must
    // match the target.
    _destroys.push_back({Handle<Object>(&component), true, time.time() + std::max(0.0f, delay)});
}

void World::DestroyImmediate(GameObject& object) {
    DestroyObjectNow(object);
}

void World::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
}

void World::DestroyObjectNow(GameObject& object) {
    if (object._destroyed) return;
    const FreeHold hold(*this);
    // Marked before the callbacks, so a nested destroy of the same object returns at once and
    // children created under it do not come alive.
    object.MarkDestroyed();
    TearDown(object);
    // The parent and the position among the siblings are looked up after the callbacks, which may
    // have changed the tree. Ownership then moves to _awaitingFree, so references held further up
    // the call stack stay valid for now.
    if (GameObject* parent = object.parent()) {
        auto& siblings = parent->_children;
        const auto found = std::find_if(siblings.begin(), siblings.end(),
                                        [&](const auto& sibling) { return sibling.get() == &object; });
        if (found == siblings.end()) return;
        _awaitingFree.push_back(std::move(*found));
        siblings.erase(found);
    } else {
        _awaitingFree.push_back(object.scene().TakeRoot(object));
    }
}

void World::TearDown(GameObject& object) {
    // Children last to first, then this object's components last to first. A callback may destroy an
    // ancestor meanwhile, which walks this object again: what is already retired is skipped.
    for (std::size_t i = object._children.size(); i-- > 0;)
        if (i < object._children.size()) TearDown(*object._children[i]);
    // The size is tested again at each index because a callback may have removed components and
    // shortened the list.
    for (std::size_t i = object._components.size(); i-- > 0;)
        if (i < object._components.size() && !object._components[i]->_destroying)
            RetireComponent(*object._components[i]);
    object.Kill();
}

void World::RetireComponent(Component& component) {
    component._destroying = true;
    // Routines are matched to their owner through its handle, so they must be stopped before Kill
    // at the end.
    StopRoutinesOf(component);
    RemoveFromFrameLists(component);
    if (component._awoken) {
        // Cleared before OnDisable runs, so a disable from inside the callback does not call it a
        // second time.
        if (std::exchange(component._enableNotified, false))
            Guarded(component, "OnDisable", [&] { component.OnDisable(); });
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    component.Kill();
}

void World::DestroyComponentNow(Component& component) {
    if (component._destroying) return;
    const FreeHold hold(*this);
    RetireComponent(component);
    auto& owned = component.gameObject()._components;
    const auto found =
        std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (found == owned.end()) return;
    _awaitingFree.push_back(std::move(*found));
    owned.erase(found);
}

void World::FreeDestroyed() {
    // Their callbacks have all run; what a destructor destroys joins the next round.
    while (!_awaitingFree.empty()) {
        std::vector<std::unique_ptr<Object>> batch;
        // The batch is destroyed at the end of this scope. Destructors may push to _awaitingFree
        // meanwhile, which is why it was swapped out first.
        batch.swap(_awaitingFree);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Scenes own whole trees through their roots, so keeping a child keeps everything under its
    // root.
    GameObject& root = object.transform().root().gameObject();
    Scene& kept = _scenes->keptScene();
    if (&root.scene() == &kept) return;
    kept.AdoptRoot(root.scene().TakeRoot(root), kept.rootCount());
    // This comes after the handover, because TakeRoot has to be asked of the scene that still owns
    // the root.
    root.MoveToScene(kept);
}

GameObject* World::Find(const std::string& name) const {
    GameObject* found = nullptr;
    // Searches depth first, a parent before its children, and stops at the first match. Destroyed
    // objects are passed over with everything below them; inactive ones are found.
    const std::function<void(GameObject&)> search = [&](GameObject& object) {
        if (found || object.isDestroyed()) return;
        if (object.name == name) {
            found = &object;
            return;
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            search(object.GetChild(i));
    };
    ForEachRoot(search);
    return found;
}

// ---- routines ----

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    Routine::Coroutine coroutine = routine.Release();
    if (!coroutine) return {};
    if (owner._destroying || !owner.gameObject().activeInHierarchy()) {
        log.Warning("Routine not started: '" + owner.gameObject().name + "' is inactive");
        coroutine.destroy();
        return {};
    }
    coroutine.promise().world = this;
    const uint64_t id = _nextRoutineId++;
    _routineSlots.emplace(id, _routines.size());
    _routines.push_back({id, Handle<Component>(&owner), coroutine});
    // A copy is used because the routine runs to its first wait right here and may start others,
    // which can reallocate _routines. Stopping goes by id for the same reason.
    RoutineEntry entry = _routines.back();
    if (Resume(entry)) StopRoutine({id});
    return {id};
}

// Returns true when the routine is over, by finishing, failing or being stopped; the caller must
// then free it through StopRoutine.
bool World::Resume(RoutineEntry& entry) {
    const FreeHold hold(*this);
    Routine::Coroutine coroutine = entry.coroutine;
    auto& promise = coroutine.promise();
    // A routine may stop itself (or destroy its owner, also from a routine it starts) while it runs; its
    // frame is freed after it yields.
    promise.running = true;
    coroutine.resume();
    promise.running = false;
    if (promise.stopRequested) return true;
    if (auto error = std::exchange(promise.error, nullptr)) {
        LogRoutineFailure(entry, error);
        return true;
    }
    return coroutine.done();
}

void World::LogRoutineFailure(const RoutineEntry& entry, const std::exception_ptr& error) {
    // The routine may have destroyed its owner before failing, so the handle can be empty.
    const std::string owner = entry.owner ? entry.owner->gameObject().name : "a destroyed object";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        log.Error("Routine of '" + owner + "' failed: " + failure.what());
    } catch (...) {
        log.Error("Routine of '" + owner + "' failed");
    }
}

// The pointer leads into _routines and holds until that vector grows or is compacted. Ids are not
// reused, so the handle of an ended routine finds nothing.
World::RoutineEntry* World::FindRoutine(uint64_t id) {
    const auto slot = _routineSlots.find(id);
    return slot == _routineSlots.end() ? nullptr : &_routines[slot->second];
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (RoutineEntry* entry = FindRoutine(handle.id)) StopEntry(*entry);
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& entry : _routines)
        if (entry.owner.Get() == &owner && entry.coroutine) StopEntry(entry);
}

void World::StopEntry(RoutineEntry& entry) {
    // A coroutine may be destroyed only while suspended. A running one is just flagged; Resume
    // sees the flag after the next yield and reports it as over.
    if (entry.coroutine.promise().running) {
        entry.coroutine.promise().stopRequested = true;
        return;
    }
    entry.coroutine.destroy();
    // The entry stays in place with an empty coroutine so that other slots remain right;
    // RunRoutines removes it later.
    entry.coroutine = nullptr;
    _routineSlots.erase(entry.id);
}

bool World::IsRoutineRunning(const RoutineHandle& handle) const {
    // A routine that stopped itself still counts as running until it yields and is freed.
    return _routineSlots.contains(handle.id);
}

std::size_t World::routineCount() const {
    return _routineSlots.size();
}

bool World::WaitIsOver(const Routine::promise_type& promise) const {
    // A wait lasts at least until the next frame: one suspended in frame 7 is not looked at before
    // frame 8, even if its condition already holds.
    if (time.frameCount() <= promise.suspendedAtFrame) return false;
    switch (promise.wait.kind) {
    case Wait::Kind::NextFrame:
        return true;
    case Wait::Kind::GameSeconds:
        return time.time() >= promise.deadline - 1e-9;
    case Wait::Kind::RealSeconds:
        return time.realtimeSinceStartup() >= promise.deadline - 1e-9;
    case Wait::Kind::Until:
        return !promise.wait.condition || promise.wait.condition();
    }
    return true;
}

void World::RunRoutines() {
    // Routines started during the pass have already run to their first wait in StartRoutine, so
    // they are left for the next frame.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry entry = _routines[i];
        if (!entry.coroutine) continue;
        bool over = false;
        try {
            over = WaitIsOver(entry.coroutine.promise());
        } catch (...) {
            // A condition that throws ends its routine like a failure inside it.
            LogRoutineFailure(entry, std::current_exception());
            StopRoutine({entry.id});
            continue;
        }
        if (over && Resume(entry)) StopRoutine({entry.id});
    }
    // The routines that ended leave; those that go on keep their order and move down to their new slots.
    std::size_t kept = 0;
    for (RoutineEntry& entry : _routines) {
        if (!entry.coroutine) continue;
        _routineSlots[entry.id] = kept;
        // With slots 0, 1, 2 and the routine in 1 ended, the one in 2 moves to 1. The write
        // position does not pass the read position, so no entry is overwritten before it is read.
        _routines[kept++] = entry;
    }
    _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(kept), _routines.end());
}

} // namespace engine
