/*
 * Builds and edits a tree of objects that own their children, and decides when the components on
 * them wake, go live or stop. Changes to the parent, scene or own active flag end in
 * RefreshActivation, which recomputes activeInHierarchy_ for the subtree and then lets
 * SyncComponent compare each component's state with what it should be. New parents and layers are
 * also reported to the watcher through MarkChanged. Parent and scene pointers must be set before
 * that refresh, since both passes read them.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectWatcher.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components: a component may still look at its children in its dtor.
    children_.clear();
    components_.clear();
    // A marked object sits in the watcher's list as a raw pointer, so it has to be taken out
    // before the memory goes.
    if (watcher_) watcher_->Forget(*this);
}

void GameObject::MarkChanged() {
    if (watcher_) watcher_->Mark(*this);
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    if (parent) return parent->AdoptChild(std::move(obj));
    return Engine::Current().Scenes().ActiveScene().AddRoot(std::move(obj));
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("{}: layer {} is outside 0-31; kept {}", Path(), layer, layer_);
        return;
    }
    // An unchanged layer returns before the mark and the counter, so neither the watcher nor
    // caches that compare LayerChanges() see a false change.
    if (layer == layer_) return;
    MarkChanged();
    ++layerChanges_;
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* node = this;
    size_t start = 0;
    // "Body/Arm" first looks for "Body", then restarts at index 5 for "Arm". The first child with
    // a matching name is followed without backtracking, and an empty path looks for a child with
    // an empty name, not for this object.
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is refused too;
    // either case would close the parent chain into a loop.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("{}: cannot become a child of its own descendant {}", Path(),
                       parent->Path());
            return;
        }
    }
    // The owner of a detached root is a unique_ptr outside the tree, so Detach has nothing to hand
    // over here.
    if (!parent_ && !scene_) {
        Log::Error("{}: a detached root cannot be reparented; adopt it instead", Path());
        return;
    }
    // The world pose depends on the parent chain, so it is read before Detach breaks that chain.
    const glm::vec3 worldPos = transform_.Position();
    const glm::quat worldRot = transform_.Rotation();
    const glm::vec3 worldScale = transform_.LossyScale();
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    transform_.MarkDirty();
    MarkChanged();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. The 1e-6 floor
        // keeps a parent scale of zero from dividing by zero.
        transform_.SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    RefreshActivation();
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The scene goes to the whole subtree before the refresh, because SyncComponent wakes nothing
    // while scene_ is null. Under a detached parent the child therefore stays dormant.
    ref.SetSceneRecursive(scene_);
    ref.transform_.MarkDirty();
    ref.RefreshActivation();
    return ref;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, ContactHearing hearing,
                                    StepHooks hooks) {
    // Stored before the component is handed over, as that call can register it with the engine and
    // run Awake at once.
    component->contactHooks_ = hearing;
    component->stepHooks_ = hooks;
    return AddComponent(std::move(component));
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    ++Component::revision_;
    components_.push_back(std::move(component));
    SyncComponent(ref);
    return ref;
}

// Hands ownership to the caller, and dropping the result destroys this object. scene_ and the
// active flags stay as they were, so the caller must update them.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](auto& c) { return c.get() == this; });
        auto owned = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return owned;
    }
    return scene_ ? scene_->TakeRoot(this) : nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::RefreshActivation() {
    // The whole subtree's flags first, so an Awake finds the active objects below and beside it.
    RefreshActiveFlags();
    SyncComponents();
}

void GameObject::RefreshActiveFlags() {
    // Reads the parent's flag, so parents must be refreshed before their children.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& child : children_) child->RefreshActiveFlags();
}

void GameObject::SyncComponents() {
    // Hooks may add components or children while we walk: index loops see them too.
    for (size_t i = 0; i < components_.size(); ++i) SyncComponent(*components_[i]);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SyncComponents();
}

void GameObject::SyncComponent(Component& c) {
    if (IsDestroyPending() || c.IsDestroyPending()) return;
    // The flag is set before the hook, so a sync started from inside Awake does not wake the
    // component twice. A disabled component still gets Awake, but no OnEnable.
    if (scene_ && activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        Engine::Current().RegisterComponent(c);
        c.Awake();
    }
    // Worked out after Awake, which may have disabled the component or deactivated the object.
    const bool wanted = scene_ && activeInHierarchy_ && c.enabled_ && c.awoken_;
    if (wanted && !c.live_) {
        c.live_ = true;
        Engine::Current().ComponentBecameLive(c);
        c.OnEnable();
    } else if (!wanted && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
}

}  // namespace platform
