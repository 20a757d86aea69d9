/*
 * Draws the dimmed pause screen first and the toasts over it, all within one Begin and End pair on
 * the painter. Sizes are layout units multiplied by UiScale, and y grows upward from the bottom
 * edge. Nothing is kept between calls, so the caller supplies the notices and their current alpha
 * each frame.
 */
#include "platform/desktop/NoticeOverlay.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

namespace platform {
namespace {

constexpr float TEXT_UNITS = 24.0f;
constexpr float PAD_UNITS = 22.0f;
constexpr float BOTTOM_UNITS = 110.0f;
constexpr glm::vec4 PILL_COLOR{0.1f, 0.1f, 0.12f, 0.86f};

void DrawPaused(GlUiPainter& painter, glm::ivec2 screen, float s, RenderQuality quality) {
    const glm::vec2 size(screen);
    painter.Rect({{0.0f, 0.0f}, size}, {0.02f, 0.03f, 0.06f, 0.55f});
    TextStyle title;
    title.pixelSize = 64.0f * s;
    painter.DrawText("PAUSED", {{0.0f, size.y * 0.5f}, {size.x, 80.0f * s}}, title);
    TextStyle hint;
    hint.pixelSize = 26.0f * s;
    hint.color = {0.92f, 0.94f, 1.0f, 1.0f};
    painter.DrawText("Esc to resume", {{0.0f, size.y * 0.5f - 60.0f * s}, {size.x, 40.0f * s}},
                     hint);
    const std::string line = fmt::format("Q: quality {}", RenderQualityName(quality));
    painter.DrawText(line, {{0.0f, size.y * 0.5f - 110.0f * s}, {size.x, 40.0f * s}}, hint);
}

}  // namespace

float NoticeOverlay::UiScale(glm::ivec2 screen) {
    // The smaller ratio wins so the layout fits both ways: 1920 × 1080 gives min(3.56, 1.125) =
    // 1.125. The floor keeps text from vanishing in tiny windows.
    return std::max(0.25f, std::min(screen.x / 540.0f, screen.y / 960.0f));
}

void NoticeOverlay::Draw(GlUiPainter& painter, glm::ivec2 screen,
                         std::span<const ToastNotice> notices, bool paused, RenderQuality quality,
                         GlDrawStats& stats) {
    if (notices.empty() && !paused) return;
    const float s = UiScale(screen);
    painter.Begin(screen);
    if (paused) DrawPaused(painter, screen, s, quality);
    float y = BOTTOM_UNITS * s;
    // Walked backwards, so the newest notice takes the lowest place.
    for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
        TextStyle style;
        style.pixelSize = TEXT_UNITS * s;
        style.outline = false;
        style.wrap = false;
        const float maxWidth = screen.x * 0.9f - 2.0f * PAD_UNITS * s;
        const float width = painter.MeasureText(it->message, style.pixelSize).x;
        // At 540 × 960 the text may be 442 pixels wide; a message measuring 884 is drawn at size
        // 12 instead of 24, and its pill gets lower too.
        if (width > maxWidth) style.pixelSize *= maxWidth / width;
        const glm::vec2 pill{std::min(width, maxWidth) + 2.0f * PAD_UNITS * s,
                             style.pixelSize + 1.2f * PAD_UNITS * s};
        const ScreenRect rect{{(screen.x - pill.x) * 0.5f, y}, pill};
        // The fade multiplies the pill's own opacity: alpha 0.5 gives 0.43.
        painter.Pill(rect, {glm::vec3(PILL_COLOR), PILL_COLOR.w * it->alpha});
        style.color = {1.0f, 1.0f, 1.0f, it->alpha};
        painter.DrawText(it->message, rect, style);
        y += pill.y + 12.0f * s;
    }
    painter.End(stats);
}

}  // namespace platform
