/*
 * Copies an object tree in two passes. CopyTree builds the detached copy recursively and records
 * which copy belongs to which source object or component. Clone then remaps the reference fields
 * of the copied components, which has to wait for the whole tree because a reference may point at
 * a sibling copied later.
 */
#include "platform/scene/ObjectCloner.h"

#include <unordered_map>

#include "platform/diagnostics/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

struct CloneState {
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<Component*, const TypeInfo*>> copies;
};

std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneState& state) {
    auto dst = std::make_unique<GameObject>(src.Name());
    dst->SetLayer(src.Layer());
    dst->SetTag(src.Tag());
    dst->SetActive(src.ActiveSelf());
    const Transform& st = src.GetTransform();
    Transform& dt = dst->GetTransform();
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    state.map[&src] = dst.get();
    for (const auto& c : src.Components()) {
        const TypeInfo* info = ComponentRegistry::Instance().Find(c->Type());
        if (!info) {
            Log::Error("{}: a component of unregistered type {} cannot be copied; left out",
                       src.Path(), c->Type().name());
            continue;
        }
        // The copy has no scene yet, so adding the component does not run Awake before its
        // references are remapped.
        Component& copy = dst->AddComponent(info->clone(*c));
        state.map[c.get()] = &copy;
        state.copies.emplace_back(&copy, info);
    }
    for (const auto& child : src.Children()) dst->AdoptChild(CopyTree(*child, state));
    return dst;
}

}  // namespace

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& original) {
    CloneState state;
    auto root = CopyTree(original, state);
    const RemapFn remap = [&state](Object* o) -> Object* {
        auto it = state.map.find(o);
        // Null marks a target that was not copied, such as an object outside the tree or a
        // component of an unregistered type.
        return it == state.map.end() ? nullptr : it->second;
    };
    for (auto& [copy, info] : state.copies) {
        void* instance = info->instance(*copy);
        for (const auto& f : info->fields)
            if (f.remap) f.remap(instance, remap);
    }
    return root;
}

}  // namespace platform
