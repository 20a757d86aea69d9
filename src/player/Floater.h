#pragma once
// Buoyancy inside a trigger volume: every body of an object tagged "Player" that stays in it is
// pushed up by a little more than its weight, so it rises to the surface and bobs there.
// Walking figures are not lifted yet: their movement component has no gravity or force input.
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
    std::vector<const platform::Rigidbody*> pushed_;  // bodies lifted since the last step
};

}  // namespace emberhold
