/*
 * Walks the canvases and hands the painter quads in paint order, between its Begin and End.
 * DrawTree gathers an object's components first, then draws its image, knob and text, then its
 * children, so children land on top. Look travels by value, which keeps one branch's fading or
 * press from reaching its siblings. The rectangle, pivot, turn and look of the current element sit
 * in members that Place reads; drawing a child overwrites them, so they must be set before an
 * element's own drawing and not relied on after its children.
 */
#include "platform/render/gl/GlUiDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/gl/HierarchyOrder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr float PRESSED_SHADE = 0.82f;
// The game's knob picture when it ships one, else a plain disc.
const std::string KNOB_SPRITE = "Sprites/JoystickKnob";
constexpr float DISABLED_ALPHA = 0.6f;
// Angles of the square's corners, clockwise from the bottom left; they must stay ascending because
// DrawImage adds them to the rim in this order.
constexpr float RADIAL_CORNERS[] = {45.0f, 135.0f, 225.0f, 315.0f};

// Point on the border of the unit square seen from its centre at `degrees` clockwise from
// straight down (where a radial fill starts).
glm::vec2 RadialPoint(float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d{-std::sin(a), -std::cos(a)};
    // Dividing by the larger component pushes the direction out to the square's border: 0 degrees
    // gives (0.5, 0), 45 gives the corner (0, 0) and 90 gives (0, 0.5).
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

}  // namespace

void GlUiDrawer::Draw(glm::ivec2 screen, GlDrawStats& stats) {
    if (!Engine::Exists()) return;
    roots_.clear();
    for (const Canvas* canvas : Canvas::All()) {
        const GameObject* parent = canvas->Owner().Parent();
        // A canvas nested under another is reached through its ancestor's tree; listing it as a
        // root too would draw it twice.
        if (!parent || !parent->GetComponentInParent<Canvas>()) roots_.push_back(canvas);
    }
    std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so canvases of equal order need this second key to keep a fixed
        // order.
        return HierarchyOrder::Before(a->Owner(), b->Owner());
    });
    painter_.Begin(screen);
    for (const Canvas* canvas : roots_) DrawTree(canvas->Owner(), Look{});
    painter_.End(stats);
}

void GlUiDrawer::DrawTree(const GameObject& obj, Look look) {
    if (!obj.ActiveInHierarchy()) return;
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Joystick* joystick = nullptr;
    const Button* button = nullptr;
    // Everything is collected before anything is drawn, so the order of components on an object
    // does not matter. Group alphas multiply down the tree: 0.5 inside 0.5 leaves 0.25.
    for (const auto& c : obj.Components()) {
        if (!c->Enabled()) continue;
        if (auto* r = dynamic_cast<const RectTransform*>(c.get()))
            rect = r;
        else if (auto* i = dynamic_cast<const Image*>(c.get()))
            image = i;
        else if (auto* t = dynamic_cast<const Text*>(c.get()))
            text = t;
        else if (auto* j = dynamic_cast<const Joystick*>(c.get()))
            joystick = j;
        else if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
            look.alpha *= g->alpha;
        else if (auto* b = dynamic_cast<const Button*>(c.get()))
            button = b;
    }
    if (button && !button->interactable) look.grey = true;
    if (button && rect && button->interactable && button->IsPressed()) {
        look.shade *= PRESSED_SHADE;
        look.pressed = true;
        look.pressCentre = rect->Rect().Center();
        look.pressScale *= PRESSED_SCALE;
    }
    // Returning here skips the children as well, since their opacity is multiplied by this one.
    if (look.alpha <= 0.0f) return;
    if (rect) {
        const Transform& t = obj.GetTransform();
        const glm::vec3 x = t.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        // Only the turn within the screen plane is kept, read from where the rotated x axis
        // points.
        const float angle = std::atan2(x.y, x.x);
        const glm::vec3 s = t.LossyScale();
        // glm fills matrices by column, so this is a counter-clockwise turn; the scale stands on
        // the right and therefore applies first, along the element's own axes.
        turn_ = glm::mat2(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)) *
                glm::mat2(s.x, 0.0f, 0.0f, s.y);
        rect_ = rect->Rect();
        pivot_ = rect_.min + rect_.size * rect->pivot;
        look_ = look;
        if (image) DrawImage(*image, *rect, look);
        if (joystick) DrawKnob(*joystick, *rect, image != nullptr, look);
        if (text) DrawText(*text, *rect, look);
    }
    for (const auto& child : obj.Children()) DrawTree(*child, look);
}

