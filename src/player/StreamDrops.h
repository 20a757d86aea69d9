#pragma once
// Drops breaking off the hose's stream: each frame a few particles leave points spread evenly
// along its centre line, carried on a little along it, and fall. The points come from a fixed
// low-discrepancy sequence, not the shared random source, so seeded runs replay the same.
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class WaterThrower;

class StreamDrops : public platform::Component {
public:
    /// The hose whose stream sheds the drops.
    platform::Ref<WaterThrower> thrower;
    /// The effect the drops fly in (its size, colour, lifetime and gravity apply).
    platform::Ref<platform::ParticleEffect> drops;
    /// Drops per second while the stream runs.
    float rate = 40.0f;
    /// Share of the stream's speed a drop keeps along it, and the stream's speed (m/s).
    float carry = 0.35f;
    float streamSpeed = 9.0f;

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<StreamDrops>& t);

protected:
    void Update() override;

private:
    void ShedOne(const std::vector<glm::vec3>& line);

    float debt_ = 0.0f;
    double sequence_ = 0.0;
};

}  // namespace emberhold
