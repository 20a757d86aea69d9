/*
 * Sets an effect's emission from its recorded full rate, so repeated scaling does not compound.
 */
#include "targets/ParticleControl.h"

#include <algorithm>

void ParticleControl::Scale(float volume) const {
    if (platform::ParticleEffect* p = particle.Get())
        p->rateOverTimeMultiplier = startRate * std::clamp(volume, 0.0f, 1.0f);
}
