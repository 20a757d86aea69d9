#pragma once
// Tells at compile time whether a component type has contact or trigger hooks of its own, so
// the physics world can leave out contacts nobody hears.
#include <cstdint>
#include <type_traits>

namespace platform {

/// The kinds of hooks a component has of its own: collision hooks, trigger hooks, or both.
enum class ContactHearing : uint8_t { None = 0, Collisions = 1, Triggers = 2, Both = 3 };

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
    static constexpr ContactHearing Hearing() {
        if constexpr (requires {
                          &ContactHookProbe::OnCollisionEnter;
                          &ContactHookProbe::OnCollisionStay;
                          &ContactHookProbe::OnCollisionExit;
                          &ContactHookProbe::OnTriggerEnter;
                          &ContactHookProbe::OnTriggerStay;
                          &ContactHookProbe::OnTriggerExit;
                      }) {
            const bool collisions = Own(&ContactHookProbe::OnCollisionEnter) ||
                                    Own(&ContactHookProbe::OnCollisionStay) ||
                                    Own(&ContactHookProbe::OnCollisionExit);
            const bool triggers = Own(&ContactHookProbe::OnTriggerEnter) ||
                                  Own(&ContactHookProbe::OnTriggerStay) ||
                                  Own(&ContactHookProbe::OnTriggerExit);
            return static_cast<ContactHearing>((collisions ? 1 : 0) | (triggers ? 2 : 0));
        } else {
            return ContactHearing::Both;
        }
    }
};

/// Which of contact and trigger hooks T (or a base between it and Component) overrides.
template <class T>
constexpr ContactHearing ContactHearingOf() {
    if constexpr (std::is_final_v<T>) {
        return ContactHearing::Both;
    } else {
        return ContactHookProbe<T>::Hearing();
    }
}

/// Whether T (or a base between it and Component) overrides a contact or trigger hook.
template <class T>
constexpr bool HasContactHooks() {
    return ContactHearingOf<T>() != ContactHearing::None;
}

}  // namespace platform
