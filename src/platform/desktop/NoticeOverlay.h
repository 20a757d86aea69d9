#pragma once
// What the desktop shows over the game by itself: the Android stand-in's toasts, as rounded
// dark pills with white text near the bottom that fade out, and a dimmed "PAUSED" screen that
// names the drawing quality and the key that switches it.
#include <span>

#include <glm/glm.hpp>

#include "platform/android/DesktopAndroidBridge.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlUiPainter.h"

namespace platform {

class NoticeOverlay {
public:
    /// Draws `notices` (oldest first, stacked upward from the newest) and, when `paused`, the
    /// paused screen (showing `quality`), onto a framebuffer of `screen` pixels.
    static void Draw(GlUiPainter& painter, glm::ivec2 screen, std::span<const ToastNotice> notices,
                     bool paused, RenderQuality quality, GlDrawStats& stats);
    /// Pixels per layout unit on `screen` (layout is for 540 × 960).
    static float UiScale(glm::ivec2 screen);
};

}  // namespace platform
