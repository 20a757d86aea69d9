#pragma once
// Tells at compile time whether a component type has contact or trigger hooks of its own, so
// the physics world can leave out contacts nobody hears.
#include <type_traits>

namespace platform {

class Collider;
class Component;
struct Collision;

// Names T's hooks from a class derived from it, where protected members are reachable; a hook
// T does not override is still Component's own. A final or otherwise unreachable type counts as
// listening.
template <class T>
struct ContactHookProbe : T {
    template <class M>
    static constexpr bool Own(M) {
        return !std::is_same_v<M, void (Component::*)(const Collision&)> &&
               !std::is_same_v<M, void (Component::*)(Collider&)>;
    }
    static constexpr bool Any() {
        if constexpr (requires {
                          &ContactHookProbe::OnCollisionEnter;
                          &ContactHookProbe::OnCollisionStay;
                          &ContactHookProbe::OnCollisionExit;
                          &ContactHookProbe::OnTriggerEnter;
                          &ContactHookProbe::OnTriggerStay;
                          &ContactHookProbe::OnTriggerExit;
                      }) {
            return Own(&ContactHookProbe::OnCollisionEnter) ||
                   Own(&ContactHookProbe::OnCollisionStay) ||
                   Own(&ContactHookProbe::OnCollisionExit) ||
                   Own(&ContactHookProbe::OnTriggerEnter) ||
                   Own(&ContactHookProbe::OnTriggerStay) || Own(&ContactHookProbe::OnTriggerExit);
        } else {
            return true;
        }
    }
};

/// Whether T (or a base between it and Component) overrides a contact or trigger hook.
template <class T>
constexpr bool HasContactHooks() {
    if constexpr (std::is_final_v<T>) {
        return true;
    } else {
        return ContactHookProbe<T>::Any();
    }
}

}  // namespace platform
