#include "infra/Utils.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

namespace emberhold {

void Utils::SetLayerRecursively(platform::GameObject* obj, int newLayer) {
    if (!obj) return;
    obj->SetLayer(newLayer);
    for (const auto& child : obj->Children()) SetLayerRecursively(child.get(), newLayer);
}

glm::vec2 Utils::RandomWithinTriangle(const std::array<glm::vec2, 3>& t) {
    const float a = std::sqrt(platform::Random::Value());
    const float r2 = platform::Random::Value();
    return t[0] * (1 - a) + t[1] * (a * (1 - r2)) + t[2] * (a * r2);
}

}  // namespace emberhold