glm::vec4 GlUiDrawer::Tint(glm::vec4 color, const Look& look) const {
    glm::vec3 rgb = glm::vec3(color) * look.shade;
    float a = color.w * look.alpha;
    if (look.grey) {
        // Blends 80% of the way to the colour's luminance: pure red has 0.3, so it becomes (0.44,
        // 0.24, 0.24). Being a flag, grey applies once even when disabled buttons are nested.
        const float lum = glm::dot(rgb, glm::vec3(0.3f, 0.59f, 0.11f));
        rgb = glm::mix(rgb, glm::vec3(lum), 0.8f);
        a *= DISABLED_ALPHA;
    }
    return {rgb, a};
}

glm::vec2 GlUiDrawer::Place(glm::vec2 unit) const {
    const glm::vec2 p = rect_.min + unit * rect_.size;
    const glm::vec2 q = pivot_ + turn_ * (p - pivot_);
    // The press shrink comes last because its centre is a screen position, often of an ancestor:
    // at 0.94 a point 100 pixels away moves to 94. At scale 1 the centre cancels out.
    return look_.pressCentre + (q - look_.pressCentre) * look_.pressScale;
}

void GlUiDrawer::DrawImage(const Image& image, const RectTransform& rect, const Look& look) {
    const glm::vec4 color = Tint(image.color, look);
    if (color.w <= 0.0f) return;
    const bool swap = look.pressed && !image.pressedSprite.empty();
    const GlTexture& texture = painter_.Sprite(swap ? image.pressedSprite : image.sprite);
    // Sliced images leave here, so fillAmount has no effect on them.
    if (image.sliceBorder > 0.0f) return DrawSliced(image, rect, texture, color);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod != FillMethod::None && fill <= 0.0f) return;
    glm::vec2 extent{1.0f};
    if (image.fillMethod == FillMethod::Horizontal) extent.x = fill;
    if (image.fillMethod == FillMethod::Vertical) extent.y = fill;
    if (image.fillMethod != FillMethod::Radial360 || fill >= 1.0f) {
        // The same numbers serve as positions and uvs, so a fill crops the sprite instead of
        // squeezing it: a horizontal fill of 0.3 shows its left 30% at normal width.
        const glm::vec2 uvs[4] = {{0, 0}, {extent.x, 0}, extent, {0, extent.y}};
        glm::vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = Place(uvs[i]);
        painter_.Quad(corners, uvs, texture, color);
        return;
    }
    // Clockwise from the bottom: the border between the corners is straight, so the fan needs
    // only the start, the corners passed and the end.
    const float end = fill * 360.0f;
    rim_.clear();
    rimUvs_.clear();
    rimUvs_.push_back(RadialPoint(0.0f));
    // Half a fill ends at 180 degrees and passes 45 and 135, giving four rim points and three
    // triangles. The strict comparison avoids a doubled point when the end falls exactly on a
    // corner.
    for (const float corner : RADIAL_CORNERS)
        if (corner < end) rimUvs_.push_back(RadialPoint(corner));
    rimUvs_.push_back(RadialPoint(end));
    for (const glm::vec2 uv : rimUvs_) rim_.push_back(Place(uv));
    painter_.Fan(Place(glm::vec2(0.5f)), glm::vec2(0.5f), rim_, rimUvs_, texture, color);
}

// Share of the sprite on each side that holds a corner.
constexpr float SLICE_UV = 0.25f;
// The drop shadow: offset down (canvas units) and opacity, relative to the image's own.
constexpr float SHADOW_DROP = 4.0f;
constexpr float SHADOW_ALPHA = 0.35f;

