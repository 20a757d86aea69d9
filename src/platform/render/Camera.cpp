/*
 * Converts between world space and the pixels of whatever the camera draws onto, and finds the
 * main camera among the enabled ones. ScreenSize picks the target texture or the engine's screen,
 * and the aspect and both point conversions rely on it, so they agree on the same pixels.
 * Membership of the shared EnabledList follows OnEnable and OnDisable.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/render/EnabledList.h"
#include "platform/scene/Transform.h"

namespace platform {

// Also covers destruction while still listed, which would leave a dangling pointer in the list.
Camera::~Camera() {
    EnabledList<Camera>::Remove(*this);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : All()) {
        if (c->DrawsIntoTexture()) continue;
        if (c->Owner().CompareTag(MAIN_CAMERA_TAG)) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::All() {
    return EnabledList<Camera>::Items();
}

glm::ivec2 Camera::TargetSize() const {
    // Clamped as floats first: a huge value from a file must not overflow the conversion.
    const glm::vec2 side = glm::clamp(glm::round(targetSize), glm::vec2(1.0f),
                                      glm::vec2(static_cast<float>(MAX_TARGET_SIDE)));
    return glm::ivec2(side);
}

// Each side is at least 1, so callers can divide by it. Without an engine the default settings
// apply.
glm::vec2 Camera::ScreenSize() const {
    if (DrawsIntoTexture()) return TargetSize();
    const EngineSettings s = Engine::Exists() ? Engine::Current().Settings() : EngineSettings{};
    return {std::max(s.screenWidth, 1), std::max(s.screenHeight, 1)};
}

float Camera::Aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

// Inverts the object's pose by undoing the position first, then the rotation. The conjugate is the
// inverse only for a unit quaternion, and scale is left out.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return glm::mat4_cast(glm::conjugate(t.Rotation())) *
           glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(size.x / size.y) * view;
    // w is the view depth; a point in the camera's plane would divide by zero.
    float w = clip.w;
    if (std::abs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc * 0.5f + 0.5f) * size, view.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixels) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 ndc = pixels / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With z = 1, multiplying by nearClip lands exactly on the near plane, so normalize only
    // afterwards. At 60 degrees on 800x600, pixel (800,300) has ndc (1,0) and viewDir of about
    // (0.77,0,1).
    const glm::vec3 viewDir(ndc.x * tanHalf * size.x / size.y, ndc.y * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    const glm::quat r = t.Rotation();
    return {t.Position() + r * (viewDir * nearClip), glm::normalize(r * viewDir)};
}

void Camera::OnEnable() {
    EnabledList<Camera>::Add(*this);
}
void Camera::OnDisable() {
    EnabledList<Camera>::Remove(*this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetSize", &Camera::targetSize);
}

}  // namespace platform
