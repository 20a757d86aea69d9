/*
 * Puts the Android bridge of the installed services behind static calls, with Toast running
 * InitPlugin itself so that callers need no set-up step.
 */
#include "services/AndroidUtils.h"

#include "platform/diagnostics/Log.h"
#include "platform/sdk/Services.h"

namespace emberhold {

bool AndroidUtils::PluginReady = false;
platform::ActivityHandle AndroidUtils::activity = platform::ActivityHandle::None;

bool AndroidUtils::MobilePlatform() {
    platform::Services* services = platform::Services::Current();
    return services && services->Android().MobilePlatform();
}

void AndroidUtils::InitPlugin() {
    if (PluginReady) return;
    platform::Services* services = platform::Services::Current();
    // PluginReady stays false here, so the next call tries again once services exist.
    if (!services) return;
    platform::AndroidBridge& android = services->Android();
    activity = android.CurrentActivity();
    android.InitPlugin(PLUGIN_CLASS);
    PluginReady = true;
}

void AndroidUtils::Toast(const std::string& message) {
    InitPlugin();
    platform::Services* services = platform::Services::Current();
    // InitPlugin returns silently without services, so they are checked again before the bridge is
    // used.
    if (!services) {
        platform::Log::Info("toast (no services): {}", message);
        return;
    }
    // Off the phone there is no activity; the bridge decides whether it can show anything then.
    services->Android().Toast(message);
}

}  // namespace emberhold
