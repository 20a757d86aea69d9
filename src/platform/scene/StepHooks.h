#pragma once
// Tells at compile time which per-frame hooks a component type has of its own, so the engine
// walks only the components that do something in each of them.
#include <cstdint>
#include <type_traits>

namespace platform {

class Component;

/// The per-frame hooks a component has of its own, one bit each.
enum class StepHooks : uint8_t {
    None = 0,
    FixedUpdate = 1,
    Update = 2,
    LateUpdate = 4,
    All = FixedUpdate | Update | LateUpdate,
};

constexpr StepHooks operator|(StepHooks a, StepHooks b) {
    return static_cast<StepHooks>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// Whether `hooks` has the bit of `hook`.
constexpr bool HasHook(StepHooks hooks, StepHooks hook) {
    return (static_cast<uint8_t>(hooks) & static_cast<uint8_t>(hook)) != 0;
}

// Names T's hooks from a class derived from it, where protected members are reachable; a hook
// T does not override is still Component's own.
template <class T>
struct StepHookProbe : T {
    static constexpr StepHooks Hooks() {
        if constexpr (requires {
                          &StepHookProbe::FixedUpdate;
                          &StepHookProbe::Update;
                          &StepHookProbe::LateUpdate;
                      }) {
            using Base = void (Component::*)();
            const auto bit = [](bool own, StepHooks hook) { return own ? hook : StepHooks::None; };
            return bit(!std::is_same_v<decltype(&StepHookProbe::FixedUpdate), Base>,
                       StepHooks::FixedUpdate) |
                   bit(!std::is_same_v<decltype(&StepHookProbe::Update), Base>, StepHooks::Update) |
                   bit(!std::is_same_v<decltype(&StepHookProbe::LateUpdate), Base>,
                       StepHooks::LateUpdate);
        } else {
            return StepHooks::All;
        }
    }
};

/// Which per-frame hooks T (or a base between it and Component) overrides; a final type, whose
/// hooks cannot be probed, counts as having all of them.
template <class T>
constexpr StepHooks StepHooksOf() {
    if constexpr (std::is_final_v<T>) {
        return StepHooks::All;
    } else {
        return StepHookProbe<T>::Hooks();
    }
}

}  // namespace platform
