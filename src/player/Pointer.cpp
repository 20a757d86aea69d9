/*
 * Each frame turns the marker toward the main camera, then places it at the head's position plus
 * the offset taken at Awake.
 */
#include "player/Pointer.h"

#include "core/Gameplay.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {

void Pointer::Awake() {
    if (GameObject* h = head.Get())
        offset = GetTransform().Position() - h->GetTransform().Position();
}

void Pointer::Update() {
    Transform& t = GetTransform();
    // The turn comes before the move, so it is worked out from the marker's previous position.
    if (Gameplay* game = Gameplay::Instance().Get())
        if (Camera* c = game->mainCamera.Get()) t.LookAt(c->GetTransform().Position());
    if (GameObject* h = head.Get()) t.SetPosition(h->GetTransform().Position() + offset);
}

void Pointer::Reflect(TypeBuilder<Pointer>& t) {
    t.Field("head", &Pointer::head);
}

}  // namespace emberhold
