/*
 * Simulates particles on the CPU in world space. Awake sets the capacity and the seed and has to
 * run before anything is emitted, since a capacity of 0 drops every particle. Each Update hands
 * the frame time to Simulate, which ages and moves the live particles and then, while playing,
 * turns elapsed time into new ones. Timed emission, bursts and EmitFrom all pass the same capacity
 * check.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/EnabledList.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

constexpr float STANDARD_GRAVITY = 9.81f;

// Seeds differ per effect but follow creation order, so a run replays the same.
uint32_t NextSeed() {
    static uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    // The low bit is set so the seed is never 0, a state the xorshift in NextFloat could not
    // leave.
    return counter | 1u;
}

}  // namespace

ParticleEffect::~ParticleEffect() {
    EnabledList<ParticleEffect>::Remove(*this);
}

void ParticleEffect::Awake() {
    capacity_ = static_cast<size_t>(std::clamp(maxParticles, 1, MAX_CAPACITY));
    particles_.clear();
    particles_.reserve(capacity_);
    emitDebt_ = 0.0f;
    random_ = NextSeed();
}

void ParticleEffect::OnEnable() {
    EnabledList<ParticleEffect>::Add(*this);
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    EnabledList<ParticleEffect>::Remove(*this);
    Stop();
    Clear();
}

void ParticleEffect::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleEffect::Play() {
    playing_ = true;
    cycleTime_ = 0.0f;
}

void ParticleEffect::Stop() {
    playing_ = false;
    emitDebt_ = 0.0f;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

float ParticleEffect::EmissionRate() const {
    if (!playing_ || !emissionEnabled) return 0.0f;
    return std::max(rateOverTime * rateOverTimeMultiplier, 0.0f);
}

void ParticleEffect::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Ageing comes first, so particles born in this step keep age 0 and their start position until
    // the next one.
    Age(seconds);
    if (playing_) RunEmission(seconds);
}

void ParticleEffect::Age(float seconds) {
    // One branch-free pass moves every particle, a second drops the expired ones: cheaper than
    // a test per particle with many effects alive.
    const glm::vec3 fall(0.0f, -STANDARD_GRAVITY * gravityModifier * seconds, 0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += fall;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::RunEmission(float seconds) {
    // Read before the cycle check: EmissionRate returns 0 once playing_ is cleared, and the last
    // partial step would emit nothing.
    const float rate = EmissionRate();
    float emitTime = seconds;
    cycleTime_ += seconds;
    if (cycleTime_ >= duration) {
        if (looping) {
            cycleTime_ = duration > 0.0f ? std::fmod(cycleTime_, duration) : 0.0f;
        } else {
            // Only the part of the step inside the cycle counts: with duration 5, going from 4.9
            // to 5.15 leaves 0.1 s of emission.
            emitTime = std::max(seconds - (cycleTime_ - duration), 0.0f);
            playing_ = false;
        }
    }
    // a full effect drops what it cannot hold instead of looping over a huge backlog
    emitDebt_ = std::min(emitDebt_ + rate * emitTime, static_cast<float>(capacity_) + 1.0f);
    // The fraction carries over: a debt of 0.4 plus 10 per second for 0.25 s makes 2.9, so two are
    // emitted and 0.9 stays.
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        Emit();
    }
}

void ParticleEffect::EmitBurst(int count) {
    for (int i = 0; i < count; ++i) Emit();
}

void ParticleEffect::Emit() {
    if (particles_.size() >= capacity_) return;
    glm::vec3 local(0.0f), dir(0.0f, 0.0f, 1.0f);
    if (shape == ParticleShape::Cone) {
        // The square root spreads points evenly over the disc's area. The same point sets both
        // start and lean, so at 25 degrees a rim particle tilts by 25 and a central one flies
        // straight along +Z.
        const float r = std::sqrt(NextFloat());
        const float phi = NextFloat() * glm::two_pi<float>();
        const glm::vec2 disc(r * std::cos(phi), r * std::sin(phi));
        local = glm::vec3(disc * shapeRadius, 0.0f);
        const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
        dir = glm::normalize(glm::vec3(disc * spread, 1.0f));
    } else {
        // Uniform z and angle cover the sphere evenly; the cube root below does the same for the
        // volume, e.g. a draw of 0.125 starts at half the radius.
        const float z = NextFloat() * 2.0f - 1.0f;
        const float phi = NextFloat() * glm::two_pi<float>();
        const float ring = std::sqrt(std::max(1.0f - z * z, 0.0f));
        dir = glm::vec3(ring * std::cos(phi), ring * std::sin(phi), z);
        local = dir * (shapeRadius * std::cbrt(NextFloat()));
    }
    // Scale is not applied, so shapeRadius stays in metres on a scaled object.
    const Transform& t = GetTransform();
    const glm::quat rot = t.Rotation();
    EmitFrom(t.Position() + rot * local, rot * dir * startSpeed);
}

void ParticleEffect::EmitFrom(const glm::vec3& position, const glm::vec3& velocity) {
    if (particles_.size() >= capacity_) return;
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.size = startSize;
    p.color = startColor;
    p.lifetime = startLifetime;
    particles_.push_back(p);
}

float ParticleEffect::NextFloat() {
    // xorshift32: small, fast and good enough for scattering sparks
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result starts at 0 and stays below 1.
    return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

const std::vector<ParticleEffect*>& ParticleEffect::All() {
    return EnabledList<ParticleEffect>::Items();
}

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& t) {
    t.Field("emissionEnabled", &ParticleEffect::emissionEnabled)
        .Field("rateOverTime", &ParticleEffect::rateOverTime)
        .Field("rateOverTimeMultiplier", &ParticleEffect::rateOverTimeMultiplier)
        .Field("duration", &ParticleEffect::duration)
        .Field("looping", &ParticleEffect::looping)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("gravityModifier", &ParticleEffect::gravityModifier)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("shape", &ParticleEffect::shape)
        .Field("shapeAngle", &ParticleEffect::shapeAngle)
        .Field("shapeRadius", &ParticleEffect::shapeRadius);
}

}  // namespace platform
