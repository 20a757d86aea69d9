#pragma once
// The OpenGL backend's front: draws one frame of the running engine (first the meshes of every
// camera that draws into a texture, then sky, meshes and particles through the main camera, then
// the UI of every canvas, which shows those textures by name) into the current framebuffer, with
// the main light's shadows and soft particles at high quality, offers 2D drawing for overlays on
// top, counts what it drew and reads frames back. It needs a current OpenGL 3.3 core (or ES 3.0)
// context for its whole life; game code never sees it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlParticleDrawer.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlSceneDrawer.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlUiDrawer.h"
#include "platform/render/gl/GlUiPainter.h"
#include "platform/render/gl/RgbaImage.h"

namespace platform {

class Camera;
class RenderSettings;

class GlRenderer {
public:
    /// `font`: TrueType bytes for text (empty: no text); `displayFont`: the titles' face (empty:
    /// titles use `font`). Check Ok() afterwards.
    explicit GlRenderer(std::vector<unsigned char> font,
                        std::vector<unsigned char> displayFont = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// True when every shader built.
    bool Ok() const;
    /// Quality of the frames drawn from now on (high by default).
    void SetQuality(RenderQuality quality) { quality_ = quality; }
    RenderQuality Quality() const { return quality_; }
    /// Draws the engine's current state onto a framebuffer of `screen` pixels.
    void DrawFrame(glm::ivec2 screen);
    /// 2D drawing for overlays after DrawFrame (Begin/End into Stats()).
    GlUiPainter& Painter() { return painter_; }
    /// Counters of the last DrawFrame, plus whatever overlays added since.
    GlDrawStats& Stats() { return stats_; }
    /// The framebuffer's pixels (rows bottom to top), e.g. for a screenshot.
    static RgbaImage ReadPixels(glm::ivec2 screen);

private:
    struct Target {
        std::unique_ptr<GlRenderTarget> target;
        bool used = false;
    };
    /// Each enabled camera's target texture, lent to the UI under its name; targets no camera
    /// drew into this frame are released.
    void DrawTargets(const RenderSettings& settings);
    /// `camera`'s target, made (or remade at a new size) when needed; null when it cannot be.
    GlRenderTarget* TargetOf(const Camera& camera);

    GlTextureCache textures_;
    GlSceneDrawer scene_;
    GlShadowMap shadows_;
    GlUiPainter painter_;
    GlParticleDrawer particles_;
    GlUiDrawer ui_;
    GlDrawStats stats_;
    RenderQuality quality_ = RenderQuality::High;
    std::unordered_map<std::string, Target> targets_;
};

}  // namespace platform
