/*
 * Builds the wander settings from JSON text by tying each key string to a member, with lookup by
 * path left to LoadProfileAsset.
 */
#include "characters/EnemyProfile.h"

#include "characters/ProfileAsset.h"

namespace emberhold {

EnemyProfile EnemyProfile::FromJson(const std::string& file, const std::string& text) {
    EnemyProfile p;
    using P = EnemyProfile;
    // The strings are the asset's keys, so changing one orphans that value in existing files. A
    // member without an entry stays at its class default, such as 10 for speedFrequency.
    ReadProfileFields(file, text, p, ProfileField{"turnFrequency", &P::turnFrequency},
                      ProfileField{"speedFrequency", &P::speedFrequency},
                      ProfileField{"randomAngleRange", &P::randomAngleRange},
                      ProfileField{"enemyAttackMissRate", &P::enemyAttackMissRate},
                      ProfileField{"refreshTargetTimeMin", &P::refreshTargetTimeMin},
                      ProfileField{"refreshTargetTimeMax", &P::refreshTargetTimeMax},
                      ProfileField{"chaseTargetRate", &P::chaseTargetRate},
                      ProfileField{"chaseTargetAgainRate", &P::chaseTargetAgainRate},
                      ProfileField{"chasePlayerRate", &P::chasePlayerRate});
    return p;
}

std::shared_ptr<const EnemyProfile> EnemyProfile::Load(const std::string& path) {
    return LoadProfileAsset<EnemyProfile>(path);
}

}  // namespace emberhold
