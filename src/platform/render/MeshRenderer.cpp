/*
 * Picks the mesh and the matrix a renderer is drawn with, and keeps the list of enabled renderers
 * in step through OnEnable, OnDisable and the destructor. A code-built mesh takes precedence over
 * the primitive.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledList.h"
#include "platform/scene/Transform.h"

namespace platform {

MeshRenderer::~MeshRenderer() {
    EnabledList<MeshRenderer>::Remove(*this);
}

const Mesh& MeshRenderer::GetMesh() const {
    return mesh_ ? *mesh_ : MeshBuilder::Primitive(primitive);
}

glm::mat4 MeshRenderer::DrawMatrix(const glm::vec3& cameraRight, const glm::vec3& cameraUp) const {
    const Transform& t = GetTransform();
    if (facing == Facing::Object) return t.LocalToWorldMatrix();
    const glm::vec3 s = t.LossyScale();
    // The columns are where local X, Y and Z end up, then the position; the object's rotation is
    // left out. Right (1,0,0) and up (0,1,0) turn Z into (0,0,1).
    return glm::mat4(glm::vec4(cameraRight * s.x, 0.0f), glm::vec4(cameraUp * s.y, 0.0f),
                     glm::vec4(glm::cross(cameraRight, cameraUp) * s.z, 0.0f),
                     glm::vec4(t.Position(), 1.0f));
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
