/*
 * Looks up registered types by name or dynamic type, and their fields by name, giving null when
 * nothing matches.
 */
#include "platform/scene/ComponentRegistry.h"

namespace platform {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Constructed on the first call, so it is ready however early a type registers.
    static ComponentRegistry registry;
    return registry;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace platform
