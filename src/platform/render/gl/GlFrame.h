#pragma once
// What every drawing pass of one frame shares: the camera's matrices and position, the
// screen, the main light and the fog, gathered once per frame.
#include <cstdint>

#include <glm/glm.hpp>

namespace platform {

class Camera;
class RenderSettings;

struct GlFrame {
    /// Framebuffer size (pixels).
    glm::ivec2 screen{1, 1};
    /// World to view space, view to clip space, and both.
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    /// Camera position and its right and up axes in world space.
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    /// Direction the main light travels in, and its colour times intensity.
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{1.0f};
    /// Ambient light of the render settings.
    glm::vec3 ambient{0.2f};
    /// Light from the sky above and bounced off the ground below, added to the ambient light
    /// by how much a surface faces up or down.
    glm::vec3 skyLight{0.0f};
    glm::vec3 groundLight{0.0f};
    /// Fog as the shaders read it: mode (0 off, 1 linear, 2 exp, 3 exp²), start, end, density.
    glm::vec4 fog{0.0f};
    glm::vec3 fogColor{0.5f};
    /// Game time (s), for scrolling textures.
    float time = 0.0f;
    /// Frame number, for cache ageing.
    int64_t frame = 0;

    /// The frame as `camera` sees it on a `screen`-sized framebuffer (null: a level view from
    /// the origin), with the light and fog in force (a camera drawing into a texture takes the
    /// directional light nearest to it).
    static GlFrame Gather(const Camera* camera, glm::ivec2 screen, const RenderSettings& settings);
};

}  // namespace platform
