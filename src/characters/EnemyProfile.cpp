#include "characters/EnemyProfile.h"

#include "characters/ProfileAsset.h"
#include "platform/scene/DataAssetReader.h"

namespace emberhold {

EnemyProfile EnemyProfile::FromJson(const std::string& file, const std::string& text) {
    EnemyProfile p;
    const platform::DataAssetReader reader(
        file, text,
        {"turnFrequency", "speedFrequency", "randomAngleRange", "enemyAttackMissRate",
         "refreshTargetTimeMin", "refreshTargetTimeMax", "chaseTargetRate", "chaseTargetAgainRate",
         "chasePlayerRate"});
    reader.Read("turnFrequency", p.turnFrequency);
    reader.Read("speedFrequency", p.speedFrequency);
    reader.Read("randomAngleRange", p.randomAngleRange);
    reader.Read("enemyAttackMissRate", p.enemyAttackMissRate);
    reader.Read("refreshTargetTimeMin", p.refreshTargetTimeMin);
    reader.Read("refreshTargetTimeMax", p.refreshTargetTimeMax);
    reader.Read("chaseTargetRate", p.chaseTargetRate);
    reader.Read("chaseTargetAgainRate", p.chaseTargetAgainRate);
    reader.Read("chasePlayerRate", p.chasePlayerRate);
    return p;
}

std::shared_ptr<const EnemyProfile> EnemyProfile::Load(const std::string& path) {
    return LoadProfileAsset<EnemyProfile>(path);
}

}  // namespace emberhold
