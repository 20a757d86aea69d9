/*
 * Renders scene depth as seen from the main light into one texture. Fit picks the light's view
 * around the camera's focus and reports whether it changed; Begin then sets up the depth pass, the
 * caller draws its casters, and End restores the default framebuffer. Fit must come before Begin,
 * which uploads the matrix Fit stored.
 */
#include "platform/render/gl/GlShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/render/gl/GlSampling.h"

namespace platform {
namespace {

// The locations match those of the mesh shader, so the same vertex arrays serve both passes.
const char* DEPTH_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the rasteriser writes depth without it.
const char* DEPTH_FS = R"(
void main() {}
)";

// Depth range of the light's view either side of the fitted centre (m).
constexpr float DEPTH_SPAN = 120.0f;
// Grid the fitted centre snaps to (m): a whole number of texels.
constexpr float SNAP = 1.0f;
// One snap step is 1 * 1024 / 32 = 32 texels; a fraction here would make shadow edges crawl.
static_assert(SNAP * GlShadowMap::SIZE / (2.0f * GlShadowMap::REACH) ==
              static_cast<int>(SNAP * GlShadowMap::SIZE / (2.0f * GlShadowMap::REACH)));

}  // namespace

GlShadowMap::GlShadowMap() {
    shader_.Load("shadow", DEPTH_VS, DEPTH_FS);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SIZE, SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    SetSampling(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    // Needed by sampler2DShadow: each lookup returns 1 where the point is no farther from the
    // light than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output is switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete_) Log::Warn("shadow map: depth framebuffer incomplete; drawing without shadows");
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

bool GlShadowMap::Fit(const GlFrame& frame) {
    // The third row of the view matrix is the camera's forward axis in world space.
    const glm::vec3 forward =
        glm::normalize(glm::vec3(frame.view[0][2], frame.view[1][2], frame.view[2][2]));
    // Centred 12 m ahead, so the 32 m square lies mostly in front of the camera.
    const glm::vec3 centre = frame.cameraPosition + forward * (REACH * 0.75f);
    const glm::vec3 l = frame.lightDirection;
    // A nearly vertical light would be parallel to the usual up vector, and lookAt would break
    // down.
    const glm::vec3 up = std::abs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), l, up);
    // Snapped in light space, along the map's own axes: 12.7 becomes 12.
    const glm::vec3 c = glm::floor(glm::vec3(view * glm::vec4(centre, 1.0f)) / SNAP) * SNAP;
    const glm::mat4 projection = glm::orthoLH_NO(c.x - REACH, c.x + REACH, c.y - REACH, c.y + REACH,
                                                 c.z - DEPTH_SPAN, c.z + DEPTH_SPAN);
    const glm::mat4 previous = lightViewProjection_;
    lightViewProjection_ = projection * view;
    // An exact comparison works because small camera moves snap to the same centre.
    return lightViewProjection_ != previous;
}

void GlShadowMap::Begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, SIZE, SIZE);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, so that surfaces do not shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection_));
}

void GlShadowMap::End(glm::ivec2 screen) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
}

}  // namespace platform
