#pragma once
// A soft round patch lying flat on the ground (wet marks, blob shadows): a transparent plane
// with the soft-dot texture, held at a world place and level whatever its parent does.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace emberhold {

class GroundDecal {
public:
    /// Makes a decal object named `name` under `parent` and returns its renderer.
    static platform::MeshRenderer& Create(std::string name, platform::GameObject& parent);
    /// Lays `decal` flat at world `point`, `width` m across, tinted `color` (premultiplied
    /// darkening comes from its alpha).
    static void Place(platform::MeshRenderer& decal, const glm::vec3& point, float width,
                      const glm::vec4& color);
};

}  // namespace emberhold
