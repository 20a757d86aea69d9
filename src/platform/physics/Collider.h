#pragma once
// Base of the shapes an object collides with. A collider belongs to the nearest enabled
// Rigidbody on its object or an ancestor and moves with it; without one it is static (and is
// moved as a kinematic body when its transform changes). The object's layer is its collision
// layer and its scale scales the shape.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/ColliderGeometry.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class PhysicsActor;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    /// Copies the field values only; the copy gets its own shape when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    /// Reports overlaps through OnTrigger* and never pushes or stops bodies.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space (m, scaled with the object).
    glm::vec3 center{0.0f};
    /// Sliding friction (0 ice .. 1 and above grippy); read when the shape is placed. A body
    /// made of several colliders takes its first collider's value.
    float friction = 0.5f;

    /// The rigidbody this collider moves with, or null when it is static.
    Rigidbody* AttachedRigidbody() const { return attached_; }
    /// The shape as plain values (local, unscaled).
    virtual ColliderGeometry Geometry() const = 0;
    /// World-space box around the shape at the object's current pose (m), whether the
    /// collider is enabled or not.
    Bounds WorldBounds() const;
    /// Box around `g` in its object's local space before scaling (m); round shapes give the
    /// box they fit in.
    static Bounds LocalBounds(const ColliderGeometry& g);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Registers the fields every collider has; called from each shape's Reflect.
    template <class T>
    static void ReflectCommon(TypeBuilder<T>& t) {
        t.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
            .Field("center", static_cast<glm::vec3 T::*>(&Collider::center))
            .Field("friction", static_cast<float T::*>(&Collider::friction));
    }

private:
    friend class PhysicsWorld;
    friend class PhysicsActor;

    PhysicsWorld* world_ = nullptr;
    PhysicsActor* actor_ = nullptr;
    Rigidbody* attached_ = nullptr;
    int part_ = -1;
    uint64_t order_ = 0;
    bool pending_ = false;
};

}  // namespace platform
