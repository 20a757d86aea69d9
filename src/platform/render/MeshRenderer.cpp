/*
 * Keeps the enabled renderers in a shared list and picks the mesh each one supplies: the held one
 * first, else the shared primitive.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledList.h"

namespace platform {

// All() hands out raw pointers, so a destroyed renderer must not stay listed.
MeshRenderer::~MeshRenderer() {
    EnabledList<MeshRenderer>::Remove(*this);
}

const Mesh& MeshRenderer::GetMesh() const {
    return mesh_ ? *mesh_ : MeshBuilder::Primitive(primitive);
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
    t.Field("primitive", &MeshRenderer::primitive).Field("material", &MeshRenderer::material);
}

}  // namespace platform
