/*
 * Builds flat, transparent ground patches and lays them out in world terms. Create only sets up
 * the renderer; Place gives the patch its position, size and colour, and can be called again to
 * move it.
 */
#include "infra/GroundDecal.h"

#include <utility>

namespace emberhold {
namespace {

// The plane primitive's side (m).
constexpr float PLANE_SIDE = 10.0f;

}  // namespace

platform::MeshRenderer& GroundDecal::Create(std::string name, platform::GameObject& parent) {
    platform::GameObject& obj = platform::GameObject::Create(std::move(name), &parent);
    auto& r = obj.AddComponent<platform::MeshRenderer>();
    r.primitive = platform::PrimitiveType::Plane;
    r.material.texture = "Builtin/Soft";
    r.material.transparent = true;
    return r;
}

void GroundDecal::Place(platform::MeshRenderer& decal, const glm::vec3& point, float width,
                        const glm::vec4& color) {
    platform::Transform& t = decal.GetTransform();
    t.SetPosition(point);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const platform::Transform* parent = t.Parent();
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // A width of 5 m gives a scale of 0.5; under a parent scaled by 2 the local scale becomes
    // 0.25, which keeps the patch 5 m wide.
    const float side = width / PLANE_SIDE;
    t.SetLocalScale(glm::vec3(side, 1.0f, side) / parentScale);
    decal.material.color = color;
}

}  // namespace emberhold
