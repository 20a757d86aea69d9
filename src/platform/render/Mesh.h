#pragma once
// Triangle mesh data for drawing: positions, per-vertex normals, uvs and optional colours, and
// triangles as index triples. A triangle's front side is where cross(b - a, c - a) points,
// which is clockwise seen from the front in the engine's left-handed frame. The buffers keep
// their capacity across Clear and Set calls, so a mesh rebuilt every frame stops allocating
// once it has seen its largest size.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

/// An axis-aligned box (m).
struct Bounds {
    /// Lowest and highest corner.
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    /// Middle of the box.
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    /// Edge lengths.
    glm::vec3 Size() const { return max - min; }
};

class Mesh {
public:
    /// Empties every buffer, keeping its capacity.
    void Clear();
    /// Replaces the positions (m) and recomputes the bounds. A new vertex count drops the
    /// normals, uvs and colours; triangles that no longer fit are dropped with an error.
    void SetVertices(std::span<const glm::vec3> vertices);
    /// Replaces the index triples; refused with an error (triangles emptied) when the count is
    /// not a multiple of 3 or an index is not below the vertex count.
    bool SetTriangles(std::span<const uint32_t> triangles);
    /// Replaces the normals; refused with an error unless one per vertex (or none).
    bool SetNormals(std::span<const glm::vec3> normals);
    /// Replaces the texture coordinates; refused with an error unless one per vertex (or none).
    bool SetUVs(std::span<const glm::vec2> uvs);
    /// Replaces the vertex colours (RGBA 0..1); refused with an error unless one per vertex.
    bool SetColors(std::span<const glm::vec4> colors);

    /// Positions (m).
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    /// Unit normals, one per vertex (or none).
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    /// Texture coordinates, one per vertex (or none).
    const std::vector<glm::vec2>& UVs() const { return uvs_; }
    /// Vertex colours (RGBA 0..1), one per vertex (or none).
    const std::vector<glm::vec4>& Colors() const { return colors_; }
    /// Vertex indices, three per triangle.
    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    /// Number of vertices.
    size_t VertexCount() const { return vertices_.size(); }

    /// Smooth normals: each vertex gets the area-weighted sum of its triangles' front normals.
    void RecalculateNormals();
    /// Recomputes the bounds from the vertices (zero box when empty).
    void RecalculateBounds();
    /// Box around every vertex (m), as of the last SetVertices or RecalculateBounds.
    const Bounds& GetBounds() const { return bounds_; }
    /// Grows by one on every change, so a drawing backend knows when to upload again.
    uint64_t Version() const { return version_; }

private:
    template <class V>
    bool SetPerVertex(std::vector<V>& target, std::span<const V> values, const char* what);

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace platform
