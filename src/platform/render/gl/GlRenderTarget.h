#pragma once
// An off-screen framebuffer a camera draws into: a colour texture and a depth buffer of one
// size. The texture holds premultiplied RGBA with rows bottom to top, as every sprite texture
// does, so the UI shows it like any other sprite.
#include <glm/glm.hpp>

#include "platform/render/gl/GlTextureCache.h"

namespace platform {

class GlRenderTarget {
public:
    /// Makes the framebuffer of `size` pixels (each side at least 1); needs a current GL
    /// context; check Ok().
    explicit GlRenderTarget(glm::ivec2 size);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    /// True when the framebuffer is complete.
    bool Ok() const { return complete_; }
    /// Size (pixels).
    glm::ivec2 Size() const { return {texture_.width, texture_.height}; }
    /// The colour texture.
    const GlTexture& Texture() const { return texture_; }
    /// Makes it the framebuffer drawn into, with a viewport covering it.
    void Bind() const;

private:
    GlTexture texture_;
    unsigned depth_ = 0;
    unsigned framebuffer_ = 0;
    bool complete_ = false;
};

}  // namespace platform
