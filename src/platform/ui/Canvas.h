#pragma once
// Root of a screen-space UI tree. Sizes in the tree are canvas units; the canvas scales them to
// pixels by blending the width and height ratios to its reference resolution. A canvas that keeps
// a portrait column lays its tree out, on screens wider than its reference, in a centred column
// of the reference's shape scaled to the screen height, so a portrait layout never stretches.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/ScreenRect.h"

namespace platform {

class Canvas : public Component {
public:
    ~Canvas() override;

    /// Layout size the UI was designed for (canvas units).
    glm::vec2 referenceResolution{540.0f, 960.0f};
    /// 0 matches the width, 1 the height, between blends the two.
    float matchWidthOrHeight = 0.5f;
    /// Canvases with a higher order draw (and take touches) on top.
    int sortingOrder = 0;
    /// On screens wider than the reference shape, lay out in a centred column of that shape.
    bool portraitColumn = false;

    /// Pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFactor(glm::vec2 screen) const;
    /// The rectangle the tree lays out in (pixels): the screen, or the centred column.
    ScreenRect LayoutRect(glm::vec2 screen) const;

    /// Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace platform
