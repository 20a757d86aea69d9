/*
 * Packs the sphere's centre and radius, still unscaled, into a shape-tagged ColliderGeometry and
 * exposes the radius to reflection.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    ReflectCommon(t);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace platform
