/*
 * Hands out the mesh by pointer instead of copying it, so a geometry value is usable only while
 * its collider lives.
 */
#include "platform/physics/MeshCollider.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // The vectors keep their addresses, so without this a new mesh with equal counts would compare
    // as unchanged.
    ++revision_;
}

ColliderGeometry MeshCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Mesh;
    g.center = center;
    g.vertices = &vertices;
    g.triangles = &triangles;
    g.vertexCount = vertices.size();
    g.indexCount = triangles.size();
    g.revision = revision_;
    return g;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    ReflectCommon(t);
    t.Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles);
}

}  // namespace platform
