/*
 * Projects a world target to the screen and either puts the marker over it or slides the marker
 * along the line from the screen centre to an inset border, where an arrow is turned outward.
 * InitialiseTargetIndicator has to run first, because UpdateTargetIndicator just hides the image
 * while there is no target. Positions are in pixels and insets in canvas units; Frame supplies the
 * scale that joins the two.
 */
#include "screens/TargetIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace platform;

namespace {

// Zero counts as positive, so SignedAngle keeps its 180 degrees when opposite vectors give a cross
// product of 0.
float SignOf(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Degrees from `from` to `to` about the viewing axis (+z), counter-clockwise positive; 0 for a
// zero vector, +180 for opposite vectors.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN; the clamp prevents
    // that.
    const float angle =
        glm::degrees(std::acos(glm::clamp(glm::dot(from, to) / lengths, -1.f, 1.f)));
    // The cross product's sign gives the side: from (0, 1) to (1, 0) it is -1, so the result is
    // -90, clockwise.
    return SignOf(from.x * to.y - from.y * to.x) * angle;
}

glm::vec2 ScreenSize() {
    const EngineSettings s = Engine::Exists() ? Engine::Current().Settings() : EngineSettings{};
    return {static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

}  // namespace

void TargetIndicator::Awake() {
    rectTransform = Owner().GetComponent<RectTransform>();
}

void TargetIndicator::InitialiseTargetIndicator(GameObject& markedTarget, Camera* camera,
                                                Canvas* canvas) {
    target = &markedTarget;
    mainCamera = camera;
    canvasRect = canvas ? canvas->Owner().GetComponent<RectTransform>() : nullptr;
}

void TargetIndicator::UpdateTargetIndicator() {
    GameObject* image = TargetIndicatorImage ? &TargetIndicatorImage->Owner() : nullptr;
    const GameObject* marked = target.Get();
    Camera* camera = mainCamera ? mainCamera.Get() : Camera::Main();
    if (!marked || !marked->ActiveInHierarchy() || !camera) {
        if (image) image->SetActive(false);
        return;
    }
    if (image) image->SetActive(true);
    SetIndicatorPosition(*camera);
}

TargetIndicator::CanvasFrame TargetIndicator::Frame() const {
    const RectTransform* rect = canvasRect.Get();
    if (!rect) return {ScreenSize(), glm::vec2(1.0f)};
    // Markers use the whole screen, also when the canvas keeps a portrait column.
    const float scale = rect->Scale();
    // A 1920x1080 screen at scale 2 is 960x540 units, and Centre() multiplies back to pixels:
    // (960, 540).
    return {ScreenSize() / scale, glm::vec2(scale)};
}

void TargetIndicator::SetIndicatorPosition(const Camera& camera) {
    const CanvasFrame f = Frame();
    glm::vec3 p = camera.WorldToScreenPoint(target->GetTransform().Position());
    const glm::vec2 screen = f.size * f.scale;
    // The inset is scaled to pixels before it is compared with the projected point: height 1080,
    // inset 50 and scale 2 put the limit at 980.
    const float top = screen.y - hudTopInset * f.scale.y;
    const bool inSight = p.z >= 0.0f && p.x >= 0.0f && p.x <= screen.x && p.y >= 0.0f && p.y <= top;
    if (inSight) {
        p.z = 0.0f;
        targetOutOfSight(false, p);
    } else {
        if (p.z < 0.0f) {
            // Behind the camera the projection lands mirrored through the centre; mirror it
            // back so the arrow shows the way to turn.
            const glm::vec2 c = f.Centre();
            // With the centre at (960, 540), a projected (1200, 600) becomes (720, 480).
            p = {2.0f * c.x - p.x, 2.0f * c.y - p.y, -p.z};
        }
        p = OutOfRangeindicatorPositionB(p);
        targetOutOfSight(true, p);
    }
    if (RectTransform* rect = rectTransform.Get()) rect->SetPosition({p.x, p.y});
}

// Keeps the point's direction from the centre and drops its distance. On a 1920x1080 screen at
// scale 1, with offset 20 and no HUD inset, (2960, 1040) gives d = (2000, 500), rh = 0.47 and rv =
// 1.04, so the side border is met first and the result is (1900, 775).
glm::vec3 TargetIndicator::OutOfRangeindicatorPositionB(glm::vec3 indicatorPosition) const {
    const CanvasFrame f = Frame();
    const float o = OutOfSightOffset;
    const glm::vec2 half = f.size * 0.5f;
    const glm::vec2 c = f.Centre();
    const glm::vec2 d{indicatorPosition.x - c.x, indicatorPosition.y - c.y};
    // Upward the border lies below the HUD's band.
    const float vertical = std::max(half.y - o - (d.y > 0.0f ? hudTopInset : 0.0f), 0.0f);
    // These are the multiples of d at which the line meets each border; the smaller one is reached
    // first. A d with one zero component divides to infinity there, which selects the other
    // border.
    const float rv = vertical / std::abs(d.y);
    const float rh = (half.x - o) / std::abs(d.x);
    float x = 0.0f;
    float y = 0.0f;
    if (rh < rv) {
        const float a = SignedAngle({1.0f, 0.0f}, d);
        x = SignOf(d.x) * (half.x - o) * f.scale.x;
        // The tangent repeats every 180 degrees, so the same formula serves the left side, where x
        // is negative.
        y = std::tan(glm::radians(a)) * x;
    } else {
        const float a = SignedAngle({0.0f, 1.0f}, d);
        y = SignOf(d.y) * vertical * f.scale.y;
        // Angles from straight up are negative to the right, hence the minus: d = (100, 1000) has
        // tangent -0.1, and y = 520 gives x = 52.
        x = -std::tan(glm::radians(a)) * y;
    }
    return {c.x + x, c.y + y, 0.0f};
}

void TargetIndicator::targetOutOfSight(bool oos, glm::vec3 indicatorPosition) {
    Image* image = TargetIndicatorImage.Get();
    Image* arrow = OffScreenTargetIndicator.Get();
    if (oos) {
        if (arrow && !arrow->Owner().ActiveSelf()) arrow->Owner().SetActive(true);
        // The image is disabled as a component, not by deactivating its object, because the arrow
        // lies below that object and would vanish with it.
        if (image && image->IsActiveAndEnabled()) image->SetEnabled(false);
        if (arrow) {
            const float angle = rotationOutOfSightTargetindicator(indicatorPosition);
            arrow->GetTransform().SetRotation(Transform::Euler({0.0f, 0.0f, angle}));
        }
    } else {
        if (arrow && arrow->Owner().ActiveSelf()) arrow->Owner().SetActive(false);
        if (image && !image->IsActiveAndEnabled()) image->SetEnabled(true);
    }
}

float TargetIndicator::rotationOutOfSightTargetindicator(glm::vec3 indicatorPosition) const {
    const glm::vec2 c = Frame().Centre();
    return SignedAngle({0.0f, 1.0f}, glm::vec2(indicatorPosition) - c);
}

void TargetIndicator::Reflect(TypeBuilder<TargetIndicator>& t) {
    t.Field("TargetIndicatorImage", &TargetIndicator::TargetIndicatorImage)
        .Field("OffScreenTargetIndicator", &TargetIndicator::OffScreenTargetIndicator)
        .Field("OutOfSightOffset", &TargetIndicator::OutOfSightOffset)
        .Field("hudTopInset", &TargetIndicator::hudTopInset);
}
