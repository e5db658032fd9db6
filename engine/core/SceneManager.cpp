/*
 * Opens and closes scenes by name, mostly through a queue: callers get an operation to watch, and
 * ProcessRequests later carries out the requests in the order they were made. Queued loads run
 * through LoadSceneNow, which lists the scene, runs its builder and closes it again if the builder
 * throws. Open scenes are taken down by Close, which also moves the active pointer off a scene
 * before it is freed. The kept scene is not in the open list, so a single load leaves it alone.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager(World& world)
    : _world(world), _kept(std::make_unique<Scene>(world, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    CloseAll();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    RegisterUnlisted(name, std::move(builder));
    // Registering a name again replaces its builder but keeps its first build index, because
    // emplace refuses the duplicate.
    if (_buildIndices.emplace(name, static_cast<int>(_buildList.size())).second) _buildList.push_back(name);
}

void SceneManager::RegisterUnlisted(const std::string& name, SceneBuilder builder) {
    _entries[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return FindEntry(name) != nullptr;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    const auto found = _buildIndices.find(name);
    return found == _buildIndices.end() ? -1 : found->second;
}

const SceneBuilder* SceneManager::FindEntry(const std::string& name) const {
    const auto found = _entries.find(name);
    return found == _entries.end() ? nullptr : &found->second;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAdditive(const std::string& name) {
    if (!FindEntry(name)) {
        _world.log.Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    // The request holds the name rather than the builder, so a builder registered again before the
    // request runs is the one used.
    _requests.push_back({Request::Kind::Load, name, operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        _world.log.Error("Scene with build index " + std::to_string(buildIndex) +
                         " couldn't be loaded: the build list has " + std::to_string(_buildList.size()) +
                         " scenes");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    _requests.push_back(
        {Request::Kind::LoadSingle, _buildList[static_cast<std::size_t>(buildIndex)], operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) {
        _world.log.Error("Scene '" + name + "' couldn't be unloaded: it is not open");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    _requests.push_back({Request::Kind::Unload, name, operation});
    return operation;
}

Scene& SceneManager::LoadSceneNow(const std::string& name) {
    const SceneBuilder* builder = FindEntry(name);
    // Listed before it is built, so that the builder can find its scene by name and Close can
    // remove it after a failure.
    _open.push_back(std::make_unique<Scene>(_world, name, BuildIndexOf(name)));
    Scene& scene = *_open.back();
    // After a single load has closed everything there is no active scene, so the new one takes
    // over; an additive load leaves the active scene as it is.
    if (!_active) _active = &scene;
    _world.BeginBuild();
    try {
        // A name without a builder opens an empty scene.
        if (builder && *builder) (*builder)(scene);
    } catch (const std::exception& error) {
        // A scene that fails to build is closed again before anything in it came alive.
        _world.log.Error("Scene '" + name + "' failed to load: " + error.what());
        _world.AbandonBuild();
        // This frees the scene, so `scene` must not be used past this point and no reference can
        // be returned.
        Close(scene);
        throw;
    }
    _world.EndBuild();
    return scene;
}

void SceneManager::ProcessRequests() {
    std::vector<Request> requests;
    // Requests made by builders or destructors during the loop land in the emptied list and wait
    // for the next call; the vector being walked does not change.
    requests.swap(_requests);
    for (auto& request : requests) {
        switch (request.kind) {
        case Request::Kind::LoadSingle:
            while (!_open.empty())
                Close(*_open.back());
            [[fallthrough]];
        case Request::Kind::Load:
            try {
                LoadSceneNow(request.name);
            } catch (const std::exception&) {
                // Already logged; the game goes on without the scene.
            }
            break;
        case Request::Kind::Unload:
            // Looked up again because an earlier request in the same batch may have closed it.
            if (Scene* scene = GetSceneByName(request.name)) Close(*scene);
            break;
        }
        // Also set when a load failed: it means the request has been dealt with, not that the
        // scene is open.
        request.operation->isDone = true;
    }
}

// A name can be open twice; the scene opened first is found, and so is the first to be unloaded.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& scene : _open)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

Scene& SceneManager::GetActiveScene() const {
    if (_active) return *_active;
    if (!_open.empty()) return *_open.front();
    return *_kept;
}

void SceneManager::SetActiveScene(Scene& scene) {
    _active = &scene;
}

void SceneManager::Close(Scene& scene) {
    if (_active == &scene) _active = nullptr;
    // Set before the roots go, so code that runs during their destruction can tell that the scene
    // is closing.
    scene._loaded = false;
    // The count is read anew each round, because destroying one root may remove or add others.
    while (scene.rootCount() > 0)
        _world.DestroyObjectNow(scene.GetRoot(scene.rootCount() - 1));
    std::erase_if(_open, [&](const auto& open) { return open.get() == &scene; });
    // The longest open of the remaining scenes becomes active.
    if (!_active && !_open.empty()) _active = _open.front().get();
}

// Can be called more than once: the destructor calls it too, and then finds nothing left if the
// world has already shut down.
void SceneManager::CloseAll() {
    while (!_open.empty())
        Close(*_open.back());
    if (_kept)
        while (_kept->rootCount() > 0)
            _world.DestroyObjectNow(_kept->GetRoot(_kept->rootCount() - 1));
}

} // namespace engine
