#pragma once
// Base of the joints that tie a Rigidbody on the same object to a partner body (or, without
// one, to a fixed point of the world). The pivot and axes are taken as they stand when the
// joint is first built: that pose is the joint's rest pose, kept when the bodies are rebuilt
// later. A joint whose partner body is destroyed goes slack for good; it is never tied to the
// world instead.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace platform {

class PhysicsWorld;

class Joint : public Component {
public:
    Joint() = default;
    /// Copies the field values only; the copy finds its own rest pose.
    Joint(const Joint& other);
    ~Joint() override;

    /// The partner body; none ties the joint to the world where it stands when first built.
    Ref<Rigidbody> connectedBody;
    /// Pivot in the object's local space (m, scaled with the object).
    glm::vec3 anchor{0.0f};
    /// Main axis in the object's local space: the hinge axis, or the twist axis of a cone.
    glm::vec3 axis{1.0f, 0.0f, 0.0f};

    /// True while the joint holds its bodies in the simulated world.
    bool IsTied() const { return tied_; }
    /// True once its partner was destroyed (or it has no Rigidbody): it never holds again.
    bool IsBroken() const { return broken_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The joint frame's second axis in the object's local space (made square to `axis`).
    virtual glm::vec3 SecondaryAxis() const { return {0.0f, 1.0f, 0.0f}; }
    /// The Bullet constraint holding `a` at `frameA` to `b` at `frameB` (frames with x along
    /// `axis`, in the bodies' frames).
    virtual std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody& b,
                                                               const btTransform& frameA,
                                                               const btTransform& frameB) const = 0;
    /// `degrees` in radians; a limit that is not a number would poison the solver: reported
    /// (naming the field `name`) and replaced by 0.
    float Limit(float degrees, const char* name) const;
    /// Registers the fields every joint has; called from each joint's Reflect.
    template <class T>
    static void ReflectCommon(TypeBuilder<T>& t) {
        t.Field("connectedBody", static_cast<Ref<Rigidbody> T::*>(&Joint::connectedBody))
            .Field("anchor", static_cast<glm::vec3 T::*>(&Joint::anchor))
            .Field("axis", static_cast<glm::vec3 T::*>(&Joint::axis));
    }

private:
    friend class JointSet;
    friend class PhysicsWorld;

    /// Remembers that the partner was there, so that losing it later breaks the joint.
    void NotePartner();

    PhysicsWorld* world_ = nullptr;
    bool tied_ = false;
    bool broken_ = false;
    bool hadPartner_ = false;
    bool hasRest_ = false;
    // The rest frame (pivot and axes) in the own object's and in the partner's (or the
    // world's) space.
    glm::vec3 restPositionA_{0.0f};
    glm::quat restRotationA_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restPositionB_{0.0f};
    glm::quat restRotationB_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
