/*
 * Pushes one level's fog into the shared render settings and can carry the pose and values of a
 * reference camera and light found under the owner over to the ones the game uses. Start runs the
 * three steps once; fog is unconditional, while the camera and light steps each depend on their
 * own override flag. Either copy is dropped without a message when its source or destination is
 * absent.
 */
#include "core/EnvironmentSettings.h"

#include "core/Gameplay.h"

using namespace platform;

namespace emberhold {

void EnvironmentSettings::Start() {
    ApplyFog();
    ApplyCameraSettings(nullptr);
    // Without a live controller the light is passed as null, and the light step then returns
    // without copying.
    const Ref<Gameplay> game = Gameplay::Instance();
    ApplyLightSettings(game ? game->mainLight.Get() : nullptr);
}

void EnvironmentSettings::ApplyFog() {
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = fog;
    rs.fogMode = fogMode;
    rs.fogDensity = fogDensity;
    rs.fogStartDistance = fogStart;
    rs.fogEndDistance = fogEnd;
    rs.fogColor = fogColor;
}

void EnvironmentSettings::ApplyCameraSettings(Camera* cam) {
    if (!overrideCanmeraSettings) return;
    cameraConfig = Owner().GetComponentInChildren<Camera>(true);
    if (!cam) cam = Camera::Main();
    Camera* config = cameraConfig.Get();
    // The child lookup can return the very camera being set up, in which case there is nothing to
    // copy.
    if (!cam || !config || cam == config) return;
    cam->GetTransform().SetPosition(config->GetTransform().Position());
    cam->GetTransform().SetLocalRotation(config->GetTransform().LocalRotation());
    cam->clearFlags = config->clearFlags;
    cam->backgroundColor = config->backgroundColor;
    cam->fieldOfView = config->fieldOfView;
    cam->nearClip = config->nearClip;
    cam->farClip = config->farClip;
}

void EnvironmentSettings::ApplyLightSettings(Light* light) {
    if (!overrideLightSettings || !light) return;
    lightConfig = Owner().GetComponentInChildren<Light>(true);
    Light* config = lightConfig.Get();
    if (!config || config == light) return;
    light->GetTransform().SetLocalRotation(config->GetTransform().LocalRotation());
    light->color = config->color;
    light->intensity = config->intensity;
}

void EnvironmentSettings::Reflect(TypeBuilder<EnvironmentSettings>& t) {
    t.Field("fog", &EnvironmentSettings::fog)
        .Field("fogColor", &EnvironmentSettings::fogColor)
        .Field("fogMode", &EnvironmentSettings::fogMode)
        .Field("fogStart", &EnvironmentSettings::fogStart)
        .Field("fogEnd", &EnvironmentSettings::fogEnd)
        .Field("fogDensity", &EnvironmentSettings::fogDensity)
        .Field("overrideCanmeraSettings", &EnvironmentSettings::overrideCanmeraSettings)
        .Field("overrideLightSettings", &EnvironmentSettings::overrideLightSettings);
}

}  // namespace emberhold
