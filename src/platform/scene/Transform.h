#pragma once
// Position, rotation and scale of a GameObject relative to its parent. The world values are
// cached and recomputed lazily; a local change marks the whole subtree stale. The world-to-local
// matrix is kept too, since bodies written back each step all go through their parent's.
// Axes follow the usual game-engine convention: +X right, +Y up, +Z forward.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform belongs to.
    GameObject& Owner() const { return *owner_; }
    /// The parent's transform, or null for a root.
    Transform* Parent() const;

    /// Position relative to the parent (m).
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    /// Rotation relative to the parent.
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& r);
    /// Scale relative to the parent.
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    /// Local rotation as Euler angles in degrees (applied Z, then X, then Y).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    /// World-space position (m); setting it moves the object, keeping its parent.
    glm::vec3 Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }
    void SetPosition(const glm::vec3& p);
    /// World-space rotation.
    glm::quat Rotation() const {
        Refresh();
        return worldRotation_;
    }
    void SetRotation(const glm::quat& r);
    /// World-space scale, ignoring shear.
    glm::vec3 LossyScale() const;
    /// Sets world position and rotation at once.
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    /// Unit vectors of the object's axes in world space.
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    /// Matrix from local to world space.
    const glm::mat4& LocalToWorldMatrix() const {
        Refresh();
        return world_;
    }
    /// Matrix from world to local space.
    const glm::mat4& WorldToLocalMatrix() const {
        Refresh();
        if (inverseStale_) Invert();
        return worldInverse_;
    }
    /// Inverse of the world rotation, kept with the world-to-local matrix: children set in
    /// world space all turn through their parent's.
    const glm::quat& InverseRotation() const {
        Refresh();
        if (inverseStale_) Invert();
        return worldRotationInverse_;
    }
    /// Local point to world space.
    glm::vec3 TransformPoint(const glm::vec3& p) const {
        return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
    }
    /// World point to local space.
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const {
        return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
    }
    /// Local direction to world space (rotation only).
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

    /// Turns the object so that +Z points at `target` with +Y toward `up`.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    /// Reparents, keeping the world pose when `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    /// A rotation whose +Z points along `forward` and +Y as close to `up` as possible.
    static glm::quat LookRotation(const glm::vec3& forward,
                                  const glm::vec3& up = glm::vec3(0, 1, 0));
    /// Euler angles in degrees (Z, then X, then Y) to a rotation.
    static glm::quat Euler(const glm::vec3& degrees);

    /// Marks this transform and its subtree as needing new world values (engine use).
    void MarkDirty() const;
    /// True while the world values wait to be recomputed (engine use).
    bool IsStale() const { return dirty_; }
    /// Counts recomputations of the world values, bringing them up to date first: while it
    /// stays the same, so does the world matrix (engine use).
    uint32_t Revision() const {
        Refresh();
        return revision_;
    }

private:
    // Inline so that reading an up-to-date transform costs no call.
    void Refresh() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    void Invert() const;

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::quat worldRotationInverse_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint32_t revision_ = 0;
    mutable bool dirty_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace platform
