#pragma once
// The bridge to Android: the current activity, short toasts shown on Android's UI thread, and
// the start-up of the game's own Java utility object (constructed without arguments, then
// given the activity with SetActivity). Elsewhere an implementation answers that it is no phone.
#include <cstdint>
#include <string>

namespace platform {

/// Opaque handle of a Java object held by the bridge; None when there is none.
enum class ActivityHandle : std::uintptr_t { None = 0 };

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    /// True on a phone build (ads and the Java side exist there).
    virtual bool MobilePlatform() const = 0;
    /// The app's current activity; None off the phone or before it exists.
    virtual ActivityHandle CurrentActivity() const = 0;
    /// Creates the Java object of `javaClassName` (dotted name, e.g. "org.example.Utils") with
    /// its no-argument constructor and calls its SetActivity with the current activity.
    /// Expects nothing back; the caller does it once.
    virtual void InitPlugin(const std::string& javaClassName) = 0;
    /// Shows `message` as a short toast; returns at once (the message is copied and shown on
    /// the UI thread). Without an activity nothing is shown.
    virtual void Toast(const std::string& message) = 0;
};

}  // namespace platform
