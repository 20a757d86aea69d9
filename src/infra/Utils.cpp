/*
 * Gathers helpers for object layers, random points and the Android bridge. Toast sets up the
 * plugin on demand through InitPlugin, and both depend on the installed services.
 */
#include "infra/Utils.h"

#include <cmath>

#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/time/Random.h"

namespace emberhold {

void Utils::SetLayerRecursively(platform::GameObject* obj, int newLayer) {
    if (!obj) return;
    obj->SetLayer(newLayer);
    for (const auto& child : obj->Children()) SetLayerRecursively(child.get(), newLayer);
}

glm::vec2 Utils::RandomWithinTriangle(const std::array<glm::vec2, 3>& t) {
    // The root evens out the density, since the triangle widens away from t[0]. The three weights
    // sum to 1: draws of 0.25 and 0.5 give a = 0.5 and weights 0.5, 0.25 and 0.25.
    const float a = std::sqrt(platform::Random::Value());
    const float r2 = platform::Random::Value();
    return t[0] * (1 - a) + t[1] * (a * (1 - r2)) + t[2] * (a * r2);
}

bool Utils::PluginReady = false;
platform::ActivityHandle Utils::activity = platform::ActivityHandle::None;

bool Utils::MobilePlatform() {
    platform::Services* services = platform::Services::Current();
    return services && services->Android().MobilePlatform();
}

void Utils::InitPlugin() {
    if (PluginReady) return;
    platform::Services* services = platform::Services::Current();
    // The flag stays false here, so a call made before the services are installed does not block a
    // later set-up.
    if (!services) return;
    platform::AndroidBridge& android = services->Android();
    activity = android.CurrentActivity();
    android.InitPlugin(PLUGIN_CLASS);
    PluginReady = true;
}

void Utils::Toast(const std::string& message) {
    InitPlugin();
    platform::Services* services = platform::Services::Current();
    if (!services) {
        platform::Log::Info("toast (no services): {}", message);
        return;
    }
    // Off the phone there is no activity; the bridge decides whether it can show anything then.
    services->Android().Toast(message);
}

}  // namespace emberhold
