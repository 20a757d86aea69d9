/*
 * Scrolls the water's material by setting its texture offset from game time each frame. Start has
 * to find the renderer first; without one Update does nothing.
 */
#include "player/FloatingWater.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

using namespace platform;

namespace emberhold {

void FloatingWater::Start() {
    _renderer = Owner().GetComponent<MeshRenderer>();
    const float length = glm::length(direction);
    // Only longer vectors are shortened, (3, 4) to (0.6, 0.8); a shorter one keeps its length and
    // scrolls more slowly.
    if (length > 1.0f) direction /= length;
}

Material* FloatingWater::ScrolledMaterial() const {
    MeshRenderer* r = _renderer.Get();
    return r ? &r->material : nullptr;
}

void FloatingWater::Update() {
    Material* m = ScrolledMaterial();
    if (!m) return;
    // Keeps just the fraction, so 12.5 s at speed 0.1 gives 0.25 and the offset stays small
    // however long the game runs.
    const float r = static_cast<float>(std::fmod(Time::GameTime() * speed, 1.0));
    m->textureOffset = r * direction;
}

void FloatingWater::Reflect(TypeBuilder<FloatingWater>& t) {
    t.Field("textureName", &FloatingWater::textureName)
        .Field("direction", &FloatingWater::direction)
        .Field("speed", &FloatingWater::speed);
}

}  // namespace emberhold
