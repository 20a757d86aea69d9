#pragma once
// Draws the 3D scene of one camera: the sky (or the clear colour), then every enabled mesh
// renderer. Renderers that share a mesh go out as one instanced draw (their textures are
// cells of one atlas); opaque batches first, sorted by mesh, then transparent ones back to front
// without depth writes. Renderers whose bounds lie outside the view are skipped; primitives small
// on screen, and every shadow caster, use the coarse forms of their shapes. With a shadow map,
// opaque renderers inside the light's square are first drawn into it, when they or the light's view
// moved since the map was last drawn. Lighting is Lambert from the
// main directional light (shadowed) plus a sky/ground fill, a soft tone curve and fog by
// distance; transparent surfaces (water) add a highlight and a denser core. Every buffer is
// kept from frame to frame.
#include <vector>

#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlInstance.h"
#include "platform/render/gl/GlMaterialAtlas.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlStreamedData.h"

namespace platform {

class Camera;
class RenderSettings;

class GlSceneDrawer {
public:
    /// Needs a current GL context; check Ok().
    GlSceneDrawer();
    ~GlSceneDrawer();
    GlSceneDrawer(const GlSceneDrawer&) = delete;
    GlSceneDrawer& operator=(const GlSceneDrawer&) = delete;

    /// True when the shaders built.
    bool Ok() const { return meshShader_.Ok() && shadowedMeshShader_.Ok() && skyShader_.Ok(); }
    /// Clears the framebuffer as `camera` asks (sky gradient, colour, or depth only).
    void DrawBackground(const Camera* camera, const GlFrame& frame, const RenderSettings& settings,
                        GlDrawStats& stats);
    /// Draws every visible mesh renderer, shadowed through `shadows` (null: no shadows).
    void DrawMeshes(const GlFrame& frame, GlShadowMap* shadows, GlDrawStats& stats);

private:
    struct Item {
        const Mesh* mesh;
        bool transparent;
        float depth;
        GlInstance instance;
        // The sphere around the renderer's bounds in the world.
        glm::vec4 centre;
        float radius;
    };
    // What the shadow map was last drawn from.
    struct Caster {
        const Mesh* mesh;
        uint64_t version;
        glm::mat4 model;
    };

    void Collect(const GlFrame& frame, const GlShadowMap* shadows);
    void UploadInstances(GlDrawStats& stats);
    // True (and remembered) when this frame's casters differ from the ones last drawn.
    bool CastersChanged();
    // Calls draw(first, end) for each run of items that `same` keeps together.
    template <class Same, class Draw>
    static void ForEachBatch(const std::vector<Item>& items, Same same, Draw draw);
    void DrawInstances(const Mesh& mesh, size_t first, size_t count, int64_t frame,
                       GlDrawStats& stats);
    void DrawShadows(const GlFrame& frame, GlShadowMap& shadows, GlDrawStats& stats);
    void DrawBatches(const GlFrame& frame, const GlShadowMap* shadows, GlDrawStats& stats);
    static void SetFrameUniforms(const GlShader& shader, const GlFrame& frame);

    GlMaterialAtlas materials_;
    GlShader meshShader_;
    GlShader shadowedMeshShader_;
    GlShader skyShader_;
    unsigned instanceBuffer_ = 0;
    GlStreamedData instanceData_;
    unsigned emptyVao_ = 0;
    GlMeshCache meshes_;
    std::vector<Item> items_;
    std::vector<Item> casters_;
    std::vector<Caster> drawnCasters_;
    bool shadowsDrawn_ = false;
    std::vector<GlInstance> instances_;
};

}  // namespace platform
