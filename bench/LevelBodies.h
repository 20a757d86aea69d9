#pragma once
// The level's own bodies for the bare side: every collider of our loaded scene outside the
// figures, read once as plain values (shape, scaled size, world pose, how it moves, layers and
// whether it hears triggers).
#include <algorithm>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BarePairFilter.h"
#include "BareRagdolls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bench {

/// Our filter's view of collider `c`: its layer and layer row, and who hears on it.
inline BareFilter FilterOf(const platform::Collider& c, const platform::PhysicsWorld& physics) {
    BareFilter f;
    const int layer = c.Owner().Layer();
    f.group = 1 << layer;
    for (int other = 0; other < 32; ++other)
        if (!physics.GetIgnoreLayerCollision(layer, other)) f.mask |= 1 << other;
    const platform::Rigidbody* rb = c.AttachedRigidbody();
    const auto hears = [](const platform::GameObject& o) {
        for (const auto& component : o.Components())
            if (component->Hears(platform::ContactHearing::Triggers)) return true;
        return false;
    };
    f.role = ROLE_TAGGED | (c.isTrigger ? ROLE_TRIGGER : 0) | (rb ? ROLE_RIGIDBODY : 0) |
             ((hears(c.Owner()) || (rb && hears(rb->Owner()))) ? ROLE_HEARS_TRIGGERS : 0);
    return f;
}

class LevelBodies {
public:
    /// One collider as plain values.
    struct Body {
        platform::ColliderShape shape = platform::ColliderShape::Box;
        btVector3 halfExtents{0, 0, 0};
        float radius = 0, halfHeight = 0;
        int axis = 1;
        std::vector<btScalar> vertices;  // mesh, scaled
        std::vector<int> triangles;
        btTransform pose;  // the shape's centre
        float mass = 0, friction = 0.5f, linearDamping = 0, angularDamping = 0;
        bool kinematic = false, useGravity = true, freezeRotation = false;
        BareFilter filter;
    };

    /// Reads every active collider under `roots` except those under `figures`. Each becomes a
    /// body of its own: a rigidbody of several colliders (ours: one compound) would not match,
    /// which the printed object counts would show.
    void Capture(const std::vector<const platform::GameObject*>& roots,
                 const std::vector<const platform::GameObject*>& figures,
                 const platform::PhysicsWorld& physics) {
        for (const platform::GameObject* root : roots)
            for (platform::Collider* c : root->GetComponentsInChildren<platform::Collider>())
                if (c->IsActiveAndEnabled() && !Under(c->Owner(), figures))
                    bodies_.push_back(Read(*c, physics));
    }
    /// Colliders read.
    size_t Count() const { return bodies_.size(); }

    /// The colliders read, in scene order.
    const std::vector<Body>& Bodies() const { return bodies_; }

private:
    static bool Under(const platform::GameObject& o,
                      const std::vector<const platform::GameObject*>& figures) {
        for (const platform::GameObject* p = &o; p; p = p->Parent())
            if (std::find(figures.begin(), figures.end(), p) != figures.end()) return true;
        return false;
    }

    static Body Read(const platform::Collider& c, const platform::PhysicsWorld& physics) {
        const platform::ColliderGeometry g = c.Geometry();
        const platform::Transform& t = c.Owner().GetTransform();
        const glm::vec3 scale = glm::max(glm::abs(t.LossyScale()), glm::vec3(1e-6f));
        Body b;
        b.shape = g.shape;
        b.axis = g.direction;
        const glm::quat q = t.Rotation();
        const glm::vec3 centre = t.Position() + q * (g.center * t.LossyScale());
        b.pose = btTransform(btQuaternion(q.x, q.y, q.z, q.w), Vec(centre));
        const glm::vec3 half = glm::max(g.size * scale * 0.5f, glm::vec3(0.0005f));
        b.halfExtents = Vec(half);
        if (g.shape == platform::ColliderShape::Sphere)
            b.radius = g.radius * std::max({scale.x, scale.y, scale.z});
        if (g.shape == platform::ColliderShape::Capsule) {
            b.radius = g.radius * std::max(scale[(b.axis + 1) % 3], scale[(b.axis + 2) % 3]);
            b.halfHeight = std::max(g.height * scale[b.axis] * 0.5f - b.radius, 0.0f);
        }
        if (g.shape == platform::ColliderShape::Mesh && g.vertices && g.triangles) {
            for (const glm::vec3& v : *g.vertices)
                b.vertices.insert(b.vertices.end(), {v.x * t.LossyScale().x, v.y * t.LossyScale().y,
                                                     v.z * t.LossyScale().z});
            b.triangles = *g.triangles;
        }
        b.friction = physics.Friction();
        b.filter = FilterOf(c, physics);
        if (const platform::Rigidbody* rb = c.AttachedRigidbody(); rb && !c.isTrigger) {
            b.kinematic = rb->isKinematic;
            b.mass = rb->isKinematic ? 0 : rb->mass;
            b.linearDamping = Damping(rb->drag);
            b.angularDamping = Damping(rb->angularDrag);
            b.useGravity = rb->useGravity;
            b.freezeRotation = rb->freezeRotation;
        } else if (c.AttachedRigidbody()) {
            b.kinematic = true;  // a trigger follows its rigidbody
        }
        return b;
    }
    static btVector3 Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

    std::vector<Body> bodies_;
};

}  // namespace bench
