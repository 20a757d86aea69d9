#pragma once
// An explosive barrel. A tumbling stickman (off balance or off the ground) crashing into it
// sets it off: the stickmen in reach are kicked along `direction`'s forward, the level slows
// down for 1.4 s with the camera on the stickman last found, and the barrel is gone. Traced as
// "barrel" {name, stickmen, slow_motion}.
#include <functional>

#include <glm/glm.hpp>

#include "core/IAttacker.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace platform {
class Collider;
}

class Barrel : public platform::Component, public IAttacker {
public:
    /// Slow motion of a blast (s of real time).
    static constexpr float SLOW_MOTION_SECONDS = 1.4f;

    /// Layers of stickman bodies.
    platform::LayerMask stickmanLayer;
    /// Blast radius (m).
    float radius = 3.0f;
    /// The kick of a stickman in reach: along `direction`, and upward (N over one step).
    float kickForce = 10000.0f;
    float upForce = 10000.0f;
    /// Largest turn of the kick about world up (degrees).
    float noiseAngle = 15.0f;
    /// The explosion effect, inactive until the blast.
    platform::Ref<platform::GameObject> fx;
    /// Its forward is the blast's main direction.
    platform::Ref<platform::GameObject> direction;

    AtackerType GetAtackerType() const override { return AtackerType::Barrel; }
    /// Explodes now; `onFinish` is not used.
    void Blow(std::function<void()> onFinish) override;
    /// Plays "explosion", quieter with the x distance from the level's player.
    void ExplosionSFX();
    /// Barrels cannot be attacked: logs an error.
    void TakeDamage(IAttacker& attacker, glm::vec3 kickForce) override;

    static void Reflect(platform::TypeBuilder<Barrel>& t);

protected:
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    glm::vec3 KickFor(bool player) const;
};
