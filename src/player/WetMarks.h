#pragma once
// Dark wet patches where the stream lands on the ground, drying slowly. A fixed set of marks is
// made once at start; a hit re-wets the mark it falls on, or moves the driest one there, so a
// steady frame creates nothing. Only surfaces that face up get marks. The marks are children of
// this object but hold their world place and lie flat when it rides along.
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class WaterThrower;

class WetMarks : public platform::Component {
public:
    /// Marks kept.
    static constexpr int COUNT = 16;
    /// The hose whose hits wet the ground.
    platform::Ref<WaterThrower> thrower;
    /// Seconds a mark takes to dry from fully wet.
    float dryTime = 9.0f;
    /// Width of one mark (m); a hit this close to a mark re-wets it instead of making a new one.
    float size = 1.1f;
    /// Colour of a fully wet mark (its alpha is the darkening).
    glm::vec4 wetColor{0.03f, 0.05f, 0.08f, 0.45f};

    /// Wets the ground at world `point` whose surface faces `normal` (ignored unless it faces up).
    void Wet(const glm::vec3& point, const glm::vec3& normal);
    /// Wetness (0 dry .. 1) of each mark.
    const std::array<float, COUNT>& Wetness() const { return wetness_; }

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<WetMarks>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void Show(size_t i);
    /// The wet mark nearest `point` within half a mark's width, if any.
    std::optional<size_t> NearestWet(const glm::vec3& point) const;

    std::array<platform::Ref<platform::MeshRenderer>, COUNT> marks_;
    std::array<float, COUNT> wetness_{};
    std::array<glm::vec3, COUNT> places_{};
};

}  // namespace emberhold
