#pragma once
// Filter and edge setup shared by every texture the renderer makes.
#include <epoxy/gl.h>

namespace platform {

/// Sets the filters of the texture bound to `target` and wraps both its axes alike.
inline void SetSampling(GLenum target, GLint minFilter, GLint magFilter, GLint wrap) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace platform
