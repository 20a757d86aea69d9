/*
 * Draws a frame in a fixed order: camera textures first, then the main camera's background, meshes
 * and particles, then the UI. DrawTargets keeps one render target per texture name and TargetOf
 * lends its texture to the texture cache, so the UI can show a picture drawn in the same frame.
 * Targets that no camera used are dropped together with their loan.
 */
#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <chrono>

#include "platform/diagnostics/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlFrame.h"

namespace platform {

// Members are initialised in declaration order, so textures_ exists before painter_ takes it, and
// painter_ before ui_.
GlRenderer::GlRenderer(std::vector<unsigned char> font, std::vector<unsigned char> displayFont)
    : painter_(textures_, std::move(font), std::move(displayFont)), ui_(painter_) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Ok() const {
    // The shadow map is left out: DrawFrame checks it separately and draws without shadows when it
    // failed.
    return scene_.Ok() && particles_.Ok() && painter_.Ok();
}

void GlRenderer::DrawFrame(glm::ivec2 screen) {
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    const RenderSettings& settings = RenderSettings::Current();
    DrawTargets(settings);
    // Binding a target changes the viewport, so this must follow DrawTargets.
    glViewport(0, 0, screen.x, screen.y);
    const Camera* camera = Camera::Main();
    const GlFrame frame = GlFrame::Gather(camera, screen, settings);
    scene_.DrawBackground(camera, frame, settings, stats_);
    // Without a main camera the background and the UI are still drawn.
    if (camera) {
        const bool high = quality_ == RenderQuality::High;
        scene_.DrawMeshes(frame, high && shadows_.Ok() ? &shadows_ : nullptr, stats_);
        // From the UI's atlas: a texture the scene already holds by the time the UI draws.
        particles_.Draw(frame, painter_.ReadySprite("Builtin/Soft"), high, stats_);
    }
    ui_.Draw(screen, stats_);
    // Measures the time spent issuing the frame; the GPU may still be working on it.
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void GlRenderer::DrawTargets(const RenderSettings& settings) {
    for (auto& [name, t] : targets_) t.used = false;
    bool drew = false;
    // A target shows a small set piece far from the level (a skin on display): meshes only,
    // no shadow pass and no particles.
    for (const Camera* camera : Camera::All()) {
        if (!camera->DrawsIntoTexture()) continue;
        GlRenderTarget* target = TargetOf(*camera);
        if (!target) continue;
        target->Bind();
        const GlFrame frame = GlFrame::Gather(camera, target->Size(), settings);
        scene_.DrawBackground(camera, frame, settings, stats_);
        scene_.DrawMeshes(frame, nullptr, stats_);
        drew = true;
    }
    if (drew) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Forget must run before the entry goes: erasing it deletes the GL texture, and the cache
    // would be left with a dead name.
    std::erase_if(targets_, [this](const auto& entry) {
        if (entry.second.used) return false;
        textures_.Forget(entry.first);
        return true;
    });
}

GlRenderTarget* GlRenderer::TargetOf(const Camera& camera) {
    const glm::ivec2 size = camera.TargetSize();
    auto it = targets_.find(camera.targetTexture);
    if (it == targets_.end()) it = targets_.try_emplace(camera.targetTexture).first;
    Target& t = it->second;
    // Set before any failure can return, so a target that cannot be made keeps its entry. The next
    // frame then finds it at the same size and returns null without retrying or logging again.
    t.used = true;
    if (t.target && t.target->Size() == size) return t.target->Ok() ? t.target.get() : nullptr;
    if (glm::vec2(size) != glm::round(camera.targetSize))
        Log::Warn("camera {}: target size {}x{} outside 1..{}; drawn at {}x{}",
                  camera.Owner().Name(), camera.targetSize.x, camera.targetSize.y,
                  Camera::MAX_TARGET_SIDE, size.x, size.y);
    t.target = std::make_unique<GlRenderTarget>(size);
    if (!t.target->Ok()) {
        Log::Error("camera {}: target texture {} cannot be drawn into (framebuffer incomplete)",
                   camera.Owner().Name(), camera.targetTexture);
        // After a failed change of size the name may still be lent to the previous target's
        // texture, which the assignment above has deleted.
        textures_.Forget(camera.targetTexture);
        return nullptr;
    }
    textures_.Lend(camera.targetTexture, t.target->Texture());
    return t.target.get();
}

RgbaImage GlRenderer::ReadPixels(glm::ivec2 screen) {
    RgbaImage img{screen.x, screen.y,
                  std::vector<uint8_t>(static_cast<size_t>(screen.x) * screen.y * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // Drawing can leave any alpha in the framebuffer, so bytes 3, 7, 11 and so on are set to 255
    // to make the image opaque.
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

}  // namespace platform
