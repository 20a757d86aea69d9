#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/EnabledList.h"
#include "platform/scene/Transform.h"

namespace platform {

MeshRenderer::~MeshRenderer() {
    EnabledList<MeshRenderer>::Remove(*this);
}

const Mesh& MeshRenderer::GetMesh() const {
    return mesh_ ? *mesh_ : MeshBuilder::Primitive(primitive);
}

glm::mat4 MeshRenderer::DrawMatrix(const glm::quat& cameraRotation) const {
    const Transform& t = GetTransform();
    if (facing == Facing::Object) return t.LocalToWorldMatrix();
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(cameraRotation);
    return glm::scale(placed, t.LossyScale());
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return EnabledList<MeshRenderer>::Items();
}

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(*this);
}
void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(*this);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("primitive", &MeshRenderer::primitive)
        .Field("material", &MeshRenderer::material)
        .Field("facing", &MeshRenderer::facing);
}

}  // namespace platform
