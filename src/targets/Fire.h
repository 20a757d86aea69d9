#pragma once
// A burning spot: its volume (0..1) scales how strongly its particle effects emit and how far
// its ground glow reaches. Every push of the stream lowers it; below 0.05 the fire goes out at
// once with a puff of steam and a short flare of its glow, and raises its destroy event.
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
    /// Light the fire throws on the ground under it; scaled by the volume, hidden once out.
    platform::Ref<platform::GameObject> glow;
    /// Puffed once when the fire goes out; not scaled by the volume.
    platform::Ref<platform::ParticleEffect> steam;
    /// Steam particles of that puff.
    static constexpr int STEAM_PUFF = 24;
    /// Seconds the glow flares and fades once the fire is out, and how far it flares (times
    /// its size at volume 1).
    static constexpr float OUT_FLARE_SECONDS = 0.45f;
    static constexpr float OUT_FLARE_SCALE = 1.8f;
    std::vector<platform::Ref<platform::ParticleEffect>> particles;
    std::vector<ParticleControl> particleControls;
    bool initialized = false;
    platform::Ref<platform::Rigidbody> rb;
    /// The glow's scale at volume 1.
    glm::vec3 glowScale{1.0f};
    /// The glow's colour as configured.
    glm::vec4 glowColor{1.0f};
    /// Seconds of the out flare left.
    float outFlare = 0.0f;

    void Awake() override { Init(); }
    void Update() override;
    void Init();
    void ChangeVolume(float v);

    bool EmptyFire() const override { return volume <= 0.0f; }
    glm::vec3 Position() const override;
    void Blow(glm::vec3 force) override;
    void Stop() override {}

    static void Reflect(platform::TypeBuilder<Fire>& t);
};
