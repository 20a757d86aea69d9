#pragma once
// A marker that floats over a head at a fixed offset and keeps turned toward the camera.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class Pointer : public platform::Component {
public:
    /// The object the marker floats over (configured).
    platform::Ref<platform::GameObject> head;
    /// The marker's offset from `head`, taken when it is created (m, world axes).
    glm::vec3 offset{0.0f};

    void Awake() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<Pointer>& t);
};

}  // namespace emberhold
