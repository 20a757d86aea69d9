/*
 * Fetches the body at Awake and gives derived movers one call that moves either it or the
 * transform.
 */
#include "player/KinematicMover.h"

#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {

// An override must call this first, or MoveTo finds no body.
void KinematicMover::Awake() {
    _rigidbody = Owner().GetComponent<Rigidbody>();
    if (Rigidbody* body = _rigidbody.Get()) body->isKinematic = true;
}

void KinematicMover::MoveTo(const glm::vec3& position, bool throughBody) {
    Rigidbody* body = _rigidbody.Get();
    if (throughBody && body)
        body->MovePosition(position);
    else
        GetTransform().SetPosition(position);
}

}  // namespace emberhold
