/*
 * Copies the main camera's rotation each frame and leaves the object as it is without a level or
 * camera.
 */
#include "player/BillboardObject.h"

#include "core/Gameplay.h"

namespace emberhold {

void BillboardObject::Update() {
    if (Gameplay* game = Gameplay::Instance().Get())
        if (platform::Camera* c = game->mainCamera.Get())
            GetTransform().SetRotation(c->GetTransform().Rotation());
}

}  // namespace emberhold
