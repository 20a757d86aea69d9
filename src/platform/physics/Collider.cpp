/*
 * Computes boxes around collider shapes and enters or removes a collider from the physics world as
 * it is enabled, disabled or destroyed. LocalBounds works on plain geometry alone, and WorldBounds
 * carries its result through the object's current matrix.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace platform {

Bounds Collider::LocalBounds(const ColliderGeometry& g) {
    glm::vec3 half(0.0f);
    switch (g.shape) {
        case ColliderShape::Box:
            half = glm::abs(g.size) * 0.5f;
            break;
        case ColliderShape::Sphere:
            half = glm::vec3(std::abs(g.radius));
            break;
        case ColliderShape::Capsule: {
            half = glm::vec3(std::abs(g.radius));
            // an axis out of range stands upright, as the physics shape does
            const int axis = g.direction >= 0 && g.direction < 3 ? g.direction : 1;
            // Radius 0.5 and height 2 along Y give half extents 0.5, 1, 0.5. A height of 0.6 would
            // give 0.3, so the radius wins and the box is that of a sphere.
            half[axis] = std::max(half[axis], std::abs(g.height) * 0.5f);
            break;
        }
        case ColliderShape::Mesh: {
            // A mesh without vertices gives a box of zero size at the centre.
            if (!g.vertices || g.vertices->empty()) return {g.center, g.center};
            Bounds b{(*g.vertices)[0], (*g.vertices)[0]};
            for (const glm::vec3& v : *g.vertices) {
                b.min = glm::min(b.min, v);
                b.max = glm::max(b.max, v);
            }
            return {b.min + g.center, b.max + g.center};
        }
    }
    return {g.center - half, g.center + half};
}

// The registration members keep their null defaults, so destroying the copy cannot remove the
// original from its world.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger(other.isTrigger),
      center(other.center),
      friction(other.friction) {}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

Bounds Collider::WorldBounds() const {
    const ColliderGeometry g = Geometry();
    const Transform& t = Owner().GetTransform();
    // Turning a sphere's box would make it too large: a half extent of 1 grows to about 1.41 at 45
    // degrees. The largest scale counts, so radius 0.5 at scale (1, 2, 3) gives 1.5.
    if (g.shape == ColliderShape::Sphere) {
        const glm::vec3 s = glm::abs(t.LossyScale());
        const float r = std::abs(g.radius) * std::max({s.x, s.y, s.z});
        const glm::vec3 c = t.TransformPoint(g.center);
        return {c - glm::vec3(r), c + glm::vec3(r)};
    }
    const Bounds local = LocalBounds(g);
    const glm::mat4& m = t.LocalToWorldMatrix();
    Bounds world;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the corner: 5 takes max x, min y and max z. Rotation or
        // negative scale can swap the extremes, so they are gathered afresh from all eight.
        const glm::vec3 corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                               i & 4 ? local.max.z : local.min.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        world.min = i == 0 ? p : glm::min(world.min, p);
        world.max = i == 0 ? p : glm::max(world.max, p);
    }
    return world;
}

void Collider::OnEnable() {
    Engine::Current().Physics().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace platform
