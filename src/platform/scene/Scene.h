#pragma once
// A loaded scene: a named list of root objects. Objects in a scene are live: their hooks run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// A number no other scene of this run has had, so a stale request can't hit a newer scene.
    uint64_t Id() const { return id_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    /// Takes ownership of a detached object as a root and wakes its subtree.
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    /// Releases a root object (no hooks run); null when `root` is not one of this scene's roots.
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    /// Root by name, or null.
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class GameObject;

    std::string name_;
    uint64_t id_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
