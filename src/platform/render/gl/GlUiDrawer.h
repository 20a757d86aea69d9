#pragma once
// Draws the UI of every live canvas over the scene: canvases by sorting order, then in
// hierarchy order, each tree depth first. Images are solid or sprite rectangles, tinted,
// faded by their canvas groups and cropped by their fill; text is set with its outline; a
// pressed button shrinks its subtree slightly and darkens it, a disabled one greys it; a
// joystick shows its knob. An element turns and scales with its object's transform about its
// pivot.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlUiPainter.h"

namespace platform {

class Canvas;
class GameObject;
class Image;
class Joystick;
class RectTransform;
class Text;

class GlUiDrawer {
public:
    /// Scale of a pressed button's subtree.
    static constexpr float PRESSED_SCALE = 0.94f;

    explicit GlUiDrawer(GlUiPainter& painter) : painter_(painter) {}

    /// Draws every live canvas onto a framebuffer of `screen` pixels.
    void Draw(glm::ivec2 screen, GlDrawStats& stats);

private:
    /// What a subtree inherits: opacity, the tint of button states and a pressed shrink.
    struct Look {
        float alpha = 1.0f;
        float shade = 1.0f;
        bool grey = false;
        bool pressed = false;
        glm::vec2 pressCentre{0.0f};
        float pressScale = 1.0f;
    };
    void DrawTree(const GameObject& obj, Look look);
    void DrawImage(const Image& image, const RectTransform& rect, const Look& look);
    void DrawText(const Text& text, const RectTransform& rect, const Look& look);
    void DrawKnob(const Joystick& joystick, const RectTransform& rect, bool hasImage,
                  const Look& look);
    void DrawSliced(const Image& image, const RectTransform& rect, const GlTexture& texture,
                    glm::vec4 color);
    void DrawSlices(glm::vec2 border, glm::vec2 offset, const GlTexture& texture, glm::vec4 color);
    glm::vec4 Tint(glm::vec4 color, const Look& look) const;
    // Maps a point of the element's own rectangle (0..1 across it) to the screen.
    glm::vec2 Place(glm::vec2 unit) const;

    GlUiPainter& painter_;
    std::vector<const Canvas*> roots_;
    std::vector<glm::vec2> rim_;
    std::vector<glm::vec2> rimUvs_;
    // The element being drawn: its rectangle, pivot, turn and scale, and the inherited shrink.
    ScreenRect rect_;
    glm::vec2 pivot_{0.0f};
    glm::mat2 turn_{1.0f};
    Look look_;
};

}  // namespace platform
