#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;
class World;

/// Progress of a background scene operation.
struct SceneOperation {
    bool isDone = false;
};

/// Builds the contents of a scene: the objects it creates become the scene's roots.
using SceneBuilder = std::function<void(Scene& scene)>;

/// The registry of scene builders by name, the build list, and the open scenes. Requests made during a
/// frame are carried out at the start of the next one.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    /// Registers a builder and appends the scene to the build list.
    void Register(const std::string& name, SceneBuilder builder);
    /// Registers a builder for a scene that is not in the build list (loaded by name only).
    void RegisterUnlisted(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    /// Names in build order; a scene's build index is its position here.
    const std::vector<std::string>& buildList() const { return _buildList; }
    int BuildIndexOf(const std::string& name) const;

    /// Opens `name` next to the open scenes at the start of the next frame. Unknown names fail at once
    /// (nullptr, with an error in the log).
    std::shared_ptr<SceneOperation> LoadSceneAdditive(const std::string& name);
    /// Closes every open scene (objects kept across loads survive) and opens the scene at `buildIndex`,
    /// at the start of the next frame.
    std::shared_ptr<SceneOperation> LoadScene(int buildIndex);
    /// Destroys the open scene `name` at the start of the next frame; the operation is done from then.
    /// A scene that is not open fails at once (nullptr, with an error in the log).
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    /// Opens a scene now, outside the frame (start-up and tests).
    Scene& LoadSceneNow(const std::string& name);

    std::size_t sceneCount() const { return _open.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *_open[index]; }
    Scene* GetSceneByName(const std::string& name) const;
    /// The scene new objects go to when they are made without a parent.
    Scene& GetActiveScene() const;
    void SetActiveScene(Scene& scene);
    /// The scene of objects kept across loads.
    Scene& keptScene() const { return *_kept; }

    /// Carries out the requests of the previous frame (called by the world at the start of a frame).
    void ProcessRequests();
    /// Destroys every scene (world shutdown).
    void CloseAll();

private:
    struct Request {
        enum class Kind { Load, LoadSingle, Unload } kind;
        std::string name;
        std::shared_ptr<SceneOperation> operation;
    };

    const SceneBuilder* FindEntry(const std::string& name) const;
    void Close(Scene& scene);

    World& _world;
    // Looked up by name, so registering a long list of scenes takes time in proportion to its length.
    std::unordered_map<std::string, SceneBuilder> _entries;
    std::vector<std::string> _buildList;
    std::unordered_map<std::string, int> _buildIndices;
    std::vector<std::unique_ptr<Scene>> _open;
    std::unique_ptr<Scene> _kept;
    Scene* _active = nullptr;
    std::vector<Request> _requests;
};

} // namespace engine
