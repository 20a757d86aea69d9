/*
 * Enabled lights share one list: OnEnable adds to it, OnDisable and the destructor remove from it,
 * and All returns it by reference.
 */
#include "platform/render/Light.h"

#include "platform/render/EnabledList.h"
#include "platform/scene/Transform.h"

namespace platform {

// Without this a light destroyed while listed would leave a dangling pointer in the list.
Light::~Light() {
    EnabledList<Light>::Remove(*this);
}

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

const std::vector<Light*>& Light::All() {
    return EnabledList<Light>::Items();
}

void Light::OnEnable() {
    EnabledList<Light>::Add(*this);
}
void Light::OnDisable() {
    EnabledList<Light>::Remove(*this);
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
}

}  // namespace platform
