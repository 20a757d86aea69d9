#pragma once
// A jump pad: a trigger that launches every walking figure entering it along `up`'s up
// direction, after turning it to face the forward direction of `up`'s parent.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace emberhold {

class Kicker : public platform::Component {
public:
    /// Seconds the figure is not held to the ground, so that it lifts off.
    static constexpr float GROUND_PAUSE = 0.1f;

    /// Launch speed along `up`'s up direction (m/s).
    float launchImpulse = 15.0f;
    /// The launch replaces the figure's vertical velocity instead of adding to it.
    bool overrideVerticalVelocity = false;
    /// The launch replaces the figure's level velocity instead of adding to it.
    bool overrideLateralVelocity = false;
    /// Its up is the launch direction; its parent's forward is where the figure is turned.
    platform::Ref<platform::GameObject> up;
    /// Layers of the bodies that set the pad off.
    platform::LayerMask layerMask;

    static void Reflect(platform::TypeBuilder<Kicker>& t);

protected:
    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool reportedSetup_ = false;
};

}  // namespace emberhold
