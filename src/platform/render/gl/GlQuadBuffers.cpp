/*
 * Records the vertex layout of a quad batch once, numbering the attributes from 0 in list order,
 * so shader locations must follow that order. The owner calls Bind before it fills the buffers or
 * draws.
 */
#include "platform/render/gl/GlQuadBuffers.h"

#include <epoxy/gl.h>

namespace platform {

GlQuadBuffers::GlQuadBuffers(size_t stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GLuint index = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index++, a.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

GlQuadBuffers::~GlQuadBuffers() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void GlQuadBuffers::Bind() const {
    glBindVertexArray(vao_);
    // Unlike the index buffer, this binding is not part of the vertex array, so glBufferData would
    // otherwise write to whichever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

}  // namespace platform
