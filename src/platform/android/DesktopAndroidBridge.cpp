/*
 * Stands in for the Android side off the phone by turning toasts into timed notices, which Toast
 * appends and Tick then ages, fades and drops against the real-time clock.
 */
#include "platform/android/DesktopAndroidBridge.h"

#include <algorithm>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/time/Time.h"

namespace platform {

DesktopAndroidBridge::DesktopAndroidBridge(bool mobileSim) : mobileSim_(mobileSim) {}

void DesktopAndroidBridge::InitPlugin(const std::string&) {}

void DesktopAndroidBridge::Toast(const std::string& message) {
    Log::Info("toast: {}", message);
    Trace::Emit("toast", {{"message", message}});
    notices_.push_back({message, NOTICE_SECONDS, 1.0f});
    endsAt_.push_back(Time::RealTimeSinceStartup() + NOTICE_SECONDS);
}

void DesktopAndroidBridge::Tick() {
    const double now = Time::RealTimeSinceStartup();
    // Compacts both vectors in place, moving survivors down to slot kept so that they stay in
    // order and share an index.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        const double left = endsAt_[i] - now;
        if (left <= 0.0) continue;
        if (kept != i) {
            notices_[kept] = std::move(notices_[i]);
            endsAt_[kept] = endsAt_[i];
        }
        notices_[kept].secondsLeft = left;
        // With 0.25 s left the quotient and alpha are 0.5; with 1.5 s left it is 3, clamped to 1.
        notices_[kept].alpha = static_cast<float>(std::clamp(left / FADE_SECONDS, 0.0, 1.0));
        ++kept;
    }
    notices_.resize(kept);
    endsAt_.resize(kept);
}

}  // namespace platform
