/*
 * Feeds GlInstance records to a shader as six vec4 attributes, the matrix taking four, and each
 * attribute steps once per instance instead of once per vertex.
 */
#include "platform/render/gl/GlInstance.h"

#include <epoxy/gl.h>

namespace platform {

void GlInstance::Bind(size_t offset) {
    constexpr GLsizei STRIDE = sizeof(GlInstance);
    for (GLuint i = 0; i < 6; ++i) {
        const GLuint index = 4 + i;
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
        glVertexAttribDivisor(index, 1);
    }
}

}  // namespace platform
