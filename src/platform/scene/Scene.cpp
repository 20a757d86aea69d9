/*
 * Owns the root objects of a scene and gives each scene its own id, counting up from 1. AddRoot
 * links the object to the scene before refreshing activation, because components wake only when
 * the scene pointer is set.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace platform {

namespace {
uint64_t nextSceneId = 1;
}

Scene::Scene(std::string name) : name_(std::move(name)), id_(nextSceneId++) {}
Scene::~Scene() = default;

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    roots_.push_back(std::move(root));
    ref.parent_ = nullptr;
    ref.SetSceneRecursive(this);
    ref.GetTransform().MarkDirty();
    ref.RefreshActivation();
    return ref;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the root. The object's scene
    // pointer is left for the caller to update.
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

}  // namespace platform
