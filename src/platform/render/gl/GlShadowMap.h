#pragma once
// The main light's shadow map: one depth texture seen from the light, fitted each frame to a
// square around what the camera looks at, its centre snapped to a one-metre grid (whole
// texels, so edges do not crawl) so a camera that turns a little keeps the map it has. Meshes
// sample it through a hardware depth compare (soft edges come from four filtered taps in the mesh
// shader).
#include <glm/glm.hpp>

#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlShader.h"

namespace platform {

class GlShadowMap {
public:
    /// Texels along each side of the map.
    static constexpr int SIZE = 1024;
    /// Half the side of the square the map covers (m).
    static constexpr float REACH = 16.0f;

    /// Makes the texture, its framebuffer and the depth shader; needs a current GL context.
    GlShadowMap();
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// True when the framebuffer is complete and the shader built.
    bool Ok() const { return complete_ && shader_.Ok(); }
    /// Aims the light's view at what `frame`'s camera sees; true when that view moved.
    bool Fit(const GlFrame& frame);
    /// World to the light's clip space, as of the last Fit.
    const glm::mat4& LightViewProjection() const { return lightViewProjection_; }
    /// Binds and clears the map and makes the depth shader current, for the casters' draws.
    void Begin();
    /// Goes back to the default framebuffer with a `screen`-sized viewport.
    void End(glm::ivec2 screen);
    /// The depth texture (compare mode on).
    unsigned Texture() const { return texture_; }

private:
    GlShader shader_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    bool complete_ = false;
    glm::mat4 lightViewProjection_{1.0f};
};

}  // namespace platform
