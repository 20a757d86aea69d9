#pragma once
// A light source: directional lights shine along their object's +Z, point lights from their
// object's position out to `range`.
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::array values{std::pair{LightType::Directional, "Directional"},
                                       std::pair{LightType::Point, "Point"}};
};

class Light : public Component {
public:
    /// Directional (sun-like) or point.
    LightType type = LightType::Directional;
    /// Colour (RGBA 0..1; alpha unused).
    glm::vec4 color{1.0f, 0.96f, 0.84f, 1.0f};
    /// Brightness factor on `color`.
    float intensity = 1.0f;
    /// Reach of a point light (m); unused for directional lights.
    float range = 10.0f;

    /// A component with the defaults above.
    Light() = default;
    /// Copies the settings; a copy is listed once it is enabled.
    Light(const Light&) = default;
    /// Leaves the list of lights.
    ~Light() override;

    /// World direction the light travels in (the object's +Z).
    glm::vec3 Direction() const;
    /// Every enabled light on an active object, in the order they were enabled.
    static const std::vector<Light*>& All();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace platform
