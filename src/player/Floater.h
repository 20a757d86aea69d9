#pragma once
// Buoyancy inside a trigger volume: a walking figure or a body of an object tagged "Player"
// that stays in it is pushed up by a little more than its weight, so it rises to the surface
// and bobs there. A figure standing on the bottom is let off the ground first.
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace emberhold {

class Floater : public platform::Component {
public:
    /// The tag of the objects lifted.
    static constexpr const char* FLOAT_TAG = "Player";
    /// Upward push as a multiple of the body's weight.
    static constexpr float LIFT = 1.05f;

    void FixedUpdate() override;
    void OnTriggerStay(platform::Collider& other) override;

private:
    bool FirstThisStep(const platform::Object* lifted);

    std::vector<const platform::Object*> pushed_;  // figures and bodies lifted since the last step
};

}  // namespace emberhold
