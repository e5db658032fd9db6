/*
 * Chooses the registry that the static handles and events resolve to. One pointer, current, holds
 * the choice: Of fills it only when it is empty, Scope replaces and later restores it, and a
 * registry clears it on its own destruction if it is the one in use.
 */
#include "game/core/GameInstances.h"

#include "engine/core/World.h"

namespace game {

namespace {

/// The registry of the world in play; none between worlds.
GameInstances* current = nullptr;

} // namespace

GameInstances::GameInstances(engine::World& world)
    : _onWorldEnd(world.OnEndEvent.Add(this, [this] { Clear(); })) {}

GameInstances::~GameInstances() {
    if (current == this) current = nullptr;
}

GameInstances& GameInstances::Of(engine::World& world) {
    GameInstances* registry = world.FindService<GameInstances>();
    if (!registry) registry = &world.AddService<GameInstances>(world);
    if (!current) current = registry;
    return *registry;
}

GameInstances& GameInstances::Current() {
    static GameInstances noWorld;
    return current ? *current : noWorld;
}

// The old pointer is copied before Of runs, because Of may itself set current; a scope opened
// while none is current therefore restores null.
GameInstances::Scope::Scope(engine::World& world) : _before(current) {
    current = &Of(world);
}

GameInstances::Scope::~Scope() {
    current = _before;
}

void GameInstances::Clear() {
#define BENDRUN_CLEAR_HANDLE(Class, name, Type) Class##_##name = nullptr;
    BENDRUN_GAME_INSTANCES(BENDRUN_CLEAR_HANDLE)
#undef BENDRUN_CLEAR_HANDLE
#define BENDRUN_CLEAR_EVENT(Class, name) Class##_##name.Clear();
    BENDRUN_GAME_EVENTS(BENDRUN_CLEAR_EVENT)
#undef BENDRUN_CLEAR_EVENT
}

} // namespace game
