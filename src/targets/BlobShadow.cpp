/*
 * Keeps one ground disc per prop: Start creates it, and LateUpdate casts a ray down each frame to
 * place, size and fade it, or hides it when no ground is within reach.
 */
#include "targets/BlobShadow.h"

#include <algorithm>

#include "infra/GroundDecal.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/GameObject.h"

using namespace platform;

void BlobShadow::Start() {
    disc_ = &emberhold::GroundDecal::Create("Blob", Owner());
}

void BlobShadow::LateUpdate() {
    MeshRenderer* r = disc_.Get();
    if (!r) return;
    RaycastHit hit;
    // The prop's own collider holds the ray's start, so the ray finds what lies under it.
    const bool ground =
        Engine::Current().Physics().Raycast(GetTransform().Position(), {0, -1, 0}, reach, ~0u, hit);
    r->Owner().SetActive(ground);
    if (!ground) return;
    // With the default fields, ground 1.5 m below gives a rise of 0.5, so a width of 1.25 m and an
    // opacity of 0.175. The 0.02 offset along the normal keeps the disc from flickering against
    // the surface.
    const float rise = std::clamp(hit.distance / reach, 0.0f, 1.0f);
    emberhold::GroundDecal::Place(*r, hit.point + hit.normal * 0.02f, size * (1.0f + 0.5f * rise),
                                  {0.0f, 0.0f, 0.0f, darkness * (1.0f - rise)});
}

void BlobShadow::Reflect(TypeBuilder<BlobShadow>& t) {
    t.Field("size", &BlobShadow::size)
        .Field("darkness", &BlobShadow::darkness)
        .Field("reach", &BlobShadow::reach);
}
