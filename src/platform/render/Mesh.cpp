/*
 * Holds mesh buffers and checks them against the vertex count as they are set, so positions must
 * be set before triangles and per-vertex data. Rejected data leaves its buffer empty and logs an
 * error. Setting or clearing buffers and recomputing normals raises the version.
 */
#include "platform/render/Mesh.h"

#include "platform/diagnostics/Log.h"

namespace platform {

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::SetVertices(std::span<const glm::vec3> vertices) {
    // With an unchanged count the old normals stay even though positions may have moved; call
    // RecalculateNormals if they should follow.
    if (vertices.size() != vertices_.size()) {
        normals_.clear();
        uvs_.clear();
        colors_.clear();
    }
    vertices_.assign(vertices.begin(), vertices.end());
    // One index out of range empties the whole list: going from 4 vertices to 3 while index 3 is
    // in use drops every triangle.
    for (uint32_t index : triangles_) {
        if (index >= vertices_.size()) {
            Log::Error("mesh: {} vertices no longer cover the triangles; triangles dropped",
                       vertices_.size());
            triangles_.clear();
            break;
        }
    }
    RecalculateBounds();
    ++version_;
}

bool Mesh::SetTriangles(std::span<const uint32_t> triangles) {
    // Raised before the checks because a refused call changes the mesh too, by emptying its
    // triangles.
    ++version_;
    triangles_.clear();
    if (triangles.size() % 3 != 0) {
        Log::Error("mesh: {} triangle indices is not a multiple of 3; triangles dropped",
                   triangles.size());
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] >= vertices_.size()) {
            Log::Error(
                "mesh: triangle index {} at {} is not below the vertex count {}; "
                "triangles dropped",
                triangles[i], i, vertices_.size());
            return false;
        }
    }
    triangles_.assign(triangles.begin(), triangles.end());
    return true;
}

template <class V>
bool Mesh::SetPerVertex(std::vector<V>& target, std::span<const V> values, const char* what) {
    ++version_;
    // An empty span is accepted and removes the attribute.
    if (!values.empty() && values.size() != vertices_.size()) {
        Log::Error("mesh: {} {} for {} vertices; dropped", values.size(), what, vertices_.size());
        target.clear();
        return false;
    }
    target.assign(values.begin(), values.end());
    return true;
}

bool Mesh::SetNormals(std::span<const glm::vec3> normals) {
    return SetPerVertex(normals_, normals, "normals");
}
bool Mesh::SetUVs(std::span<const glm::vec2> uvs) {
    return SetPerVertex(uvs_, uvs, "uvs");
}
bool Mesh::SetColors(std::span<const glm::vec4> colors) {
    return SetPerVertex(colors_, colors, "colours");
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // The cross product's length is twice the triangle's area; adding it unnormalised is what
        // gives larger triangles more weight.
        const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (auto& n : normals_) {
        const float len = glm::length(n);
        // A vertex without triangles, or whose normals cancel out, gets a zero normal instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f);
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    bounds_.min = bounds_.max = vertices_.front();
    for (const auto& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v);
        bounds_.max = glm::max(bounds_.max, v);
    }
}

}  // namespace platform
