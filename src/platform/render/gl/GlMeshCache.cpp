/*
 * Keeps one vertex array and two buffers for each mesh address it is asked for. Get makes the GL
 * objects on first sight, refills them through Upload when the mesh's version or counts differ,
 * and stamps the frame; Sweep reads that stamp to free idle entries. Map keys are compared but not
 * dereferenced, so an entry can outlive its mesh. Get, Sweep and the destructor all call GL and
 * need the context current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/gl/GlInstance.h"

namespace platform {
namespace {

void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Grows `buffer` to hold `bytes` (by half again, so a growing stream settles) and writes
// `data` at its start, orphaning the old store so the driver need not wait for it.
void Write(GLenum target, size_t& capacity, size_t bytes, const void* data) {
    // A store of 1000 bytes asked to hold 1200 grows to 1800, after which 1500 fits without
    // growing. The caller must have the buffer bound to `target`, as nothing here binds it.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ebo);
    }
}

// The reference stays valid while other meshes are added, since unordered_map does not move its
// elements, but not past a Sweep that erases the entry.
const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, int64_t frame) {
    auto [it, added] = entries_.try_emplace(&mesh);
    Entry& e = it->second;
    if (added) Create(e);
    // A new mesh at a freed mesh's address has its own counts or version, so compare all three.
    if (added || e.version != mesh.Version() || e.vertexCount != mesh.VertexCount() ||
        e.indexCount != static_cast<int>(mesh.Triangles().size()))
        Upload(e, mesh);
    e.lastUsed = frame;
    return e;
}

void GlMeshCache::Create(Entry& e) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ebo);
    glBindVertexArray(e.vao);
    // glVertexAttribPointer records the array buffer bound at the time of the call, so attributes
    // 0 to 3 stay tied to this one after the instance buffer is bound below.
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(GlMeshVertex));
    Attribute(0, 3, stride, offsetof(GlMeshVertex, position));
    Attribute(1, 3, stride, offsetof(GlMeshVertex, normal));
    Attribute(2, 2, stride, offsetof(GlMeshVertex, uv));
    Attribute(3, 4, stride, offsetof(GlMeshVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    GlInstance::Bind(0);
    glBindVertexArray(0);
}

void GlMeshCache::Upload(Entry& e, const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.UVs();
    const auto& c = mesh.Colors();
    scratch_.resize(v.size());
    // Short arrays are padded: with 4 vertices and 2 colours, vertices 2 and 3 turn white.
    for (size_t i = 0; i < v.size(); ++i) {
        scratch_[i] = {v[i], i < n.size() ? n[i] : glm::vec3(0.0f),
                       i < uv.size() ? uv[i] : glm::vec2(0.0f),
                       i < c.size() ? c[i] : glm::vec4(1.0f)};
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    Write(GL_ARRAY_BUFFER, e.vboBytes, scratch_.size() * sizeof(GlMeshVertex), scratch_.data());
    const auto& tris = mesh.Triangles();
    // Lands in e.ebo, which Create left bound in this vertex array; with another array bound it
    // would overwrite that one's indices.
    Write(GL_ELEMENT_ARRAY_BUFFER, e.eboBytes, tris.size() * sizeof(uint32_t), tris.data());
    glBindVertexArray(0);
    e.version = mesh.Version();
    e.vertexCount = v.size();
    e.indexCount = static_cast<int>(tris.size());
    uploadedBytes_ += scratch_.size() * sizeof(GlMeshVertex) + tris.size() * sizeof(uint32_t);
}

void GlMeshCache::Sweep(int64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 100 survives a sweep at 220 and goes at 221. If its mesh is
        // still alive, the next Get makes it again.
        if (frame - it->second.lastUsed <= IDLE_FRAMES) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        it = entries_.erase(it);
    }
}

}  // namespace platform
