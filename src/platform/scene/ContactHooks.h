#pragma once
// Tells at compile time which contact and trigger hooks a component type has of its own, so
// the physics world can leave out contacts, and phases of them, that nobody hears.
#include <cstdint>
#include <type_traits>

namespace platform {

/// The hooks a component has of its own, one bit per kind and phase; Collisions, Triggers and
/// Both name every phase of a kind.
enum class ContactHearing : uint8_t {
    None = 0,
    CollisionEnter = 1,
    CollisionStay = 2,
    CollisionExit = 4,
    TriggerEnter = 8,
    TriggerStay = 16,
    TriggerExit = 32,
    Collisions = CollisionEnter | CollisionStay | CollisionExit,
    Triggers = TriggerEnter | TriggerStay | TriggerExit,
    Both = Collisions | Triggers,
};

constexpr ContactHearing operator|(ContactHearing a, ContactHearing b) {
    return static_cast<ContactHearing>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// Whether `hearing` has any of the bits of `phases`.
constexpr bool HearsAny(ContactHearing hearing, ContactHearing phases) {
    return (static_cast<uint8_t>(hearing) & static_cast<uint8_t>(phases)) != 0;
}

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
            const auto bit = [](bool own, ContactHearing phase) {
                return own ? phase : ContactHearing::None;
            };
            return bit(Own(&ContactHookProbe::OnCollisionEnter), ContactHearing::CollisionEnter) |
                   bit(Own(&ContactHookProbe::OnCollisionStay), ContactHearing::CollisionStay) |
                   bit(Own(&ContactHookProbe::OnCollisionExit), ContactHearing::CollisionExit) |
                   bit(Own(&ContactHookProbe::OnTriggerEnter), ContactHearing::TriggerEnter) |
                   bit(Own(&ContactHookProbe::OnTriggerStay), ContactHearing::TriggerStay) |
                   bit(Own(&ContactHookProbe::OnTriggerExit), ContactHearing::TriggerExit);
        } else {
            return ContactHearing::Both;
        }
    }
};

/// Which contact and trigger hooks T (or a base between it and Component) overrides.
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
