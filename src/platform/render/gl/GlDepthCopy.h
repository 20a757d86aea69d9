#pragma once
// A copy of the scene's depth taken before the particles, so they can fade where they meet
// opaque surfaces instead of cutting a hard line into them. One texture, resized only when the
// screen changes; a depth buffer that cannot be copied is warned about once and never tried again.
#include <glm/glm.hpp>

namespace platform {

class GlDepthCopy {
public:
    /// Needs a current GL context.
    GlDepthCopy() = default;
    ~GlDepthCopy();
    GlDepthCopy(const GlDepthCopy&) = delete;
    GlDepthCopy& operator=(const GlDepthCopy&) = delete;

    /// Copies the bound framebuffer's depth (`screen` pixels) into Texture(); false when it cannot.
    bool Capture(glm::ivec2 screen);
    /// The depth copied by the last successful Capture, sampled without compare.
    unsigned Texture() const { return texture_; }

private:
    bool Allocate(glm::ivec2 screen, int source);

    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    glm::ivec2 size_{0, 0};
    bool failed_ = false;
};

}  // namespace platform
