#pragma once
// A sphere around `center`; the object's largest scale axis scales the radius.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    /// Radius in the object's local space (m).
    float radius = 0.5f;

    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace platform
