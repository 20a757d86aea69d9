/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters store a local value and call MarkDirty, which flags the subtree; the
 * next world read runs Recompute, which pulls the parent up to date first and so works from the
 * root down. World-space setters convert through the parent's cached inverse and end in the same
 * local path. The inverses have their own flag, so Invert runs only when one is read after a
 * recompute.
 */
#include "platform/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/scene/GameObject.h"

namespace platform {

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(localRotation_);
    // With R = Ry * Rx * Rz, column 2 row 1 holds -sin(x); the clamp below keeps rounding just
    // past 1 from making asin return NaN.
    const float sx = -m[2][1];
    const float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of x = ±90, Y and Z turn about the same axis, so z is fixed at
        // 0 and y takes the whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

void Transform::MarkDirty() const {
    // Stopping here relies on a clean child never having a stale parent, which holds because
    // Recompute refreshes the parent before clearing its own flag.
    if (dirty_) return;  // a stale transform has stale children already
    dirty_ = true;
    owner_->MarkChanged();
    for (const auto& child : owner_->Children()) child->GetTransform().MarkDirty();
}

void Transform::Recompute() const {
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    // Scaling the rotation's columns gives translate * rotate * scale, so scale acts first, along
    // the object's own axes.
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f),
                          glm::vec4(r[1] * localScale_.y, 0.0f),
                          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (const Transform* parent = Parent()) {
        world_ = parent->LocalToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent->Rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    inverseStale_ = true;
    // Counts recomputations, not setter calls: several changes between two reads add one.
    ++revision_;
}

void Transform::Invert() const {
    // The world matrix is always affine (a chain of translate, rotate, scale).
    worldInverse_ = glm::affineInverse(world_);
    worldRotationInverse_ = glm::inverse(worldRotation_);
    inverseStale_ = false;
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& r) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? parent->InverseRotation() * r : r);
}

glm::vec3 Transform::LossyScale() const {
    const glm::mat4& m = LocalToWorldMatrix();
    // Column lengths are never negative, so a mirrored axis reads as positive.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    // SetPosition then SetRotation, with the parent looked up once.
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent ? parent->InverseRotation() * r : r);
    MarkDirty();
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / len;
    glm::vec3 x = glm::cross(up, z);
    // The 0.9 test picks a helper axis well away from z, so this second cross product cannot
    // vanish too.
    if (glm::dot(x, x) < 1e-10f) {
        // forward is parallel to up: any perpendicular right axis will do
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // Recomputing y makes the basis orthogonal even when up is tilted toward forward.
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace platform
