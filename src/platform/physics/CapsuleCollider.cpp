/*
 * Copies the capsule's fields as they are, unscaled and unchecked, into the plain value the
 * physics world builds from, and registers them for reflection after the fields all colliders
 * share.
 */
#include "platform/physics/CapsuleCollider.h"

namespace platform {

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    ReflectCommon(t);
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform
