/*
 * Draws one camera's background and meshes through OpenGL. DrawMeshes fits the shadow map, lets
 * Collect cull and sort the renderers into items_ (seen) and casters_ (shadow casting), then
 * uploads their instance records as one array, seen items first and casters behind them. Batches
 * find their records by position, so the order of those lists must hold from Collect until the
 * last draw. The shadow pass comes before the colour pass that samples it, and is skipped while
 * casters and light view stay the same. Colours are premultiplied by alpha from the vertex shader
 * to the blend.
 */
#include "platform/render/gl/GlSceneDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Locations 0 to 3 are per vertex, 4 to 9 per instance. The normal maths in numbers: axis scales
// (2, 1, 1) give s2 = (4, 1, 1), so normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1, 0),
// tilted as the stretched surface is. The 1e-8 floor keeps a flattened axis from dividing by zero.
// With iUv.z = 2, a point 5 m along the projected axis lands at 2.5 repeats.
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
flat out float vCell;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of a rotation and scale: divide by the squared axis scales.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vUv = aUv + iUv.xy;
    vCell = iUv.w;
    // Tiled materials repeat every iUv.z metres in world space, projected along the axis the
    // surface faces most, so stretched boxes keep square bricks.
    if (iUv.z > 0.0) {
        vec3 a = abs(vNormal);
        vec2 p = a.y >= a.x && a.y >= a.z ? world.xz : (a.x >= a.z ? world.zy : world.xy);
        vUv = p / iUv.z + iUv.xy;
    }
    vColor = vec4(aColor.rgb * aColor.a, aColor.a) * iColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Relies on the ATLAS constants, FogFactor and uFogColor being put in front of it. A zero normal
// means no directional light: it keeps the flat 0.6 diffuse and an even sky fill. Shadows fade
// over the outer twelfth of the map, and points past its edge or far plane count as sunlit.
// ToneMap takes 1.8 to 0.8 + 1 / 6, about 0.97. Softness 0 gives full cover; softness 1 gives half
// cover at the rims and full cover where the surface faces the eye. The fog colour is multiplied
// by alpha because the output is premultiplied.
const char* MESH_FS = R"(
uniform mediump sampler2D uTexture;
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
flat in float vCell;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
// Share of the sun reaching this point (unit normal `n`): four filtered depth compares, faded
// out toward the map's edge so the shadowed square never shows. Found per pixel rather than
// passed from the vertices: a varying fewer for the software rasteriser to set up.
float Sunlit(vec3 n) {
    // Pushed out along the normal so lit surfaces do not shadow themselves.
    vec4 shadow = uLightViewProjection * vec4(vWorld + n * 0.04, 1.0);
    vec3 p = shadow.xyz / shadow.w * 0.5 + 0.5;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    if (fade <= 0.0 || p.z >= 1.0) return 1.0;
    vec2 t = vec2(0.75 / float(textureSize(uShadowMap, 0).x));
    float s = texture(uShadowMap, vec3(p.xy + vec2(-t.x, -t.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(t.x, -t.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-t.x, t.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(t.x, t.y), p.z));
    return mix(1.0, s * 0.25, fade);
}
#else
float Sunlit(vec3 n) { return 1.0; }
#endif
// The material's texel at vUv, repeating inside its atlas cell; the mip level follows the
// unwrapped coordinates so the seam at each repeat does not pick the smallest level.
vec4 Material() {
    vec2 cell = vec2(mod(vCell, ATLAS_COLUMNS), floor(vCell / ATLAS_COLUMNS));
    vec2 scale = vec2(ATLAS_TILE) / ATLAS_SIZE;
    vec2 uv = (cell * ATLAS_CELL + ATLAS_PADDING) / ATLAS_SIZE + fract(vUv) * scale;
    return textureGrad(uTexture, uv, dFdx(vUv) * scale, dFdy(vUv) * scale);
}
// Linear up to 0.8, then a soft shoulder toward 1: highlights roll off instead of clipping.
vec3 ToneMap(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + over / (1.0 + 5.0 * over);
}
void main() {
    vec4 base = Material() * vColor;
    vec3 toEye = uCameraPosition - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    float diffuse = 0.6;
    float highlight = 0.0;
    vec3 sky = mix(uGroundLight, uSkyLight, 0.5);
    float core = 0.0;
    float nn = dot(vNormal, vNormal);
    if (nn > 1e-12) {
        vec3 n = vNormal * inversesqrt(nn);
        if (!gl_FrontFacing) n = -n;
        float facing = dot(n, -uLightDirection);
        // Lambert; translucent surfaces (water) let light through and soften toward half.
        float sun = facing > 0.0 ? Sunlit(n) : 1.0;
        diffuse = mix(max(facing, 0.0) * sun, 0.5 + 0.5 * facing, uSoftness);
        vec3 h = normalize(v - uLightDirection);
        highlight = pow(max(dot(n, h), 0.0), 40.0) * uSpecular * sun;
        // Sides and undersides get most of the fill; tops already have the sun.
        sky = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y) * (1.0 - 0.6 * max(n.y, 0.0));
        // Translucent tubes (the jet) read round: clear at the rims, a bright denser core.
        core = uSoftness * pow(abs(dot(n, v)), 3.0);
    }
    vec3 light = uAmbient + sky + uLightColor * diffuse;
    float cover = 1.0 - uSoftness * 0.5 * (1.0 - core);
    vec3 lit = ToneMap(base.rgb * light + uLightColor * highlight * base.a) * cover +
               vec3(0.35 * core * base.a);
    float alpha = base.a * cover;
    fragColor = vec4(mix(uFogColor * alpha, lit, FogFactor(dist)), alpha);
}
)";

// Builds one triangle from gl_VertexID alone: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3),
// which covers the whole screen without a vertex buffer or a diagonal seam.
const char* SKY_VS = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes; the difference is the view ray. The gradient
// reaches uTop at dir.y = 1 / 1.3, about 0.77, and below the horizon darkens to 85% by dir.y =
// -0.25.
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

// Returns the name rather than filling a member, so that the constructor's initialiser list can
// create the buffer before meshes_ receives it.
unsigned NewBuffer() {
    unsigned b = 0;
    glGenBuffers(1, &b);
    return b;
}

// The sphere around a renderer's bounds in the world, found once and tested against each view.
struct Sphere {
    // Has w = 1 under an affine model matrix, which the plane tests need to pick up each plane's
    // offset.
    glm::vec4 centre;
    float radius;
};

// Scales by the longest model axis so that uneven scaling still leaves the box inside. A box of 3
// x 4 x 0 has a diagonal of 5; with axis scales (2, 1, 1) the radius is 5 * 0.5 * 2 = 5.
Sphere BoundingSphere(const glm::mat4& model, const Bounds& b) {
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return {model * glm::vec4(b.Center(), 1.0f), glm::length(b.Size()) * 0.5f * scale};
}

// The sphere, or the sphere swept by `sweep`, lies at least partly inside the six planes of the
// view, taken from the rows of the view-projection matrix.
bool Visible(const glm::mat4& viewProjection, const Sphere& sphere, glm::vec4 sweep = {}) {
    // glm stores columns, so after the transpose rows[i] is row i of the matrix.
    const glm::mat4 rows = glm::transpose(viewProjection);
    // The sweep must have w = 0 so that the end stays a point; the default sweep makes both ends
    // the same.
    const glm::vec4 end = sphere.centre + sweep;
    for (int i = 0; i < 3; ++i) {
        for (const float side : {1.0f, -1.0f}) {
            // From -w <= x <= w in clip space: row 3 plus row i bounds the lower side of an axis,
            // row 3 minus row i the upper side.
            const glm::vec4 plane = rows[3] + side * rows[i];
            // The planes are not normalised, so the radius is stretched instead: a normal of
            // length 2 and a radius of 3 give a reach of -6.
            const float reach = -sphere.radius * glm::length(glm::vec3(plane));
            // Rejects only when both ends lie fully beyond the same plane, for then everything
            // between them does too. A sphere outside near a corner of the view can still pass,
            // which costs a draw but loses nothing visible.
            if (glm::dot(plane, sphere.centre) < reach && glm::dot(plane, end) < reach)
                return false;
        }
    }
    return true;
}

// Lowest point of the bounds in the world.
float Bottom(const glm::mat4& model, const Bounds& b) {
    const glm::vec3 half = b.Size() * 0.5f;
    // Each box axis adds the size of its vertical part. An upright box of size (2, 4, 2) reaches 2
    // below its centre; lying on its side, with its x axis vertical, it reaches 1.
    const float reach = std::abs(model[0][1]) * half.x + std::abs(model[1][1]) * half.y +
                        std::abs(model[2][1]) * half.z;
    return (model * glm::vec4(b.Center(), 1.0f)).y - reach;
}

// The caster's shadow may fall inside the view: the caster swept along the light down to
// `floor`, the lowest surface in view, so casters behind or beside the view cost nothing.
bool ShadowInView(const GlFrame& frame, const Sphere& caster, float floor) {
    // Measured from the top of the sphere, whose shadow travels farthest. If nothing is in view,
    // `floor` is still the largest float, the drop clamps to 0 and only the caster itself is
    // tested.
    const float drop = std::max(caster.centre.y + caster.radius - floor, 0.0f);
    // The 0.05 minimum limits the sweep to 20 times the drop when the light is nearly level, and
    // avoids a zero or negative divisor.
    const float down = std::max(-frame.lightDirection.y, 0.05f);
    // A caster at height 3 with radius 1 over floor 0 drops 4; with a light direction y of -0.8 it
    // is swept 5 m along the light.
    return Visible(frame.viewProjection, caster,
                   glm::vec4(frame.lightDirection * (drop / down), 0.0f));
}

// Ground slabs, roads and floor marks, far wider than they are tall, only receive shadows: they
// would cast onto nothing, and their huge triangles are the shadow pass's costliest. Casters
// smaller than a few texels add vertices and no visible shadow (small props have blobs).
bool CastsShadow(const glm::mat4& model, const Bounds& b) {
    constexpr float SMALLEST = 0.15f;  // m, the largest side
    // The absolute value is needed because a half turn or a mirrored axis makes components
    // negative.
    const glm::vec3 size = glm::abs(glm::mat3(model) * b.Size());
    const float widest = std::max({size.x, size.y, size.z});
    // A 10 x 0.2 x 10 slab is left out, as 0.2 is below 0.03 * 10 = 0.3; a one-metre cube passes
    // both tests.
    return widest >= SMALLEST && size.y >= 0.03f * std::max(size.x, size.z);
}

// Below this many pixels across on screen a primitive is drawn with half its segments.
constexpr float COARSE_BELOW_PIXELS = 80.0f;

// Rough height of the sphere on screen (pixels; huge up close).
float ScreenSize(const GlFrame& frame, const Sphere& sphere) {
    // Clip w is the depth in front of a perspective camera. At or behind the eye the division
    // would be meaningless, so the sphere counts as huge and keeps its full mesh.
    const float w = (frame.viewProjection * sphere.centre).w;
    if (w <= 1e-3f) return std::numeric_limits<float>::max();
    // The diameter is two radii, but clip space is two units high, so the twos cancel. Radius 1,
    // projection scale 1.5 and 1000 pixels of height give 150 pixels at w = 10 (full mesh) and 75
    // at w = 20 (coarse).
    return sphere.radius * frame.projection[1][1] * frame.screen.y / w;
}

// The atlas layout as the mesh shader reads it.
std::string AtlasGlsl() {
    using A = GlMaterialAtlas;
    // The appended ".0" makes float literals, since GLSL ES does not convert int to float
    // implicitly. The atlas constants must stay integers: to_string of a float already writes a
    // decimal point.
    return "const float ATLAS_COLUMNS = " + std::to_string(A::COLUMNS) +
           ".0;\nconst float ATLAS_TILE = " + std::to_string(A::SIZE) +
           ".0;\nconst float ATLAS_CELL = " + std::to_string(A::CELL) +
           ".0;\nconst float ATLAS_PADDING = " + std::to_string(A::PADDING) +
           ".0;\nconst vec2 ATLAS_SIZE = vec2(" + std::to_string(A::WIDTH) + ".0, " +
           std::to_string(A::HEIGHT) + ".0);\n";
}

}  // namespace

// Members initialise in the order the class declares them, so instanceBuffer_ must stay declared
// above meshes_, or the cache would receive 0.
GlSceneDrawer::GlSceneDrawer() : instanceBuffer_(NewBuffer()), meshes_(instanceBuffer_) {
    // The fog and atlas text has to come first, because MESH_FS uses their names and GLSL needs
    // declarations before use.
    const std::string fs = std::string(GlShader::FOG_GLSL) + AtlasGlsl() + MESH_FS;
    meshShader_.Load("mesh", MESH_VS, fs.c_str());
    // Low quality draws without the shadow lookups and the varying that carries them.
    const std::string shadowed = "#define SHADOWS\n";
    // Only the fragment body tests SHADOWS, to choose the Sunlit that reads the map. Both programs
    // are built up front, so DrawBatches can switch between them from frame to frame.
    shadowedMeshShader_.Load("mesh (shadowed)", (shadowed + MESH_VS).c_str(),
                             (shadowed + fs).c_str());
    skyShader_.Load("sky", SKY_VS, SKY_FS);
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao_);
}

GlSceneDrawer::~GlSceneDrawer() {
    // These calls need the GL context to be current still, so the drawer must go before the
    // context does.
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlSceneDrawer::DrawBackground(const Camera* camera, const GlFrame& frame,
                                   const RenderSettings& settings, GlDrawStats& stats) {
    // Without a camera the sky is drawn; the pointer is read again only under SolidColor, which a
    // null camera cannot give.
    const CameraClearFlags flags = camera ? camera->clearFlags : CameraClearFlags::Skybox;
    // glClear obeys the depth mask: with writes off, the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    if (flags == CameraClearFlags::SolidColor) {
        // Premultiplied, like everything drawn after it: a see-through colour leaves a target
        // texture see-through.
        const glm::vec4 c = camera->backgroundColor;
        // An orange of (1, 0.5, 0) at alpha 0.5 clears to (0.5, 0.25, 0, 0.5).
        glClearColor(c.x * c.w, c.y * c.w, c.z * c.w, c.w);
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
    // With the depth test off nothing is written to depth either, so the buffer stays at its
    // cleared value and meshes draw over the sky. DrawBatches turns the test on again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void GlSceneDrawer::DrawMeshes(const GlFrame& frame, GlShadowMap* shadows, GlDrawStats& stats) {
    // Must run before Collect, which culls casters against the light view set here.
    const bool lightMoved = shadows && shadows->Fit(frame);
    Collect(frame, shadows);
    stats.meshes += static_cast<int>(items_.size());
    // The map is redrawn only when what it shows changed: a still scene costs no shadow pass.
    const bool redraw = shadows && (CastersChanged() || lightMoved || !shadowsDrawn_);
    // Caster k lands at items_.size() + k, the offset DrawShadows counts on.
    if (redraw)
        for (const Item& item : casters_) instances_.push_back(item.instance);
    // One upload serves both passes, so it has to follow the append above and precede either draw.
    UploadInstances(stats);
    if (redraw) {
        DrawShadows(frame, *shadows, stats);
        shadowsDrawn_ = true;
    }
    if (!items_.empty()) DrawBatches(frame, shadows, stats);
    stats.bytesUploaded += static_cast<long>(meshes_.TakeUploadedBytes());
    // Comes after the draws, which have passed this same frame number to the cache with each mesh
    // they used.
    meshes_.Sweep(frame.frame);
}

void GlSceneDrawer::Collect(const GlFrame& frame, const GlShadowMap* shadows) {
    items_.clear();
    casters_.clear();
    // Room for every renderer: a frame that sees or casts more of them than any frame before
    // must not allocate, only one with more renderers than before.
    const size_t renderers = MeshRenderer::All().size();
    items_.reserve(renderers);
    casters_.reserve(renderers);
    instances_.reserve(2 * renderers);
    // Starts at the largest float so that the first visible item sets it.
    float floor = std::numeric_limits<float>::max();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        const Mesh& mesh = r->GetMesh();
        if (mesh.Triangles().empty()) continue;
        const glm::mat4 model = r->DrawMatrix(frame.cameraRight, frame.cameraUp);
        const Material& m = r->material;
        const Sphere sphere = BoundingSphere(model, mesh.GetBounds());
        const bool seen = Visible(frame.viewProjection, sphere);
        // Tested apart from `seen`, since a caster outside the camera's view can still throw its
        // shadow into it. Transparent materials cast none.
        const bool casts = shadows && !m.transparent && CastsShadow(model, mesh.GetBounds()) &&
                           Visible(shadows->LightViewProjection(), sphere);
        if (!seen && !casts) continue;
        // Shadows and small draws of a primitive take its coarse form: same shape, fewer vertices.
        const Mesh* coarse =
            r->HasCustomMesh() ? &mesh : &MeshBuilder::CoarsePrimitive(r->primitive);
        const bool small = ScreenSize(frame, sphere) < COARSE_BELOW_PIXELS;
        // Starts with the mesh for the visible draw; the caster's copy swaps it further down.
        Item item{small ? coarse : &mesh, m.transparent, 0.0f, {}, sphere.centre, sphere.radius};
        item.instance.model = model;
        // Premultiplied here, as MESH_VS does with the vertex colour, so that the product of the
        // two is premultiplied as well.
        item.instance.color = {glm::vec3(m.color) * m.color.w, m.color.w};
        // Packed as MESH_VS unpacks it: xy the scrolled offset, z the metres per repeat (0 or less
        // keeps the mesh's own coordinates), w the atlas cell.
        item.instance.uvOffset = {m.textureOffset + m.scrollSpeed * frame.time, m.tiling,
                                  static_cast<float>(materials_.Cell(m.texture))};
        // Measured to the model's origin, not to the centre of its bounds. Opaque items keep 0, as
        // their sort ignores depth.
        if (m.transparent) item.depth = glm::distance(frame.cameraPosition, glm::vec3(model[3]));
        if (seen) {
            items_.push_back(item);
            // Only surfaces in view lower the floor: a shadow falling beneath them could not be
            // seen.
            floor = std::min(floor, Bottom(model, mesh.GetBounds()));
        }
        // Set after the visible copy was pushed, so that a large item on screen keeps its full
        // mesh while its shadow uses the coarse one.
        item.mesh = coarse;
        if (casts) casters_.push_back(item);
    }
    // Waits until the loop is done, because `floor` is final only when each visible renderer has
    // been counted.
    std::erase_if(casters_, [&](const Item& c) {
        return !ShadowInView(frame, {c.centre, c.radius}, floor);
    });
    // Opaque items come first, grouped by mesh address so that equal meshes form one batch.
    // Transparent ones go farthest first, depth 9 before depth 4, because blending depends on
    // order; they share a batch only when neighbours in that order use the same mesh.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        return a.mesh < b.mesh;
    });
    std::sort(casters_.begin(), casters_.end(),
              [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
    // Filled after the sort, so that record i belongs to items_[i].
    instances_.clear();
    for (const Item& item : items_) instances_.push_back(item.instance);
}

void GlSceneDrawer::UploadInstances(GlDrawStats& stats) {
    if (instances_.empty()) return;
    // Write is given the GL_ARRAY_BUFFER target, so the buffer it is meant for must be bound there
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    stats.bytesUploaded += static_cast<long>(instanceData_.Write(
        GL_ARRAY_BUFFER, instances_.data(), instances_.size() * sizeof(GlInstance)));
}

bool GlSceneDrawer::CastersChanged() {
    // The version catches a mesh edited in place, which keeps its address. Colour and texture are
    // left out because the depth shader reads neither.
    const auto same = [](const Item& item, const Caster& c) {
        return item.mesh == c.mesh && item.mesh->Version() == c.version &&
               item.instance.model == c.model;
    };
    // The four-iterator form also reports lists of different length as unequal. Items are compared
    // by position, so a mere change of order costs a redraw.
    if (std::equal(casters_.begin(), casters_.end(), drawnCasters_.begin(), drawnCasters_.end(),
                   same))
        return false;
    // The new list is remembered before it is drawn, so a caller that gets true has to redraw the
    // map in the same frame; the next call would report no change.
    drawnCasters_.clear();
    drawnCasters_.reserve(casters_.capacity());
    for (const Item& item : casters_)
        drawnCasters_.push_back({item.mesh, item.mesh->Version(), item.instance.model});
    return true;
}

// Meshes A, A, B give draw(0, 2) and draw(2, 3); an empty list gives no call. Only neighbours are
// joined, so the list must already be sorted to bring equal items together.
template <class Same, class Draw>
void GlSceneDrawer::ForEachBatch(const std::vector<Item>& items, Same same, Draw draw) {
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        while (end < items.size() && same(items[i], items[end])) ++end;
        draw(i, end);
        i = end;
    }
}

