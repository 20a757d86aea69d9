/*
 * Recomputes the object's pose from its target's current one on every call, so no drift builds up.
 */
#include "platform/scene/Attachment.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void Attachment::Follow() {
    const GameObject* carrier = target.Get();
    if (!carrier) return;
    const Transform& t = carrier->GetTransform();
    // The carrier's rotation is the left factor, so the Euler turn happens about the carrier's
    // axes.
    GetTransform().SetPositionAndRotation(t.TransformPoint(position),
                                          t.Rotation() * Transform::Euler(rotation));
}

void Attachment::Reflect(TypeBuilder<Attachment>& t) {
    t.Field("target", &Attachment::target)
        .Field("position", &Attachment::position)
        .Field("rotation", &Attachment::rotation);
}

}  // namespace platform
