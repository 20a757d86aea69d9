#pragma once
// The on-screen aim cursor: while the run plays it follows the primary touch's drag relative to
// where the touch began, and keeps its place when the finger lifts. It never leaves the screen:
// a finger dragged past the edge pins it there, and dragging back moves it at once. While a
// slow motion's glance shows another view than the one aimed through, the cursor is not drawn.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace emberhold {

class AimCursor : public platform::Component {
public:
    /// The cursor's picture, moved by its rect.
    platform::Ref<platform::Image> aim;

    /// Last primary touch position (pixels).
    glm::vec2 touchPos{0.0f};
    /// The cursor's offset from the finger, taken when the touch began (pixels).
    glm::vec2 offsetTouch{0.0f};
    bool wasPressed = false;
    bool isPressed = false;
    /// True once a finger moved while down during play: the hose waits for it.
    bool dragged = false;

    /// One step of the drag: reads the primary touch and moves the cursor.
    void MoveAim();
    /// The cursor's screen position (pixels, z = 0); the origin without a cursor picture.
    glm::vec3 TouchPosition() const;

    static void Reflect(platform::TypeBuilder<AimCursor>& t);

protected:
    void LateUpdate() override;

private:
    glm::vec2 pressStart_{0.0f};
};

}  // namespace emberhold
