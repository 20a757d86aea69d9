#pragma once
// The on-screen joystick: a drag that starts inside its rectangle steers it; keys and pads
// steer it through Input's joystick axis. Direction components are -1..1.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class Joystick : public Component {
public:
    /// Drag distance that gives full deflection (canvas units).
    float handleRange = 90.0f;

    /// The steered direction this frame; zero when idle.
    glm::vec2 Direction() const { return direction_; }
    /// Horizontal and vertical parts of Direction().
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    /// Where the knob sits relative to the centre (pixels), for drawing.
    glm::vec2 KnobOffset() const { return knob_; }

    void Update() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Joystick>& t);

private:
    bool dragging_ = false;
    glm::vec2 origin_{0.0f};
    glm::vec2 knob_{0.0f};
    glm::vec2 direction_{0.0f};
};

}  // namespace platform
