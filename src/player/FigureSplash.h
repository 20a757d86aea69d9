#pragma once
// The stream's splash shoves the body parts of standing walking figures (civilians and the
// walking player), so a figure under the water loses its balance and gets up again. Figures
// already down are left alone, and the thrower never shoves its own figure.
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace emberhold {

class FigureSplash {
public:
    /// How much harder than a loose body a body part is pushed (the pinned figure resists).
    static constexpr float FIGURE_PUSH = 25.0f;

    /// Pushes the body parts on the character layer within `radius` of `center` away from
    /// `from` with `force` (N) each, skipping the figure that carries `thrower`. `buffer` is
    /// reused for the overlap.
    static void Push(const glm::vec3& center, float radius, const glm::vec3& from, float force,
                     const platform::GameObject& thrower, std::vector<platform::Collider*>& buffer);
};

}  // namespace emberhold
