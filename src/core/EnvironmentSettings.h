#pragma once
// Per-level look: fog, and optionally the level's reference camera and light copied onto the
// game's camera and main light before the first frame.
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class EnvironmentSettings : public platform::Component {
public:
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    platform::FogMode fogMode = platform::FogMode::Linear;
    float fogStart = 50.0f;
    float fogEnd = 200.0f;
    float fogDensity = 0.004f;
    bool overrideCanmeraSettings = false;
    /// The level's reference camera, found at run time.
    platform::Ref<platform::Camera> cameraConfig;
    bool overrideLightSettings = false;
    /// The level's reference light, found at run time.
    platform::Ref<platform::Light> lightConfig;

    void Start() override;
    void ApplyFog();
    /// Copies the reference camera onto `cam` (none: the main camera).
    void ApplyCameraSettings(platform::Camera* cam);
    /// Copies the reference light's rotation, colour and intensity onto `light`.
    void ApplyLightSettings(platform::Light* light);

    static void Reflect(platform::TypeBuilder<EnvironmentSettings>& t);
};

}  // namespace emberhold
