#include "platform/render/gl/GlSceneDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

const char* MESH_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of a rotation and scale: divide by the squared axis scales.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vUv = aUv + iUv.xy;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a) * iColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* MESH_FS = R"(
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform float uSpecular;
uniform float uSoftness;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 toEye = uCameraPosition - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    float diffuse = 0.6;
    float highlight = 0.0;
    vec3 sky = mix(uGroundLight, uSkyLight, 0.5);
    float nn = dot(vNormal, vNormal);
    if (nn > 1e-12) {
        vec3 n = vNormal * inversesqrt(nn);
        if (!gl_FrontFacing) n = -n;
        float facing = dot(n, -uLightDirection);
        // Lambert; translucent surfaces (water) let light through and soften toward half.
        diffuse = mix(max(facing, 0.0), 0.5 + 0.5 * facing, uSoftness);
        vec3 h = normalize(v - uLightDirection);
        highlight = pow(max(dot(n, h), 0.0), 40.0) * uSpecular;
        // Sides and undersides get most of the fill; tops already have the sun.
        sky = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y) * (1.0 - 0.6 * max(n.y, 0.0));
    }
    vec3 light = uAmbient + sky + uLightColor * diffuse;
    vec3 lit = base.rgb * light + uLightColor * highlight * base.a;
    fragColor = vec4(mix(uFogColor * base.a, lit, FogFactor(dist)), base.a);
}
)";

const char* SKY_VS = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

const char* SKY_FS = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y > 0.0 ? mix(uHorizon, uTop, pow(min(dir.y * 1.3, 1.0), 0.6))
                         : uHorizon * mix(1.0, 0.85, min(-dir.y * 4.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

unsigned NewBuffer() {
    unsigned b = 0;
    glGenBuffers(1, &b);
    return b;
}

// A sphere around the renderer's bounds lies at least partly inside the six planes of the
// view, taken from the rows of the view-projection matrix.
bool Visible(const glm::mat4& viewProjection, const glm::mat4& model, const Bounds& b) {
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    const float radius = glm::length(b.Size()) * 0.5f * scale;
    const glm::vec4 centre = model * glm::vec4(b.Center(), 1.0f);
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        for (const float side : {1.0f, -1.0f}) {
            const glm::vec4 plane = rows[3] + side * rows[i];
            if (glm::dot(plane, centre) < -radius * glm::length(glm::vec3(plane))) return false;
        }
    }
    return true;
}

}  // namespace

GlSceneDrawer::GlSceneDrawer(GlTextureCache& textures)
    : textures_(textures), instanceBuffer_(NewBuffer()), meshes_(instanceBuffer_) {
    const std::string fs = std::string(GlShader::FOG_GLSL) + MESH_FS;
    meshShader_.Load("mesh", MESH_VS, fs.c_str());
    skyShader_.Load("sky", SKY_VS, SKY_FS);
    glGenVertexArrays(1, &emptyVao_);
}

GlSceneDrawer::~GlSceneDrawer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlSceneDrawer::DrawBackground(const Camera* camera, const GlFrame& frame,
                                   const RenderSettings& settings, GlDrawStats& stats) {
    const CameraClearFlags flags = camera ? camera->clearFlags : CameraClearFlags::Skybox;
    glDepthMask(GL_TRUE);
    if (flags == CameraClearFlags::SolidColor) {
        const glm::vec4 c = camera->backgroundColor;
        glClearColor(c.x, c.y, c.z, 1.0f);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (flags != CameraClearFlags::Skybox) return;
    // Fog fades the distance into the horizon, so the horizon takes the fog's colour.
    const glm::vec3 horizon =
        settings.fog ? glm::vec3(settings.fogColor) : glm::vec3(settings.skyHorizonColor);
    skyShader_.Use();
    glUniformMatrix4fv(skyShader_.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(frame.viewProjection)));
    glUniform3fv(skyShader_.Uniform("uTop"), 1, glm::value_ptr(glm::vec3(settings.skyColor)));
    glUniform3fv(skyShader_.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void GlSceneDrawer::DrawMeshes(const GlFrame& frame, GlDrawStats& stats) {
    Collect(frame);
    stats.meshes += static_cast<int>(items_.size());
    if (!items_.empty()) DrawBatches(frame, stats);
    meshes_.Sweep(frame.frame);
}

void GlSceneDrawer::Collect(const GlFrame& frame) {
    items_.clear();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        const Mesh& mesh = r->GetMesh();
        if (mesh.Triangles().empty()) continue;
        const glm::mat4 model = r->DrawMatrix(frame.cameraRight, frame.cameraUp);
        if (!Visible(frame.viewProjection, model, mesh.GetBounds())) continue;
        const Material& m = r->material;
        Item item{&mesh, &textures_.Get(m.texture, true), m.transparent, 0.0f, {}};
        item.instance.model = model;
        item.instance.color = {glm::vec3(m.color) * m.color.w, m.color.w};
        item.instance.uvOffset = {m.textureOffset + m.scrollSpeed * frame.time, 0.0f, 0.0f};
        if (m.transparent) item.depth = glm::distance(frame.cameraPosition, glm::vec3(model[3]));
        items_.push_back(item);
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        if (a.texture->id != b.texture->id) return a.texture->id < b.texture->id;
        return a.mesh < b.mesh;
    });
    instances_.clear();
    for (const Item& item : items_) instances_.push_back(item.instance);
}

void GlSceneDrawer::SetFrameUniforms(const GlFrame& frame) {
    meshShader_.Use();
    glUniformMatrix4fv(meshShader_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    glUniform3fv(meshShader_.Uniform("uLightDirection"), 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(meshShader_.Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(meshShader_.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambient));
    glUniform3fv(meshShader_.Uniform("uSkyLight"), 1, glm::value_ptr(frame.skyLight));
    glUniform3fv(meshShader_.Uniform("uGroundLight"), 1, glm::value_ptr(frame.groundLight));
    glUniform3fv(meshShader_.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(meshShader_.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
    glUniform4fv(meshShader_.Uniform("uFog"), 1, glm::value_ptr(frame.fog));
    glUniform1i(meshShader_.Uniform("uTexture"), 0);
}

void GlSceneDrawer::DrawBatches(const GlFrame& frame, GlDrawStats& stats) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(GlInstance);
    if (bytes > instanceBytes_) instanceBytes_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    SetFrameUniforms(frame);
    const int specular = meshShader_.Uniform("uSpecular");
    const int softness = meshShader_.Uniform("uSoftness");
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Fronts wind clockwise on screen in the engine's left-handed frame. Opaque surfaces show
    // their fronts only; transparent ones (the water tube) show both sides.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    bool transparentPass = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUniform1f(specular, 0.0f);
    glUniform1f(softness, 0.0f);
    for (size_t i = 0; i < items_.size();) {
        const Item& first = items_[i];
        size_t end = i + 1;
        while (end < items_.size() && items_[end].mesh == first.mesh &&
               items_[end].texture == first.texture && items_[end].transparent == first.transparent)
            ++end;
        if (first.transparent && !transparentPass) {
            transparentPass = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glUniform1f(specular, 0.7f);
            glUniform1f(softness, 1.0f);
        }
        const GlMeshCache::Entry& e = meshes_.Get(*first.mesh, frame.frame);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        GlInstance::Bind(i * sizeof(GlInstance));
        glBindTexture(GL_TEXTURE_2D, first.texture->id);
        glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - i));
        ++stats.drawCalls;
        stats.vertices += static_cast<long>(e.vertexCount * (end - i));
        i = end;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace platform
