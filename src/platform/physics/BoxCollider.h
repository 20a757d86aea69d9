#pragma once
// A box of edge lengths `size` around `center`, turned with the object.
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    /// Edge lengths in the object's local space (m, scaled with the object).
    glm::vec3 size{1.0f};

    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace platform
