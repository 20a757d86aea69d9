/*
 * Scales an effect from the settings recorded by Of, not from its current ones, so repeated calls
 * do not compound.
 */
#include "targets/ParticleControl.h"

#include <algorithm>

ParticleControl ParticleControl::Of(const platform::Ref<platform::ParticleEffect>& effect) {
    return {effect, effect->rateOverTimeMultiplier, effect->startSize, effect->startSpeed};
}

void ParticleControl::Scale(float volume) const {
    platform::ParticleEffect* p = particle.Get();
    if (!p) return;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    p->rateOverTimeMultiplier = startRate * v;
    // Volume 0.5 gives 0.7 of the full size and 0.8 of the speed.
    p->startSize = startSize * (0.4f + 0.6f * v);
    p->startSpeed = startSpeed * (0.6f + 0.4f * v);
}
