#pragma once
// Colours the shared stick figure of a walking figure: every mesh of its drawn body
// ("StickFigureBody") takes `bodyColor`, the head's takes `headColor`. Applied once, when the
// figure is created.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class SkinTint : public platform::Component {
public:
    /// Colour of the limbs and body (RGBA, 0..1).
    glm::vec4 bodyColor{0.95f, 0.95f, 0.95f, 1.0f};
    /// Colour of the head (RGBA, 0..1).
    glm::vec4 headColor{1.0f, 0.85f, 0.7f, 1.0f};

    static void Reflect(platform::TypeBuilder<SkinTint>& t);

protected:
    void Awake() override;
};

}  // namespace emberhold
