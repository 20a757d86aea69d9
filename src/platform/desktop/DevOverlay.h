#pragma once
// The developer overlay (F1): frame, update and draw times averaged over the last half second,
// what the last frame drew, and two buttons that step the level number down or up. It draws
// itself over everything and takes the presses that land on it.
#include <functional>

#include <glm/glm.hpp>

#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlUiPainter.h"

namespace platform {

/// One frame's costs (ms) for the overlay.
struct FrameTimes {
    /// Real length of the frame.
    double frame = 0.0;
    /// Engine work of the frame without drawing (input, physics, updates, end of frame).
    double update = 0.0;
    /// The physics steps' share of `update`.
    double physics = 0.0;
    /// Issuing the drawing.
    double draw = 0.0;
};

class DevOverlay {
public:
    /// Frames averaged.
    static constexpr int WINDOW = 30;

    /// `stepLevel(delta)` runs when a level button is pressed (delta -1 or +1).
    explicit DevOverlay(std::function<void(int)> stepLevel) : stepLevel_(std::move(stepLevel)) {}

    /// Shown or hidden; hidden at start.
    bool Visible() const { return visible_; }
    /// Shows the panel when hidden, hides it when shown.
    void Toggle() { visible_ = !visible_; }
    /// Adds one frame's costs and what it drew.
    void Record(const FrameTimes& times, const GlDrawStats& drawn);
    /// The level number shown between the buttons.
    void SetLevel(int level) { level_ = level; }
    /// Draws the panel on a framebuffer of `screen` pixels (nothing while hidden).
    void Draw(GlUiPainter& painter, glm::ivec2 screen, GlDrawStats& stats);
    /// A press at `pixels`: true when it landed on the visible panel (a button runs).
    bool Press(glm::vec2 pixels);

private:
    ScreenRect Panel() const;
    ScreenRect Button(int side) const;

    std::function<void(int)> stepLevel_;
    bool visible_ = false;
    glm::ivec2 screen_{540, 960};
    FrameTimes sum_;
    FrameTimes shown_;
    GlDrawStats drawn_;
    int count_ = 0;
    int level_ = 0;
};

}  // namespace platform
