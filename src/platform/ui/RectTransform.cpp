/*
 * Turns anchors, pivot, offset and size into a pixel rectangle. Rect finds the canvas scale once,
 * then RectAt and ParentRect call each other up the hierarchy until a canvas, a covering element
 * or a parent without a RectTransform ends the walk. Nothing is cached, so each query sees the
 * current fields and screen size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {
glm::vec2 ScreenSize() {
    if (!Engine::Exists()) return {540.0f, 960.0f};
    const auto& s = Engine::Current().Settings();
    return {static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}
}  // namespace

float RectTransform::Scale() const {
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor(ScreenSize()) : 1.0f;
}

// An element without a canvas of its own has its parent's canvas, so the scale found once holds
// for the whole walk up to the canvas.
ScreenRect RectTransform::ParentRect(float scale) const {
    // Tested before the canvas, so the flag also wins on the canvas's own object.
    if (coverScreen) return {{0.0f, 0.0f}, ScreenSize()};
    if (const Canvas* canvas = Owner().GetComponent<Canvas>())
        return canvas->LayoutRect(ScreenSize());
    const GameObject* parent = Owner().Parent();
    const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (p) return p->RectAt(scale);
    return {{0.0f, 0.0f}, ScreenSize()};
}

ScreenRect RectTransform::Rect() const {
    return RectAt(Scale());
}

ScreenRect RectTransform::RectAt(float scale) const {
    const ScreenRect parent = ParentRect(scale);
    const glm::vec2 aMin = parent.min + anchorMin * parent.size;
    const glm::vec2 aMax = parent.min + anchorMax * parent.size;
    const glm::vec2 size = (aMax - aMin) + sizeDelta * scale;
    // Along one axis, with a parent of 0..1080, scale 2, anchors and pivot 0.5, offset 10 and size
    // 100: the pivot lands at 540 + 20 = 560 and the rectangle spans 460..660.
    const glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition * scale;
    return {pivotPos - size * pivot, size};
}

glm::vec2 RectTransform::Position() const {
    const ScreenRect r = Rect();
    return r.min + r.size * pivot;
}

void RectTransform::SetPosition(glm::vec2 pixels) {
    const float scale = Scale();
    const ScreenRect r = RectAt(scale);
    // Only the pixel distance still to go is converted to canvas units, so anchors and size need
    // no undoing; a zero scale divides by 1 instead.
    anchoredPosition += (pixels - (r.min + r.size * pivot)) / (scale > 0.0f ? scale : 1.0f);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("coverScreen", &RectTransform::coverScreen);
}

}  // namespace platform
