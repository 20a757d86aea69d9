#pragma once
// The vertex array, vertex buffer and index buffer of a batch of float-attribute quads that is
// refilled every frame (particles, UI). Attribute i reads `components` floats at `offset`.
#include <cstddef>
#include <initializer_list>

namespace platform {

class GlQuadBuffers {
public:
    struct Attribute {
        int components;
        size_t offset;
    };

    /// Makes the buffers and the layout for vertices of `stride` bytes.
    GlQuadBuffers(size_t stride, std::initializer_list<Attribute> attributes);
    ~GlQuadBuffers();
    GlQuadBuffers(const GlQuadBuffers&) = delete;
    GlQuadBuffers& operator=(const GlQuadBuffers&) = delete;

    /// Binds the vertex array and the vertex buffer (the index buffer comes with the array).
    void Bind() const;

private:
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
};

}  // namespace platform
