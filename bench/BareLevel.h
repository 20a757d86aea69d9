/*
 * Turns a list of captured collider values into Bullet rigid bodies in a world the caller owns.
 * The constructor copies each entry, builds its shape from that copy, fills in the body's settings
 * and adds it to the world. Mesh shapes read vertices and indices from the copies in place, so
 * copies, mesh arrays, shapes and bodies share one lifetime. The world must outlive this object,
 * since the destructor takes the bodies out of it.
 */
#pragma once
// The level's own bodies built straight on Bullet in a bare world, as our world builds them.
#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "LevelBodies.h"

namespace bench {

class BareLevel {
public:
    /// Adds the Bullet objects of `bodies` to `world`; they live as long as this does.
    BareLevel(const std::vector<LevelBodies::Body>& bodies, btDiscreteDynamicsWorld& world)
        : world_(world) {
        // Reserving up front keeps push_back from relocating entries, which could copy their
        // vectors and free the buffers earlier meshes point into.
        meshData_.reserve(bodies.size());
        for (const LevelBodies::Body& level : bodies) {
            meshData_.push_back(level);
            LevelBodies::Body& b = meshData_.back();
            btCollisionShape* shape = Shape(b);
            btVector3 inertia(0, 0, 0);
            // Zero mass means static or kinematic to Bullet, so the inertia stays zero.
            if (b.mass > 0) shape->calculateLocalInertia(b.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, inertia);
            info.m_startWorldTransform = b.pose;
            info.m_friction = b.friction;
            info.m_linearDamping = b.linearDamping;
            info.m_angularDamping = b.angularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            if (b.kinematic) {
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
                // Keeps the body from falling asleep, so poses set from outside keep taking
                // effect.
                body->setActivationState(DISABLE_DEACTIVATION);
            }
            if (b.filter.role & ROLE_TRIGGER)
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Set before the body is added, because a pair filter reads the role as soon as
            // broadphase pairs form.
            body->setUserIndex(b.filter.role);
            world.addRigidBody(body.get(), b.filter.group, b.filter.mask);
            // Must follow addRigidBody, which gives a dynamic body the world's gravity.
            if (!b.useGravity) body->setGravity(btVector3(0, 0, 0));
            if (b.freezeRotation) body->setAngularFactor(0);
            bodies_.push_back(std::move(body));
        }
    }
    ~BareLevel() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    BareLevel(const BareLevel&) = delete;
    BareLevel& operator=(const BareLevel&) = delete;

private:
    btCollisionShape* Shape(LevelBodies::Body& b) {
        std::unique_ptr<btCollisionShape> shape;
        switch (b.shape) {
            case platform::ColliderShape::Box: {
                auto box = std::make_unique<btBoxShape>(b.halfExtents);
                const btScalar thinnest = b.halfExtents[b.halfExtents.minAxis()];
                // Half extents (2, 0.05, 2) give a margin of 0.025; a unit cube's 0.25 is capped
                // at CONVEX_DISTANCE_MARGIN.
                box->setMargin(std::min<btScalar>(CONVEX_DISTANCE_MARGIN, thinnest * 0.5f));
                shape = std::move(box);
                break;
            }
            case platform::ColliderShape::Sphere:
                shape = std::make_unique<btSphereShape>(b.radius);
                break;
            case platform::ColliderShape::Capsule:
                // Bullet's capsule height runs between the cap centres: radius 0.3 and halfHeight
                // 0.5 pass 1.0 and stand 1.6 tall.
                shape = b.axis == 0 ? std::unique_ptr<btCollisionShape>(
                                          new btCapsuleShapeX(b.radius, 2 * b.halfHeight))
                        : b.axis == 2
                            ? std::unique_ptr<btCollisionShape>(
                                  new btCapsuleShapeZ(b.radius, 2 * b.halfHeight))
                            : std::make_unique<btCapsuleShape>(b.radius, 2 * b.halfHeight);
                break;
            case platform::ColliderShape::Mesh:
                shape = MeshShape(b);
                break;
        }
        shapes_.push_back(std::move(shape));
        return shapes_.back().get();
    }
    std::unique_ptr<btCollisionShape> MeshShape(LevelBodies::Body& b) {
        // Under three indices there is no triangle to build a tree from, so the body gets a shape
        // that collides with nothing.
        if (b.triangles.size() < 3) return std::make_unique<btEmptyShape>();
        meshes_.push_back(std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(b.triangles.size() / 3), b.triangles.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(b.vertices.size() / 3),
            b.vertices.data(), static_cast<int>(3 * sizeof(btScalar))));
        return std::make_unique<btBvhTriangleMeshShape>(meshes_.back().get(), true);
    }

    btDiscreteDynamicsWorld& world_;
    // Members are destroyed in reverse order, so bodies go before shapes, shapes before mesh
    // arrays, and these copies last.
    std::vector<LevelBodies::Body> meshData_;  // own copies: Bullet's meshes point into them
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace bench
