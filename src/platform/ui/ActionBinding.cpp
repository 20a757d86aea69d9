/*
 * Reads a scene-configured call from JSON and runs it by name. Read checks the shape and stores
 * the names without looking them up; Invoke resolves object, registered type, method and component
 * in that order, and logs the first one that fails.
 */
#include "platform/ui/ActionBinding.h"

#include "platform/diagnostics/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform {

void ActionBinding::Invoke() const {
    GameObject* obj = target.Get();
    if (!obj) {
        Log::Error("action {}.{}: the target object is gone", component, method);
        return;
    }
    const TypeInfo* info = ComponentRegistry::Instance().Find(component);
    // For an unknown component m is just a placeholder; the test below checks info first, so it is
    // not compared.
    auto m = info ? info->methods.find(method) : decltype(info->methods.end()){};
    if (!info || m == info->methods.end()) {
        Log::Error("action on {}: {}.{} is not a registered method", obj->Path(), component,
                   method);
        return;
    }
    for (const auto& c : obj->Components()) {
        if (c->Type() == info->type) {
            // Calls the first matching component only, and returns at once, so the loop does not
            // go on over a list the method may have changed.
            m->second(*c);
            return;
        }
    }
    Log::Error("action on {}: the object has no {}", obj->Path(), component);
}

bool FieldCodec<ActionBinding>::Read(const nlohmann::json& j, ActionBinding& v,
                                     FieldReadContext& ctx) {
    // The string checks come first because get<std::string>() throws on other JSON types.
    if (!j.is_object() || !j.contains("target") || !j.contains("component") ||
        !j.contains("method") || !j["component"].is_string() || !j["method"].is_string())
        return ctx.error = "expected {\"target\", \"component\", \"method\"}", false;
    v.component = j["component"].get<std::string>();
    v.method = j["method"].get<std::string>();
    return FieldCodec<Ref<GameObject>>::Read(j["target"], v.target, ctx);
}

}  // namespace platform
