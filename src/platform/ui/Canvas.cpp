/*
 * Works out which part of the screen a canvas lays out in and how many pixels one canvas unit
 * takes, and keeps the list of enabled canvases. ScaleFactor builds on LayoutRect, so the column
 * and its scale always agree.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/render/EnabledList.h"

namespace platform {

namespace {

bool UsableSizes(glm::vec2 reference, glm::vec2 screen) {
    return reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0;
}

}  // namespace

ScreenRect Canvas::LayoutRect(glm::vec2 screen) const {
    if (!portraitColumn || !UsableSizes(referenceResolution, screen)) return {{0.0f, 0.0f}, screen};
    // Column width at full screen height: a 540x960 reference on a 1920x1080 screen gives 607.5,
    // starting at x = 656.25.
    const float width = screen.y * referenceResolution.x / referenceResolution.y;
    if (width >= screen.x) return {{0.0f, 0.0f}, screen};
    return {{(screen.x - width) * 0.5f, 0.0f}, {width, screen.y}};
}

float Canvas::ScaleFactor(glm::vec2 screen) const {
    if (!UsableSizes(referenceResolution, screen)) return 1.0f;
    const ScreenRect column = LayoutRect(screen);
    if (column.size.x < screen.x) return screen.y / referenceResolution.y;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // Blending the logarithms balances opposite ratios: 2 and 0.5 at an even match give 1, not
    // 1.25.
    return std::exp2(w + (h - w) * glm::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

Canvas::~Canvas() {
    // Leaves no dangling pointer in All() if the canvas dies while still listed.
    EnabledList<Canvas>::Remove(*this);
}

const std::vector<Canvas*>& Canvas::All() {
    return EnabledList<Canvas>::Items();
}

void Canvas::OnEnable() {
    EnabledList<Canvas>::Add(*this);
}

void Canvas::OnDisable() {
    EnabledList<Canvas>::Remove(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("portraitColumn", &Canvas::portraitColumn);
}

}  // namespace platform
