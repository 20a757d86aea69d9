#pragma once
// A particle effect with its full emission rate, so a volume in 0..1 can scale it.
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Ref.h"

struct ParticleControl {
    platform::Ref<platform::ParticleEffect> particle;
    /// The rate-over-time multiplier the effect had at set-up.
    float startRate = 1.0f;

    /// Emission at `startRate` × clamp(volume, 0, 1).
    void Scale(float volume) const;
};
