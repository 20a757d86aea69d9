/*
 * Forwards transform access and enable changes to the owning object, and finds type names in the
 * registry.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentRegistry.h"

namespace platform {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner only the flag changes.
    if (owner_) owner_->SyncComponent(*this);
}

const std::string& Component::TypeName() const {
    // Static because the function returns a reference.
    static const std::string unknown;
    const TypeInfo* info = ComponentRegistry::Instance().Find(Type());
    return info ? info->name : unknown;
}

}  // namespace platform
