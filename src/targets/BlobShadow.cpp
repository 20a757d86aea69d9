#include "targets/BlobShadow.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace {

// The plane primitive's side (m).
constexpr float PLANE_SIDE = 10.0f;

}  // namespace

void BlobShadow::Start() {
    GameObject& obj = GameObject::Create("Blob", &Owner());
    auto& r = obj.AddComponent<MeshRenderer>();
    r.primitive = PrimitiveType::Plane;
    r.material.texture = "Builtin/Soft";
    r.material.transparent = true;
    disc_ = &r;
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
    const float rise = std::clamp(hit.distance / reach, 0.0f, 1.0f);
    Transform& t = r->GetTransform();
    t.SetPosition(hit.point + hit.normal * 0.02f);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float side = size * (1.0f + 0.5f * rise) / PLANE_SIDE;
    t.SetLocalScale(glm::vec3(side, 1.0f, side) / GetTransform().LossyScale());
    r->material.color = {0.0f, 0.0f, 0.0f, darkness * (1.0f - rise)};
}

void BlobShadow::Reflect(TypeBuilder<BlobShadow>& t) {
    t.Field("size", &BlobShadow::size)
        .Field("darkness", &BlobShadow::darkness)
        .Field("reach", &BlobShadow::reach);
}
