/*
 * Turns the screen size into one scale factor for the canvas.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

namespace platform {

float Canvas::ScaleFactor(glm::vec2 screen) const {
    // Sizes of zero or less have no usable ratio or logarithm.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at match 0.5 give
    // 1, not 1.25.
    return std::exp2(w + (h - w) * glm::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace platform
