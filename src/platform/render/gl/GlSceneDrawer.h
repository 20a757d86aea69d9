#pragma once
// Draws the 3D scene of one camera: the sky (or the clear colour), then every enabled mesh
// renderer. Renderers that share a mesh and a texture go out as one instanced draw; opaque
// batches first, sorted by texture and mesh, then transparent ones back to front without depth
// writes. Renderers whose bounds lie outside the view are skipped. Lighting is Lambert from the
// main directional light plus ambient, with fog by distance; transparent surfaces (water) add
// a soft highlight. Every buffer is kept from frame to frame.
#include <vector>

#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlInstance.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTextureCache.h"

namespace platform {

class Camera;
class RenderSettings;

class GlSceneDrawer {
public:
    /// Needs a current GL context; check Ok().
    explicit GlSceneDrawer(GlTextureCache& textures);
    ~GlSceneDrawer();
    GlSceneDrawer(const GlSceneDrawer&) = delete;
    GlSceneDrawer& operator=(const GlSceneDrawer&) = delete;

    /// True when the shaders built.
    bool Ok() const { return meshShader_.Ok() && skyShader_.Ok(); }
    /// Clears the framebuffer as `camera` asks (sky gradient, colour, or depth only).
    void DrawBackground(const Camera* camera, const GlFrame& frame, const RenderSettings& settings,
                        GlDrawStats& stats);
    /// Draws every visible mesh renderer.
    void DrawMeshes(const GlFrame& frame, GlDrawStats& stats);

private:
    struct Item {
        const Mesh* mesh;
        const GlTexture* texture;
        bool transparent;
        float depth;
        GlInstance instance;
    };

    void Collect(const GlFrame& frame);
    void DrawBatches(const GlFrame& frame, GlDrawStats& stats);
    void SetFrameUniforms(const GlFrame& frame);

    GlTextureCache& textures_;
    GlShader meshShader_;
    GlShader skyShader_;
    unsigned instanceBuffer_ = 0;
    size_t instanceBytes_ = 0;
    unsigned emptyVao_ = 0;
    GlMeshCache meshes_;
    std::vector<Item> items_;
    std::vector<GlInstance> instances_;
};

}  // namespace platform
