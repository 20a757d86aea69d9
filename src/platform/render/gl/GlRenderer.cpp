#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <chrono>

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlFrame.h"

namespace platform {

GlRenderer::GlRenderer(std::vector<unsigned char> font, std::vector<unsigned char> displayFont)
    : particles_(textures_),
      painter_(textures_, std::move(font), std::move(displayFont)),
      ui_(painter_) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Ok() const {
    return scene_.Ok() && particles_.Ok() && painter_.Ok();
}

void GlRenderer::DrawFrame(glm::ivec2 screen) {
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    glViewport(0, 0, screen.x, screen.y);
    const Camera* camera = Camera::Main();
    const RenderSettings& settings = RenderSettings::Current();
    const GlFrame frame = GlFrame::Gather(camera, screen, settings);
    scene_.DrawBackground(camera, frame, settings, stats_);
    if (camera) {
        const bool high = quality_ == RenderQuality::High;
        scene_.DrawMeshes(frame, high && shadows_.Ok() ? &shadows_ : nullptr, stats_);
        particles_.Draw(frame, high, stats_);
        DrawOverlays(*camera, screen, settings);
    }
    ui_.Draw(screen, stats_);
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void GlRenderer::DrawOverlays(const Camera& main, glm::ivec2 screen,
                              const RenderSettings& settings) {
    Camera::Overlays(main, overlays_);
    // An overlay shows a small set piece far from the level: meshes only, no shadow pass.
    for (const Camera* overlay : overlays_) {
        const GlFrame frame = GlFrame::Gather(overlay, screen, settings);
        scene_.DrawBackground(overlay, frame, settings, stats_);
        scene_.DrawMeshes(frame, nullptr, stats_);
    }
}

RgbaImage GlRenderer::ReadPixels(glm::ivec2 screen) {
    RgbaImage img{screen.x, screen.y,
                  std::vector<uint8_t>(static_cast<size_t>(screen.x) * screen.y * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

}  // namespace platform
