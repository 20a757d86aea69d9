#pragma once
// The blower. Every physics step, level played or not, it looks for targets in a box in front
// of it (`attackCollider`'s pose and scale). A burning target there switches it on (air
// effects, sound, spray at the fire); from the next step on every target in the box is pushed
// away from the blower, harder the closer it is. A step with an empty box changes nothing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"
#include "targets/ParticleControl.h"

class ITarget;

namespace emberhold {

class AirThrower : public platform::Component {
public:
    /// Push at the far end of the range and at zero distance (N).
    float minForce = 8.0f;
    float maxForce = 16.0f;
    /// Distance at which the push has fallen to minForce before noise (m).
    float maxRange = 15.0f;
    /// The blowing zone: its position, rotation and local scale are the box.
    platform::Ref<platform::GameObject> attackCollider;
    /// Layers whose colliders the zone finds.
    platform::LayerMask blowMask;
    /// Extra spray at the fire being blown; its parent is moved there.
    platform::Ref<platform::ParticleEffect> increaseFX;

    platform::Ref<platform::AudioSource> audioSource;
    std::vector<platform::Ref<platform::ParticleEffect>> particles;
    std::vector<ParticleControl> particleControls;
    ITarget* lastITarget = nullptr;
    glm::vec3 lastFirePosition{0.0f};
    bool detectFire = false;
    bool prevDetectFire = false;
    std::vector<platform::Collider*> hitColliders;

    /// Collects the air effects and switches them off.
    void InitThower();
    /// The colliders in the zone (also kept in hitColliders).
    const std::vector<platform::Collider*>& GetTargetColliders();
    /// Every air effect at its full rate × clamp(volume, 0, 1).
    void ChangeThrowerVolume(float volume);
    /// The sound's volume, when there is a sound.
    void ChangeSfxVolume(float volume);

    static void Reflect(platform::TypeBuilder<AirThrower>& t);

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace emberhold
