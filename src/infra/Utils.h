#pragma once
// Small helpers shared by the game: layers of a subtree and ground-plane geometry.
#include <array>

#include <glm/glm.hpp>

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
};

}  // namespace emberhold
