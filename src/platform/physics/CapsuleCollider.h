#pragma once
// A capsule around `center` along one local axis: a cylinder with a half sphere at each end.
// The scale along the axis scales the height, the larger of the other two the radius.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    /// Radius of the cylinder and the caps (m).
    float radius = 0.5f;
    /// End-to-end length, caps included (m); below 2 × radius the capsule is a sphere.
    float height = 2.0f;
    /// Local axis of the capsule: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;

    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace platform
