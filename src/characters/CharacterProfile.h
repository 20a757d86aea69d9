#pragma once
// A stickman figure's configuration asset: which of its ragdoll's muscles are the hip, head,
// legs and spine, plus values kept for other figures' tools.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace emberhold {

class CharacterProfile {
public:
    float unPin = 50.0f;
    float forceBackMin = 2000.0f;
    float forceBackMax = 20000.0f;
    float forceUpMin = 2000.0f;
    float forceUpMax = 20000.0f;
    /// Indices into the ragdoll's muscles.
    int hipMuscleIndex = 0;
    int headMuscleIndex = 11;
    int leftLegMuscleIndex = 1;
    int rightLegMuscleIndex = 4;
    int spineMuscleIndex = 7;
    glm::vec3 handScaleMin{1.0f, 1.0f, 1.0f};
    glm::vec3 handScaleMax{4.0f, 3.0f, 4.0f};
    float SMALL_SLAP_FORCE_BACK_MIN = 100.0f;
    float SMALL_SLAP_FORCE_BACK_MAX = 200.0f;
    float knockoutHandSize = 0.5f;
    float growthHandAmount = 0.2f;

    /// The asset's resource path (for reports).
    std::string name;

    /// Reads the asset's JSON text; keys left out or invalid keep their defaults (reported).
    static CharacterProfile FromJson(const std::string& file, const std::string& text);
    /// The asset at resource `path`, read once per run; null when it cannot be loaded.
    static std::shared_ptr<const CharacterProfile> Load(const std::string& path);
};

}  // namespace emberhold
