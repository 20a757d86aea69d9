#pragma once
// A closed 2D outline in its object's local XY plane, e.g. the cross-section of a swept tube.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class PolygonOutline : public Component {
public:
    /// Corner points in order (local units); the last joins back to the first.
    std::vector<glm::vec2> points;

    static void Reflect(TypeBuilder<PolygonOutline>& t);
};

}  // namespace platform
