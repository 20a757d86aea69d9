/*
 * Turns particles into camera-facing triangles and blends them over the scene in one call. Draw
 * runs the steps in order: Collect works out size, colour and depth and sorts the result, Upload
 * expands the sorted sprites into vertices, and the shader draws them. The sprite and vertex lists
 * are members refilled on each Draw, so their memory is reused. Colours are premultiplied from
 * Collect onward, which the fog, the softening and the blend function all depend on. Opaque
 * surfaces must already be in the depth buffer.
 */
#include "platform/render/gl/GlParticleDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ParticleEffect.h"

namespace platform {
namespace {

// The fog colour is scaled by alpha because the vertex colour is premultiplied; unscaled, a nearly
// clear particle would still add the fog's full light.
const char* PARTICLE_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    // Fogged per corner: a sprite is small against the fog's distances.
    float f = FogFactor(length(uCameraPosition - aPosition));
    vColor = vec4(mix(uFogColor * aColor.a, aColor.rgb, f), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Distance undoes the projection: with near 1 and far 3 the uniform holds (2, -3), so depth 0
// gives -3 / (-1 - 2) = 1 and depth 1 gives -3 / (1 - 2) = 3. A fragment 0.3 m in front of a
// surface gets half strength. Scaling the whole of vColor by k keeps it premultiplied.
const char* PARTICLE_FS = R"(
uniform sampler2D uTexture;
uniform vec2 uUvMin;
uniform vec2 uUvMax;
uniform sampler2D uSceneDepth;
uniform bool uSoft;
uniform vec2 uScreen;
uniform vec2 uDepthToDistance;
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
float Distance(float depth) {
    return uDepthToDistance.y / (depth * 2.0 - 1.0 - uDepthToDistance.x);
}
void main() {
    // The triangle reaches past the sprite's square, where the sprite is clear anyway.
    vec2 uv = mix(uUvMin, uUvMax, clamp(vCorner * 0.5 + 0.5, 0.0, 1.0));
    float k = texture(uTexture, uv).a;
    if (uSoft) {
        float scene = Distance(texture(uSceneDepth, gl_FragCoord.xy / uScreen).r);
        k *= clamp((scene - Distance(gl_FragCoord.z)) / SOFT_RANGE, 0.0, 1.0);
    }
    fragColor = vColor * k;
}
)";

// Distance in front of an opaque surface over which a particle fades in (m).
const char* SOFT_GLSL = "const float SOFT_RANGE = 0.6;\n";

// Portion of a glowing particle's light that still covers what lies behind it, so flames keep
// their colour against a pale sky.
constexpr float GLOW_COVER = 0.55f;

// A triangle around the sprite's inscribed circle (in half sizes): three corners a particle
// instead of a quad's four, and one triangle for the software rasteriser to set up, not two.
constexpr glm::vec2 CORNERS[3] = {{0.0f, 2.0f}, {-1.7320508f, -1.0f}, {1.7320508f, -1.0f}};

}  // namespace

// Orange (1.0, 0.6, 0.2) passes every test and gives 1; grey (0.8, 0.8, 0.8) has no gap between
// red and blue and gives 0. Alpha plays no part.
float GlParticleDrawer::Glow(const glm::vec4& c) {
    const bool warm = c.x >= c.y && c.y >= c.z && c.x - c.z > 0.35f && c.x > 0.6f;
    return warm ? 1.0f : 0.0f;
}

GlParticleDrawer::GlParticleDrawer() {
    shader_.Load("particle", (std::string(GlShader::FOG_GLSL) + PARTICLE_VS).c_str(),
                 (std::string(SOFT_GLSL) + PARTICLE_FS).c_str());
}

void GlParticleDrawer::Collect(const GlFrame& frame) {
    sprites_.clear();
    const glm::vec3 forward = glm::cross(frame.cameraRight, frame.cameraUp);
    for (const ParticleEffect* effect : ParticleEffect::All()) {
        for (const Particle& p : effect->Particles()) {
            const float age = glm::clamp(p.NormalizedAge(), 0.0f, 1.0f);
            const float glow = Glow(p.color);
            // Rises from 0 to 1 by age 0.12, holds until 0.55 and falls back to 0 at age 1; age
            // 0.06 gives 0.5. Particles at either end of their life are thus dropped by the alpha
            // test below.
            const float fade =
                glm::smoothstep(0.0f, 0.12f, age) * (1.0f - glm::smoothstep(0.55f, 1.0f, age));
            const float a = p.color.w * fade;
            if (a <= 0.003f) continue;
            // At age 0.5 smoke is 1.4 times its own size and a flame 0.75 times.
            const float size = p.size * glm::mix(1.0f + 0.8f * age, 1.0f - 0.5f * age, glow);
            // A flame at full alpha gets 0.55 here, so 45% of the background stays beneath its
            // undimmed light.
            const glm::vec4 color{glm::vec3(p.color) * a, a * glm::mix(1.0f, GLOW_COVER, glow)};
            const float depth = glm::dot(p.position - frame.cameraPosition, forward);
            sprites_.push_back({p.position, size, color, depth});
        }
    }
    // The blend depends on order, so the largest depth must come first.
    std::sort(sprites_.begin(), sprites_.end(),
              [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
}

void GlParticleDrawer::Upload(const GlFrame& frame, GlDrawStats& stats) {
    vertices_.clear();
    for (const Sprite& s : sprites_) {
        // Half sizes, to match CORNERS: a sprite of size 0.4 has its first corner 0.4 above the
        // centre, twice the radius of the circle inside the triangle.
        const glm::vec3 r = frame.cameraRight * (s.size * 0.5f);
        const glm::vec3 u = frame.cameraUp * (s.size * 0.5f);
        for (const glm::vec2 c : CORNERS)
            vertices_.push_back({s.position + r * c.x + u * c.y, c, s.color});
    }
    // Binds the vertex buffer for the write below and leaves the vertex array bound for the draw
    // call in Draw.
    buffers_.Bind();
    stats.bytesUploaded += static_cast<long>(
        vertexData_.Write(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(Vertex)));
}

void GlParticleDrawer::Draw(const GlFrame& frame, const GlTexture& sprite, bool soft,
                            GlDrawStats& stats) {
    Collect(frame);
    if (sprites_.empty()) return;
    // Comes after the empty check, so a frame without particles costs no depth copy. If the
    // capture fails, the particles are drawn with hard edges.
    soft = soft && depth_.Capture(frame.screen);

    Upload(frame, stats);
    shader_.Use();
    glUniform2fv(shader_.Uniform("uUvMin"), 1, glm::value_ptr(sprite.uvMin));
    glUniform2fv(shader_.Uniform("uUvMax"), 1, glm::value_ptr(sprite.uvMax));
    glUniform1i(shader_.Uniform("uSoft"), soft ? 1 : 0);
    glUniform1i(shader_.Uniform("uSceneDepth"), 1);
    glUniform2f(shader_.Uniform("uScreen"), static_cast<float>(frame.screen.x),
                static_cast<float>(frame.screen.y));
    // Holds for either handedness: the sign of w's z term folds into the first constant.
    glUniform2f(shader_.Uniform("uDepthToDistance"),
                frame.projection[2][2] * frame.projection[2][3], frame.projection[3][2]);
    if (soft) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, depth_.Texture());
    }
    glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    glUniform3fv(shader_.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(shader_.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
    glUniform4fv(shader_.Uniform("uFog"), 1, glm::value_ptr(frame.fog));
    glUniform1i(shader_.Uniform("uTexture"), 0);
    // The soft branch leaves unit 1 active, so unit 0 must be chosen again before the sprite is
    // bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprite.id);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but leave it unchanged, so overlapping
    // sprites do not cut into each other. The mask is restored after the draw because glClear
    // obeys it too.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(sprites_.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace platform
