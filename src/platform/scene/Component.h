#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the hooks only while the
// component is enabled and its object is active in a loaded scene; templates (loaded resources
// that were never instantiated) stay dormant.
#include <cstdint>
#include <string>
#include <typeindex>

#include "platform/scene/ContactHooks.h"
#include "platform/scene/Object.h"
#include "platform/scene/StepHooks.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    /// Copies field values, never the owner or the lifecycle state.
    Component(const Component& other)
        : Object(other),
          enabled_(other.enabled_),
          contactHooks_(other.contactHooks_),
          stepHooks_(other.stepHooks_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    /// The object this component is attached to.
    GameObject& Owner() const { return *owner_; }
    /// The owner's transform.
    Transform& GetTransform() const;
    /// Whether the component wants its hooks; the object must be active too.
    bool Enabled() const { return enabled_; }
    /// Enables or disables; fires OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, awake and on an active object in a loaded scene.
    bool IsActiveAndEnabled() const { return live_; }
    /// The registered type name (empty when unregistered).
    const std::string& TypeName() const;
    /// The dynamic type of the component.
    std::type_index Type() const { return typeid(*this); }
    /// True when its type has a hook of its own for any of `phases` (or was made without its
    /// type being known); the physics world gathers and sends contacts only for these.
    bool Hears(ContactHearing phases) const { return HearsAny(contactHooks_, phases); }
    /// Every contact and trigger hook it has of its own.
    ContactHearing Hearing() const { return contactHooks_; }
    /// Counts additions and removals of components anywhere (engine use: cached look-ups).
    static uint64_t Revision() { return revision_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    friend class Engine;
    friend class GameObject;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class ComponentRegistry;

    inline static uint64_t revision_ = 0;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    ContactHearing contactHooks_ = ContactHearing::Both;
    StepHooks stepHooks_ = StepHooks::All;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    int slot_ = -1;
};

}  // namespace platform

#include "platform/scene/GameObject.h"

namespace platform {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace platform
