/*
 * Sums frame costs over blocks of frames and draws the averages, the last frame's counts and two
 * level buttons in a panel at the top left. Record publishes a block's averages for Draw to print.
 * Draw also stores the framebuffer size, and Panel and Button derive their rectangles from it, so
 * Press tests presses against the same layout that Draw used.
 */
#include "platform/desktop/DevOverlay.h"

#include <fmt/format.h>

#include "platform/desktop/NoticeOverlay.h"

namespace platform {
namespace {
constexpr glm::vec4 PANEL_COLOR{0.05f, 0.06f, 0.1f, 0.78f};
constexpr glm::vec4 BUTTON_COLOR{1.0f, 0.55f, 0.12f, 0.95f};
constexpr float LINE_UNITS = 26.0f;
constexpr float LINE_COUNT = 6.0f;
}  // namespace

void DevOverlay::Record(const FrameTimes& times, const GlDrawStats& drawn) {
    sum_.frame += times.frame;
    sum_.update += times.update;
    sum_.physics += times.physics;
    sum_.draw += times.draw;
    drawn_ = drawn;
    // Until the block is full the old averages stay on screen, so the times change once per 30
    // frames, while the drawn counts are replaced on every call.
    if (++count_ < WINDOW) return;
    shown_ = {sum_.frame / count_, sum_.update / count_, sum_.physics / count_, sum_.draw / count_};
    sum_ = {};
    count_ = 0;
}

ScreenRect DevOverlay::Panel() const {
    const float s = NoticeOverlay::UiScale(screen_);
    // Room for the text lines plus 70 units for the button row: at scale 1 the height is 7.6 * 26
    // + 70 = 267.6 pixels.
    const glm::vec2 size{360.0f * s, (LINE_COUNT + 1.6f) * LINE_UNITS * s + 70.0f * s};
    return {{10.0f * s, screen_.y - size.y - 10.0f * s}, size};
}

ScreenRect DevOverlay::Button(int side) const {
    const float s = NoticeOverlay::UiScale(screen_);
    const ScreenRect panel = Panel();
    const glm::vec2 size{70.0f * s, 54.0f * s};
    // At scale 1 the panel spans x 10 to 370, so the left button covers 22 to 92 and the right one
    // 288 to 358.
    const float x =
        side < 0 ? panel.min.x + 12.0f * s : panel.min.x + panel.size.x - 12.0f * s - size.x;
    return {{x, panel.min.y + 10.0f * s}, size};
}

void DevOverlay::Draw(GlUiPainter& painter, glm::ivec2 screen, GlDrawStats& stats) {
    // Stored even while hidden, so a press right after Toggle meets the current layout.
    screen_ = screen;
    if (!visible_) return;
    const float s = NoticeOverlay::UiScale(screen);
    const ScreenRect panel = Panel();
    painter.Begin(screen);
    painter.Rect(panel, PANEL_COLOR);
    TextStyle style;
    style.pixelSize = 20.0f * s;
    style.alignment = TextAlignment::Left;
    style.wrap = false;
    // The averages are zero until the first block completes, hence the guard; 20 ms gives 50 fps.
    const double fps = shown_.frame > 0.0 ? 1000.0 / shown_.frame : 0.0;
    const std::string lines[] = {
        fmt::format("frame {:.1f} ms ({:.0f} fps)", shown_.frame, fps),
        fmt::format("update {:.2f} ms (physics {:.2f})", shown_.update, shown_.physics),
        fmt::format("draw {:.2f} ms", shown_.draw),
        fmt::format("draw calls {}   meshes {}", drawn_.drawCalls, drawn_.meshes),
        fmt::format("vertices {}", drawn_.vertices),
        fmt::format("particles {}   ui quads {}", drawn_.particles, drawn_.uiQuads)};
    const float room = panel.size.x - 28.0f * s;
    // y grows upward, so the first line sits just under the panel's top edge and later ones step
    // down.
    float y = panel.min.y + panel.size.y - 14.0f * s - LINE_UNITS * s;
    for (const auto& line : lines) {
        // A line too long for the panel (large counts) is drawn smaller rather than cut off.
        TextStyle fitted = style;
        const float width = painter.MeasureText(line, style.pixelSize).x;
        // At scale 1 the room is 332 pixels, so a line measuring 415 drops from size 20 to 16.
        if (width > room) fitted.pixelSize *= room / width;
        painter.DrawText(line, {{panel.min.x + 14.0f * s, y}, {room, LINE_UNITS * s}}, fitted);
        y -= LINE_UNITS * s;
    }
    TextStyle label;
    label.pixelSize = 24.0f * s;
    label.wrap = false;
    for (const int side : {-1, 1}) {
        painter.Pill(Button(side), BUTTON_COLOR);
        painter.DrawText(side < 0 ? "-" : "+", Button(side), label);
    }
    const ScreenRect middle{{panel.min.x, Button(-1).min.y}, {panel.size.x, Button(-1).size.y}};
    painter.DrawText(fmt::format("level {}", level_), middle, label);
    painter.End(stats);
}

bool DevOverlay::Press(glm::vec2 pixels) {
    if (!visible_ || !Panel().Contains(pixels)) return false;
    for (const int side : {-1, 1})
        if (Button(side).Contains(pixels) && stepLevel_) stepLevel_(side);
    // The panel's background claims the press too, so it does not reach what lies beneath.
    return true;
}

}  // namespace platform