void GlUiDrawer::DrawSliced(const Image& image, const RectTransform& rect, const GlTexture& texture,
                            glm::vec4 color) {
    const float scale = rect.Scale();
    // Keeps the divisions below finite for a rectangle without width or height.
    const glm::vec2 size = glm::max(rect_.size, glm::vec2(1e-3f));
    // Turns the border into a share of each side, capped at half so opposite corners meet instead
    // of overlapping: a border of 30 on a side of 40 gives 0.75, cut to 0.5.
    const glm::vec2 border = glm::min(glm::vec2(image.sliceBorder * scale) / size, glm::vec2(0.5f));
    const glm::vec2 drop(0.0f, -SHADOW_DROP * scale / size.y);
    // Drawn first so the image covers it. Black times the texture leaves only the sprite's alpha,
    // so the shadow takes its shape.
    DrawSlices(border, drop, texture, {0.0f, 0.0f, 0.0f, color.w * SHADOW_ALPHA});
    DrawSlices(border, glm::vec2(0.0f), texture, color);
}

// Nine quads: corners of `border` (a share of the rectangle), edges and middle stretched;
// `offset` shifts them (a share of the rectangle).
void GlUiDrawer::DrawSlices(glm::vec2 border, glm::vec2 offset, const GlTexture& texture,
                            glm::vec4 color) {
    const float xs[4] = {0.0f, border.x, 1.0f - border.x, 1.0f};
    const float ys[4] = {0.0f, border.y, 1.0f - border.y, 1.0f};
    const float uvs[4] = {0.0f, SLICE_UV, 1.0f - SLICE_UV, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 unit[4] = {
                {xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
            const glm::vec2 uv[4] = {{uvs[i], uvs[j]},
                                     {uvs[i + 1], uvs[j]},
                                     {uvs[i + 1], uvs[j + 1]},
                                     {uvs[i], uvs[j + 1]}};
            glm::vec2 corners[4];
            // The offset is added before Place, so it turns and scales with the element.
            for (int k = 0; k < 4; ++k) corners[k] = Place(unit[k] + offset);
            painter_.Quad(corners, uv, texture, color);
        }
}

void GlUiDrawer::DrawText(const Text& text, const RectTransform& rect, const Look& look) {
    if (text.text.empty()) return;
    const glm::vec2 scale =
        glm::vec2(glm::length(turn_[0]), glm::length(turn_[1])) * look.pressScale;
    ScreenRect box;
    box.size = rect_.size * scale;
    box.min = Place(glm::vec2(0.5f)) - box.size * 0.5f;
    TextStyle style;
    style.pixelSize = text.fontSize * rect.Scale() * scale.y;
    style.alignment = text.alignment;
    style.color = Tint(text.color, look);
    style.outline = text.outline;
    style.face = text.face;
    painter_.DrawText(text.text, box, style);
}

void GlUiDrawer::DrawKnob(const Joystick& joystick, const RectTransform&, bool hasImage,
                          const Look& look) {
    const float side = std::min(rect_.size.x, rect_.size.y);
    // The ring stands in as a base only when the object has no enabled Image of its own.
    if (!hasImage) {
        const ScreenRect base{rect_.Center() - side * 0.5f, glm::vec2(side)};
        painter_.Rect(base, Tint({1.0f, 1.0f, 1.0f, 0.35f}, look),
                      &painter_.Sprite("Builtin/Ring"));
    }
    // A joystick 200 wide gets a knob of 90, centred on the rectangle and moved by the stick's
    // offset.
    const float knob = side * 0.45f;
    const ScreenRect r{rect_.Center() + joystick.KnobOffset() - knob * 0.5f, glm::vec2(knob)};
    painter_.Rect(r, Tint({1.0f, 1.0f, 1.0f, 0.8f}, look), &painter_.Sprite("Builtin/Circle"));
}

}  // namespace platform
