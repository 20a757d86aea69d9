#pragma once
// A burning spot: its volume (0..1) scales how strongly its particle effects emit. Every push
// of the stream lowers it; below 0.05 the fire goes out at once and raises its destroy event.
#include <vector>

#include "core/ITarget.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "targets/ParticleControl.h"

class Fire : public platform::Component, public ITarget {
public:
    /// Pushes also move the fire's own rigid body.
    bool applyPush = false;
    /// Volume applied at set-up.
    float startVolume = 1.0f;
    /// Current strength, 0..1; 0 or below means out.
    float volume = 1.0f;
    /// Seconds of continuous spraying (a push per physics step) from volume 1 to 0.
    float deadTime = 5.0f;
    std::vector<platform::Ref<platform::ParticleEffect>> particles;
    std::vector<ParticleControl> particleControls;
    bool initialized = false;
    platform::Ref<platform::Rigidbody> rb;

    void Awake() override { Init(); }
    void Init();
    void ChangeVolume(float v);

    bool EmptyFire() const override { return volume <= 0.0f; }
    glm::vec3 Position() const override;
    void Blow(glm::vec3 force) override;
    void Stop() override {}

    static void Reflect(platform::TypeBuilder<Fire>& t);
};
