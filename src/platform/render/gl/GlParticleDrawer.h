#pragma once
// Draws every live particle as a soft sprite facing the camera, in one draw call. Warm, bright
// particles (flames, sparks) glow: they add most of their light instead of covering what is
// behind them; the rest (smoke, spray) blend normally. With premultiplied colour both are the
// same blend, so all particles sort back to front together. Soft particles fade where they meet
// opaque surfaces. Flames shrink and smoke grows as
// they age, and every particle fades in and out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlDepthCopy.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlQuadBuffers.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlStreamedData.h"
#include "platform/render/gl/GlTextureCache.h"

namespace platform {

class GlParticleDrawer {
public:
    /// Needs a current GL context; check Ok().
    GlParticleDrawer();
    GlParticleDrawer(const GlParticleDrawer&) = delete;
    GlParticleDrawer& operator=(const GlParticleDrawer&) = delete;

    /// True when the shader built.
    bool Ok() const { return shader_.Ok(); }
    /// Draws the particles of every enabled effect as `sprite` (clear outside its inscribed
    /// circle); `soft`: they fade into opaque
    /// surfaces they meet (one copy of the scene's depth).
    void Draw(const GlFrame& frame, const GlTexture& sprite, bool soft, GlDrawStats& stats);
    /// How much of a particle of `color` glows (0: blends normally, 1: adds its light).
    static float Glow(const glm::vec4& color);

private:
    struct Sprite {
        glm::vec3 position;
        float size;
        glm::vec4 color;
        float depth;
    };
    struct Vertex {
        glm::vec3 position;
        // Where the vertex lies from the sprite's centre, in half sizes.
        glm::vec2 corner;
        glm::vec4 color;
    };

    void Collect(const GlFrame& frame);
    void Upload(const GlFrame& frame, GlDrawStats& stats);

    GlShader shader_;
    GlDepthCopy depth_;
    GlQuadBuffers buffers_{sizeof(Vertex),
                           {{3, offsetof(Vertex, position)},
                            {2, offsetof(Vertex, corner)},
                            {4, offsetof(Vertex, color)}}};
    GlStreamedData vertexData_;
    std::vector<Sprite> sprites_;
    std::vector<Vertex> vertices_;
};

}  // namespace platform
