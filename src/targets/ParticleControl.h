#pragma once
// A particle effect with its full emission rate, particle size and speed, so a volume in 0..1
// can scale it: a weaker fire emits fewer, smaller, slower particles.
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Ref.h"

struct ParticleControl {
    platform::Ref<platform::ParticleEffect> particle;
    /// The rate-over-time multiplier the effect had at set-up.
    float startRate = 1.0f;
    /// The start size and speed the effect had at set-up.
    float startSize = 1.0f;
    float startSpeed = 1.0f;

    /// The control of `effect` with the settings it has now as its full ones.
    static ParticleControl Of(const platform::Ref<platform::ParticleEffect>& effect);
    /// Emission at `startRate` × clamp(volume, 0, 1); size and speed shrink toward 40 % and
    /// 60 % of theirs.
    void Scale(float volume) const;
};
