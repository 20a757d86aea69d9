#pragma once
// GPU copies of meshes, keyed by the mesh and refreshed when its version moves on. A mesh that
// changes every frame (the water stream) keeps its buffers: new data goes in with
// glBufferSubData after orphaning, and the buffers only grow. Entries not drawn for a while
// are freed, since code-built meshes die with their builders.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace platform {

/// The vertex layout every mesh is uploaded in.
struct GlMeshVertex {
    /// Local position (m).
    glm::vec3 position;
    /// Local normal; zero when the mesh has none.
    glm::vec3 normal;
    /// Texture coordinate; zero when the mesh has none.
    glm::vec2 uv;
    /// Vertex colour (RGBA 0..1); white when the mesh has none.
    glm::vec4 color;
};

class GlMeshCache {
public:
    /// Frames an entry may go undrawn before it is freed.
    static constexpr int64_t IDLE_FRAMES = 120;

    /// One uploaded mesh.
    struct Entry {
        /// GL vertex array, vertex buffer and index buffer.
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        /// Bytes the buffers can hold.
        size_t vboBytes = 0;
        size_t eboBytes = 0;
        /// The mesh's version, vertex count and index count when uploaded.
        uint64_t version = 0;
        size_t vertexCount = 0;
        int indexCount = 0;
        /// Frame of the last draw.
        int64_t lastUsed = 0;
    };

    /// `instanceBuffer`: the buffer per-instance attributes are read from (bound in every VAO).
    explicit GlMeshCache(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The uploaded form of `mesh` as of now, marked used in `frame`.
    const Entry& Get(const Mesh& mesh, int64_t frame);
    /// Frees entries unused since `frame` - IDLE_FRAMES.
    void Sweep(int64_t frame);
    /// Meshes held now.
    size_t Size() const { return entries_.size(); }
    /// Bytes written into mesh buffers since the last call.
    size_t TakeUploadedBytes() { return std::exchange(uploadedBytes_, 0); }

private:
    void Create(Entry& e);
    void Upload(Entry& e, const Mesh& mesh);

    unsigned instanceBuffer_;
    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<GlMeshVertex> scratch_;
    size_t uploadedBytes_ = 0;
};

}  // namespace platform
