#pragma once
// Loaded scenes by name from "Scenes/<name>". Loads and unloads are asynchronous: a request
// completes at the end of the next frame, then listeners hear of each finished load.
// A single load replaces every loaded scene; objects marked to survive live in a scene of
// their own that is never unloaded.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace platform {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    SceneManager();
    ~SceneManager();

    /// The scene new objects go to: the last scene loaded in single mode (or the first loaded).
    Scene& ActiveScene();
    /// Loaded scenes in load order, without the survivors' scene.
    std::vector<Scene*> LoadedScenes() const;
    /// The scene that holds objects marked to survive loads.
    Scene& SurvivorScene() { return *survivors_; }
    /// First loaded scene of that name, or null.
    Scene* FindScene(const std::string& name) const;

    /// Loads at once (boot and tests); false when the scene file is missing or unusable.
    bool LoadScene(const std::string& name, LoadSceneMode mode);
    /// Queues a load that completes at the end of the next frame.
    void LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    /// Queues the unload of `scene` (it keeps running until then).
    void UnloadSceneAsync(Scene& scene);
    /// Moves a root object (or the root of its tree) into the survivors' scene.
    void DontDestroyOnLoad(GameObject& obj);

    /// Called after each completed load.
    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int id);

    /// Completes the queued operations whose frame has passed (engine, end of frame).
    void CompletePending();
    /// Destroys every scene, survivors included (engine shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        uint64_t sceneId;
        int64_t frame;
    };

    void DestroyScene(Scene& scene);
    void Finish(const Pending& op);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    std::map<int, LoadedListener> listeners_;
    int nextListener_ = 1;
};

}  // namespace platform
