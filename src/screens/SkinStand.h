#pragma once
// The stand a menu shows skin figures on (the shop's preview, the reward screen): it turns slowly
// about its upright axis on the real clock, and the figures placed on it only stand. A skin's
// figure is the walking player with its ragdoll; away from any level there is no ground to walk
// on, and the ragdoll would fall and drag the body's bones down with it.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class SkinStand : public platform::Component {
public:
    /// Turn rate (degrees per second of real time).
    float turnRate = 40.0f;

    /// Keeps `figure` standing on display: its movement stopped and its ragdoll put away
    /// before it ever simulates.
    static void StandStill(platform::GameObject& figure);

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<SkinStand>& t);

protected:
    void Update() override;
};

}  // namespace emberhold
