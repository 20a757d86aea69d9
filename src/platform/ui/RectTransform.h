#pragma once
// Screen-space layout of a UI element: anchors in the parent's rectangle, a pivot, an offset
// and a size in canvas units. Rectangles come out in screen pixels (origin bottom-left).
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/ScreenRect.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    /// Anchor corners as fractions of the parent rectangle.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    /// Point of the element (fractions of its size) that sits at the anchored position.
    glm::vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchors (canvas units).
    glm::vec2 anchoredPosition{0.0f};
    /// Size added to the anchors' span (canvas units); the full size for point anchors.
    glm::vec2 sizeDelta{100.0f, 100.0f};
    /// Lays out against the whole screen even inside a canvas's portrait column (dims, markers).
    bool coverScreen = false;

    /// The element's rectangle in screen pixels.
    ScreenRect Rect() const;
    /// The pivot in screen pixels.
    glm::vec2 Position() const;
    /// Moves the pivot to `pixels` by changing the anchored position.
    void SetPosition(glm::vec2 pixels);
    /// Pixels per canvas unit of the canvas above (1 without a canvas).
    float Scale() const;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    ScreenRect ParentRect(float scale) const;
    ScreenRect RectAt(float scale) const;
};

}  // namespace platform
