#pragma once
// A CPU particle system. Particles live in world space in storage sized once when the effect
// wakes (`maxParticles`), so a running effect never allocates. Emission is a running sum of
// rate × frame time: after t seconds at a steady rate r an effect has emitted floor(r × t)
// particles, which keeps counts reproducible under the virtual clock. Each effect draws its
// directions from its own generator, so effects never disturb the game's shared random source.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

/// Where particles start and which way they fly.
enum class ParticleShape { Cone, Sphere };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array values{std::pair{ParticleShape::Cone, "Cone"},
                                       std::pair{ParticleShape::Sphere, "Sphere"}};
};

/// One live particle.
struct Particle {
    /// World position (m) and velocity (m/s).
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    /// Diameter (m).
    float size = 1.0f;
    /// RGBA 0..1.
    glm::vec4 color{1.0f};
    /// Seconds since birth, and the seconds it lives in all.
    float age = 0.0f;
    float lifetime = 1.0f;
    /// Age as a fraction of the lifetime, 0..1 (for fading and shrinking when drawn).
    float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEffect : public Component {
public:
    /// Largest storage an effect may ask for.
    static constexpr int MAX_CAPACITY = 10000;

    /// Emission on or off; off keeps the live particles flying.
    bool emissionEnabled = true;
    /// Particles per second before the multiplier.
    float rateOverTime = 10.0f;
    /// Factor on `rateOverTime` (fires scale it by their strength).
    float rateOverTimeMultiplier = 1.0f;
    /// Seconds one cycle lasts; a non-looping effect stops emitting after one cycle.
    float duration = 5.0f;
    /// Emission starts a new cycle at the end of each one.
    bool looping = true;
    /// Starts playing whenever the object becomes active.
    bool playOnAwake = true;
    /// Seconds a new particle lives.
    float startLifetime = 1.0f;
    /// Speed of a new particle along its shape direction (m/s).
    float startSpeed = 5.0f;
    /// Diameter of a new particle (m).
    float startSize = 1.0f;
    /// Colour of a new particle (RGBA 0..1).
    glm::vec4 startColor{1.0f};
    /// Multiple of standard gravity (9.81 m/s², world down) that pulls on the particles.
    float gravityModifier = 0.0f;
    /// Most live particles; read when the effect wakes (1..MAX_CAPACITY).
    int maxParticles = 1000;
    /// Where particles start and which way they fly.
    ParticleShape shape = ParticleShape::Cone;
    /// Cone: half-angle of the spread around the object's +Z (degrees).
    float shapeAngle = 25.0f;
    /// Cone: radius of the base disc; sphere: radius of the ball particles start in (m).
    float shapeRadius = 1.0f;

    /// Starts (or restarts) a cycle of emission.
    void Play();
    /// Stops emitting; live particles fly on until they die.
    void Stop();
    /// Removes every live particle at once.
    void Clear();
    /// Emitting: played and neither stopped nor past a non-looping cycle.
    bool IsPlaying() const { return playing_; }
    /// Emitting or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    /// Particles alive now.
    size_t ParticleCount() const { return particles_.size(); }
    /// Live particles, in no particular order.
    std::span<const Particle> Particles() const { return particles_; }
    /// Particles per second emitted right now (0 while stopped or with emission off).
    float EmissionRate() const;
    /// Ages, moves and emits for `seconds`; Update calls it with the frame time.
    void Simulate(float seconds);
    /// Emits `count` particles at once (as many as fit), playing or not.
    void EmitBurst(int count);
    /// Emits one particle at world `position` moving at `velocity` (m/s), with the configured
    /// size, colour and lifetime and no draw from the effect's random sequence; dropped when full.
    void EmitFrom(const glm::vec3& position, const glm::vec3& velocity);

    /// Every enabled effect on an active object, in the order they were enabled.
    static const std::vector<ParticleEffect*>& All();

    /// An effect with the defaults above.
    ParticleEffect() = default;
    /// Copies the settings; the copy starts without particles when it wakes.
    ParticleEffect(const ParticleEffect&) = default;
    /// Leaves the list of effects.
    ~ParticleEffect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ParticleEffect>& t);

private:
    void Age(float seconds);
    void RunEmission(float seconds);
    void Emit();
    float NextFloat();

    std::vector<Particle> particles_;
    size_t capacity_ = 0;
    float emitDebt_ = 0.0f;
    float cycleTime_ = 0.0f;
    bool playing_ = false;
    uint32_t random_ = 1;
};

}  // namespace platform
