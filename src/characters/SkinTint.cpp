/*
 * Tints a figure once, in Awake: it finds the body object by name and colours each mesh renderer
 * found there.
 */
#include "characters/SkinTint.h"

#include <string_view>

#include "platform/diagnostics/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {
namespace {

constexpr std::string_view BODY = "StickFigureBody";
constexpr std::string_view HEAD = "Head";

// Depth first, starting with `root` itself; the first match wins, so a later object of the same
// name is ignored.
GameObject* FindNamed(GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

}  // namespace

void SkinTint::Awake() {
    GameObject* body = FindNamed(Owner(), BODY);
    if (!body) {
        Log::Warn("SkinTint '{}': no {} below it; nothing tinted", Owner().Path(), BODY);
        return;
    }
    for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>(true)) {
        // A mesh counts as the head's by the name of its direct parent, not its own; any other
        // takes bodyColor.
        const GameObject* bone = r->Owner().Parent();
        r->material.color = bone && bone->Name() == HEAD ? headColor : bodyColor;
    }
}

void SkinTint::Reflect(TypeBuilder<SkinTint>& t) {
    t.Field("bodyColor", &SkinTint::bodyColor).Field("headColor", &SkinTint::headColor);
}

}  // namespace emberhold