void GlSceneDrawer::DrawInstances(const Mesh& mesh, size_t first, size_t count, int64_t frame,
                                  GlDrawStats& stats) {
    const GlMeshCache::Entry& e = meshes_.Get(mesh, frame);
    // The vertex array goes first, since attribute pointers are recorded in whichever one is bound
    // and take the buffer bound at that moment.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Moves the instance attributes to this batch's first record: first = 3 skips three GlInstance
    // sizes. The draw call itself has no argument for a starting instance.
    GlInstance::Bind(first * sizeof(GlInstance));
    // The null pointer is an offset of 0 into the index buffer that the vertex array holds.
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.vertices += static_cast<long>(e.vertexCount * count);
}

void GlSceneDrawer::DrawShadows(const GlFrame& frame, GlShadowMap& shadows, GlDrawStats& stats) {
    shadows.Begin();
    // Caster records follow the visible ones: with 40 items, a run of casters 3 and 4 draws 2
    // instances from record 43.
    const size_t base = items_.size();
    ForEachBatch(
        casters_, [](const Item& a, const Item& b) { return a.mesh == b.mesh; },
        [&](size_t i, size_t end) {
            DrawInstances(*casters_[i].mesh, base + i, end - i, frame.frame, stats);
        });
    // Unbound so that later buffer calls cannot alter the last mesh's vertex array.
    glBindVertexArray(0);
    shadows.End(frame.screen);
}

