#include "platform/render/gl/GlFrame.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Shares of the sky's colour and of a warm ground colour that light shaded sides, so shapes
// keep their colour out of the sun.
constexpr float SKY_FILL = 0.5f;
constexpr glm::vec3 GROUND_BOUNCE{0.09f, 0.08f, 0.06f};

// The first directional light; for a camera drawing into a texture, the directional light
// nearest to it, so a set piece far from the level keeps the light placed beside it.
const Light* MainLight(const Camera* camera) {
    const bool nearest = camera && camera->DrawsIntoTexture();
    const Light* best = nullptr;
    float bestDistance = 0.0f;
    for (const Light* l : Light::All()) {
        if (l->type != LightType::Directional) continue;
        if (!nearest) return l;
        const float d =
            glm::distance(l->GetTransform().Position(), camera->GetTransform().Position());
        if (!best || d < bestDistance) {
            best = l;
            bestDistance = d;
        }
    }
    return best;
}

// Packs the on/off switch and the mode into one number, where 0 means no fog.
float FogModeIndex(const RenderSettings& s) {
    if (!s.fog) return 0.0f;
    switch (s.fogMode) {
        case FogMode::Linear:
            return 1.0f;
        case FogMode::Exponential:
            return 2.0f;
        case FogMode::ExponentialSquared:
            return 3.0f;
    }
    return 0.0f;
}

}  // namespace

GlFrame GlFrame::Gather(const Camera* camera, glm::ivec2 screen, const RenderSettings& settings) {
    GlFrame f;
    f.screen = glm::max(screen, glm::ivec2(1));
    const float aspect = static_cast<float>(f.screen.x) / static_cast<float>(f.screen.y);
    if (camera) {
        const Transform& t = camera->GetTransform();
        f.view = camera->ViewMatrix();
        f.projection = camera->ProjectionMatrix(aspect);
        f.cameraPosition = t.Position();
        f.cameraRight = t.Right();
        f.cameraUp = t.Up();
    } else {
        f.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    }
    f.viewProjection = f.projection * f.view;
    if (const Light* light = MainLight(camera)) {
        f.lightDirection = glm::normalize(light->Direction());
        f.lightColor = glm::vec3(light->color) * light->intensity;
    } else {
        f.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
        f.lightColor = glm::vec3(0.9f);
    }
    f.ambient = glm::vec3(settings.ambientLight);
    f.skyLight = glm::vec3(settings.skyColor) * SKY_FILL;
    f.groundLight = GROUND_BOUNCE;
    f.fog = {FogModeIndex(settings), settings.fogStartDistance, settings.fogEndDistance,
             settings.fogDensity};
    f.fogColor = glm::vec3(settings.fogColor);
    f.time = static_cast<float>(Time::GameTime());
    f.frame = Time::FrameCount();
    return f;
}

}  // namespace platform
