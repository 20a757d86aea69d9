/*
 * Lets the stream push a loose body: Awake looks up the Rigidbody that Blow later acts on.
 */
#include "targets/DynamicObject.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

using namespace platform;

void DynamicObject::Awake() {
    rb = Owner().GetComponent<Rigidbody>();
}

glm::vec3 DynamicObject::Position() const {
    return GetTransform().Position();
}

void DynamicObject::Blow(glm::vec3 force) {
    // The random offset makes the push turn the body too; without a Rigidbody nothing happens.
    if (Rigidbody* body = rb.Get())
        body->AddForceAtPosition(force, Position() + Random::InsideUnitSphere(), ForceMode::Force);
}
