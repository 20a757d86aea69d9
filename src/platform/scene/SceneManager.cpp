/*
 * Tracks the loaded scenes, the active one, and a separate scene whose objects outlive single
 * loads. Asynchronous requests only join a queue; CompletePending takes out those made in an
 * earlier frame and hands each to Finish, which loads or unloads. Both routes remove scenes
 * through DestroyScene, which also picks a new active scene when the old one goes.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

namespace platform {

SceneManager::SceneManager() : survivors_(std::make_unique<Scene>("DontDestroyOnLoad")) {}
SceneManager::~SceneManager() = default;

Scene& SceneManager::ActiveScene() {
    if (!active_) {
        // Objects created before any scene was loaded need a home.
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        active_ = scenes_.back().get();
    }
    return *active_;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* SceneManager::FindScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const std::string path = "Scenes/" + name;
    auto text = Resources::LoadText(path);
    // Reading comes before any destruction, so a missing file leaves the current scenes untouched.
    if (!text) return false;
    auto roots = SceneLoader::LoadScene(path, *text);
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) DestroyScene(*scenes_.back());
        active_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    // An additive load becomes active only when nothing else is, for example as the very first
    // load.
    if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
    if (mode == LoadSceneMode::Single) Time::MarkLevelLoaded();
    for (auto& root : roots) scene.AddRoot(std::move(root));
    Trace::Emit("scene", {{"action", "load"}, {"name", name}});
    // Iterating a copy lets a listener add or remove listeners during the loop; one removed here
    // is still called for this load.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(scene, mode);
    return true;
}

void SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    pending_.push_back({name, mode, false, 0, Time::FrameCount()});
}

void SceneManager::UnloadSceneAsync(Scene& scene) {
    // Holds the id, not a pointer, because a single load may destroy the scene before this request
    // completes.
    pending_.push_back(
        {scene.Name(), LoadSceneMode::Additive, true, scene.Id(), Time::FrameCount()});
}

void SceneManager::DontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->Parent()) root = root->Parent();
    Scene* from = root->GetScene();
    if (!from || from == survivors_.get()) return;
    auto owned = from->TakeRoot(root);
    if (owned) survivors_->AddRoot(std::move(owned));
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
    listeners_.erase(id);
}

void SceneManager::CompletePending() {
    const int64_t now = Time::FrameCount();
    std::vector<Pending> due;
    // Requests from the current frame stay queued: one made in frame 10 is kept while now is 10
    // and due when it is 11. The stable split keeps request order.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Pending& p) { return p.frame >= now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // Due entries leave the queue before they run, since a finished load calls listeners that may
    // queue more.
    pending_.erase(split, pending_.end());
    for (const auto& op : due) Finish(op);
}

void SceneManager::Finish(const Pending& op) {
    if (!op.unload) {
        LoadScene(op.name, op.mode);
        return;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](auto& s) { return s->Id() == op.sceneId; });
    if (it == scenes_.end()) return;  // already replaced by a single load
    DestroyScene(**it);
    Trace::Emit("scene", {{"action", "unload"}, {"name", op.name}});
}

// The loop ends only because DestroyNow takes each root out of the scene. The erase frees `scene`,
// so callers must not use the reference afterwards.
void SceneManager::DestroyScene(Scene& scene) {
    Engine& engine = Engine::Current();
    while (!scene.Roots().empty()) engine.DestroyNow(*scene.Roots().back());
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (active_ == &scene) active_ = nullptr;
    if (it != scenes_.end()) scenes_.erase(it);
    // With A active and B and C also loaded, destroying A makes B active.
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

void SceneManager::UnloadAll() {
    pending_.clear();
    while (!scenes_.empty()) DestroyScene(*scenes_.back());
    Engine& engine = Engine::Current();
    while (!survivors_->Roots().empty()) engine.DestroyNow(*survivors_->Roots().back());
}

}  // namespace platform
