#pragma once
// A call configured in a scene file: a registered method of a component on an object,
// e.g. {"target": "Gameplay", "component": "Gameplay", "method": "Play"}.
#include <string>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace platform {

class GameObject;

struct ActionBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;

    /// Calls the method; a missing target, component or method is reported, not fatal.
    void Invoke() const;
};

template <>
struct FieldCodec<ActionBinding> {
    static bool Read(const nlohmann::json& j, ActionBinding& v, FieldReadContext& ctx);
    static void Remap(ActionBinding& v, const RemapFn& remap) {
        FieldCodec<Ref<GameObject>>::Remap(v.target, remap);
    }
};

}  // namespace platform
