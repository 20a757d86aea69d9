#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <chrono>

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlFrame.h"

namespace platform {

GlRenderer::GlRenderer(std::vector<unsigned char> font, std::vector<unsigned char> displayFont)
    : painter_(textures_, std::move(font), std::move(displayFont)), ui_(painter_) {}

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
        // From the UI's atlas: a texture the scene already holds by the time the UI draws.
        particles_.Draw(frame, painter_.ReadySprite("Builtin/Soft"), high, stats_);
    }
    ui_.Draw(screen, stats_);
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
