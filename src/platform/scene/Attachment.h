#pragma once
// Carries its object with another one (a bone of an animated figure) at a fixed offset, after
// every frame's animation: for hats, tools and things held, which cannot be children of a
// bone that lives inside a nested prefab.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace platform {

class Attachment : public Component {
public:
    /// The object carried along with; none: the object stays where it is.
    Ref<GameObject> target;
    /// Offset in the target's frame (m) and turn relative to it (degrees, Euler).
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};

    /// Puts the object at its place on the target now.
    void Follow();

    static void Reflect(TypeBuilder<Attachment>& t);

protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace platform
