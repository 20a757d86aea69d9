#pragma once
// Builds the Bullet shape of one collider part from its plain geometry and the object's scale
// (engine-internal). Unusable values are reported with the object's path and replaced by the
// nearest usable ones, so a bad scene file never leaves a collider without a shape.
#include <string>

#include <glm/glm.hpp>

#include "platform/physics/ColliderGeometry.h"

namespace platform {

struct ColliderPart;

class ShapeFactory {
public:
    /// Smallest half extent or radius a shape gets (m).
    static constexpr float MIN_EXTENT = 0.0005f;

    /// Fills `part`'s shape, mesh storage and query dimensions. `where` names the collider in
    /// messages.
    static void Build(ColliderPart& part, const ColliderGeometry& geometry, const glm::vec3& scale,
                      const std::string& where);

private:
    static void BuildBox(ColliderPart& part, const ColliderGeometry& g, const glm::vec3& scale,
                         const std::string& where);
    static void BuildSphere(ColliderPart& part, const ColliderGeometry& g, const glm::vec3& scale,
                            const std::string& where);
    static void BuildCapsule(ColliderPart& part, const ColliderGeometry& g, const glm::vec3& scale,
                             const std::string& where);
    static void BuildMesh(ColliderPart& part, const ColliderGeometry& g, const glm::vec3& scale,
                          const std::string& where);
};

}  // namespace platform
