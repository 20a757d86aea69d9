/*
 * Describes a box to the physics code by shape, centre and edge lengths, and registers size for
 * reflection.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = center;
    g.size = size;
    return g;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    ReflectCommon(t);
    t.Field("size", &BoxCollider::size);
}

}  // namespace platform
