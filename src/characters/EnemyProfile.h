#pragma once
// The wander noise of NPC stickmen, a data asset shared by every stickman that names it.
#include <memory>
#include <string>

namespace emberhold {

class EnemyProfile {
public:
    /// Time scale of the turning noise.
    float turnFrequency = 1.0f;
    /// Time scale of the speed noise.
    float speedFrequency = 10.0f;
    /// Turning noise amplitude (degrees per frame).
    float randomAngleRange = 2.0f;
    /// Stored only.
    float enemyAttackMissRate = 0.8f;
    float refreshTargetTimeMin = 5.0f;
    float refreshTargetTimeMax = 8.0f;
    float chaseTargetRate = 0.5f;
    float chaseTargetAgainRate = 0.5f;
    float chasePlayerRate = 0.2f;

    /// Reads the asset's JSON text; keys left out or invalid keep their defaults (reported).
    static EnemyProfile FromJson(const std::string& file, const std::string& text);
    /// The asset at resource `path`, read once per run; null when it cannot be loaded.
    static std::shared_ptr<const EnemyProfile> Load(const std::string& path);
};

}  // namespace emberhold