void GlSceneDrawer::SetFrameUniforms(const GlShader& shader, const GlFrame& frame) {
    // glUniform calls write to the current program, so this comes first. A uniform the program
    // lacks has location -1, which GL ignores.
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    glUniform3fv(shader.Uniform("uLightDirection"), 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(shader.Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(shader.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambient));
    glUniform3fv(shader.Uniform("uSkyLight"), 1, glm::value_ptr(frame.skyLight));
    glUniform3fv(shader.Uniform("uGroundLight"), 1, glm::value_ptr(frame.groundLight));
    glUniform3fv(shader.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(shader.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
    glUniform4fv(shader.Uniform("uFog"), 1, glm::value_ptr(frame.fog));
    glUniform1i(shader.Uniform("uTexture"), 0);
}

void GlSceneDrawer::DrawBatches(const GlFrame& frame, const GlShadowMap* shadows,
                                GlDrawStats& stats) {
    // A null `shadows` picks the program whose Sunlit returns 1, so no map needs to be bound.
    const GlShader& shader = shadows ? shadowedMeshShader_ : meshShader_;
    SetFrameUniforms(shader, frame);
    if (shadows) {
        glUniform1i(shader.Uniform("uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows->Texture());
        glUniformMatrix4fv(shader.Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(shadows->LightViewProjection()));
    }
    // Looked up once here because the batch callback sets both again when the transparent items
    // start.
    const int specular = shader.Uniform("uSpecular");
    const int softness = shader.Uniform("uSoftness");
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Fronts wind clockwise on screen in the engine's left-handed frame. Opaque surfaces show
    // their fronts only; transparent ones (the water tube) show both sides.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    // Back to unit 0 before binding the atlas; otherwise it would replace the shadow map on unit
    // 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, materials_.Texture());
    bool transparentPass = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Uniform values stay in the program between frames, so the 0.7 and 1.0 of an earlier
    // transparent pass have to be reset for the opaque items.
    glUniform1f(specular, 0.0f);
    glUniform1f(softness, 0.0f);
    // Transparency splits a batch too, because the GL state changes between the two kinds even
    // when they share a mesh.
    const auto same = [](const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.transparent == b.transparent;
    };
    ForEachBatch(items_, same, [&](size_t i, size_t end) {
        const Item& first = items_[i];
        // The switch happens once and is not undone inside the loop, which holds only because the
        // sort puts every transparent item after the opaque ones.
        if (first.transparent && !transparentPass) {
            transparentPass = true;
            glEnable(GL_BLEND);
            // The source is already multiplied by alpha, hence GL_ONE: 0.25 at alpha 0.5 over 0.8
            // gives 0.25 + 0.8 * 0.5 = 0.65.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still hidden by opaque ones in front, but do not block each
            // other.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glUniform1f(specular, 0.7f);
            glUniform1f(softness, 1.0f);
        }
        DrawInstances(*first.mesh, i, end - i, frame.frame, stats);
    });
    glBindVertexArray(0);
    // Puts depth writes back on and blending and culling off, so that no transparent state leaks
    // into whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace platform
