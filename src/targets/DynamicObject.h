#pragma once
// A loose rigid body the stream knocks about. A target for the splash query, but finished from
// the start: it never holds up the end of a level.
#include "core/ITarget.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class DynamicObject : public platform::Component, public ITarget {
public:
    platform::Ref<platform::Rigidbody> rb;

    void Awake() override;
    bool EmptyFire() const override { return true; }
    glm::vec3 Position() const override;
    /// Pushes the body at its position plus a random point of the unit sphere.
    void Blow(glm::vec3 force) override;
    void Stop() override {}
};
