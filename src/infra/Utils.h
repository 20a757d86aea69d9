#pragma once
// Small helpers shared by the game: layers of a subtree, ground-plane geometry, and the bridge
// to Android (whether it runs on a phone, short toasts, the game's own Java utility object),
// which goes through the installed services' AndroidBridge; without services the game counts
// as not on a phone.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/android/AndroidBridge.h"

namespace platform {
class GameObject;
}

namespace emberhold {

class Utils {
public:
    /// Puts `obj` and its whole subtree on `newLayer`; nothing for none.
    static void SetLayerRecursively(platform::GameObject* obj, int newLayer);
    /// The ground-plane projection (x, z).
    static glm::vec2 Vector3XZ(const glm::vec3& v) { return {v.x, v.z}; }
    /// A uniform random point of the triangle (square-root method; draws r1, then r2).
    static glm::vec2 RandomWithinTriangle(const std::array<glm::vec2, 3>& triangle);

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
