#pragma once
// A node of the scene tree: name, layer, tag, active flag, a Transform and owned components.
// An object either lives in a Scene (its hooks run) or is detached (a template; dormant).
// Parents own their children; scenes own their roots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ContactHooks.h"
#include "platform/scene/Object.h"
#include "platform/scene/StepHooks.h"
#include "platform/scene/Transform.h"

namespace platform {

class Component;
class ObjectWatcher;
class Scene;

class GameObject final : public Object {
public:
    /// A detached object: it belongs to no scene until attached or instantiated.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Creates an object in the active scene (or under `parent`) and wakes it.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Collision and culling layer, 0–31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// Counts layer changes of any object (engine use: caches of layers).
    static uint64_t LayerChanges() { return layerChanges_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own flag; enable/disable hooks run for the subtree that changes.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    /// Child by index in order.
    GameObject& Child(size_t i) const { return *children_[i]; }
    /// Descendant by a "/"-separated path of names, or null.
    GameObject* Find(const std::string& path) const;
    /// The scene the object lives in, or null while detached.
    Scene* GetScene() const { return scene_; }
    /// "Root/Child/Grandchild", for messages.
    std::string Path() const;

    /// Reparents (null: to the scene root), keeping the world pose when `worldPositionStays`.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// Moves a detached object (and its subtree) under this object and wakes it if live.
    GameObject& AdoptChild(std::unique_ptr<GameObject> child);

    /// Adds a component; it wakes at once when the object is live and active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponent(std::move(c), ContactHearingOf<T>(), StepHooksOf<T>());
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    /// As above, telling which contact and per-frame hooks the component's type has (engine use).
    Component& AddComponent(std::unique_ptr<Component> component, ContactHearing hearing,
                            StepHooks hooks);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// First component of type (or interface) T on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// First T in this subtree, depth first, parent before children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T in this subtree, in hierarchy order, appended to `out`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    /// First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class ObjectWatcher;
    friend class Transform;

    /// Tells the watcher, if any, that the object changed.
    void MarkChanged();
    std::unique_ptr<GameObject> Detach();
    void SetSceneRecursive(Scene* scene);
    void RefreshActivation();
    void RefreshActiveFlags();
    void SyncComponents();
    void SyncComponent(Component& c);

    std::string name_;
    int layer_ = 0;
    inline static uint64_t layerChanges_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectWatcher* watcher_ = nullptr;
    int watchCount_ = 0;
    bool watchMarked_ = false;
};

}  // namespace platform
