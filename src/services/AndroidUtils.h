#pragma once
// The game's bridge to Android: whether it runs on a phone, short toasts, and the start-up of
// the game's own Java utility object. Everything goes through the platform's AndroidBridge of
// the installed services; with none installed the game counts as not on a phone.
#include <string>

#include "platform/android/AndroidBridge.h"

namespace emberhold {

class AndroidUtils {
public:
    /// Dotted name of the game's Java utility class, created once by InitPlugin.
    static constexpr const char* PLUGIN_CLASS = "com.talvex.utilslibrary.Utils";

    /// The utility object has been set up (InitPlugin ran).
    static bool PluginReady;
    /// The activity handed to the utility object; None off the phone.
    static platform::ActivityHandle activity;

    /// True on a phone (or a simulated one); false without installed services.
    static bool MobilePlatform();
    /// Reads the current activity and sets up the utility object with it; once per run.
    static void InitPlugin();
    /// Shows `message` as a short toast and returns at once; only logged without services.
    static void Toast(const std::string& message);
};

}  // namespace emberhold
