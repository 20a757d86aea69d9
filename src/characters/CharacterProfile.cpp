#include "characters/CharacterProfile.h"

#include "characters/ProfileAsset.h"
#include "platform/scene/DataAssetReader.h"

namespace emberhold {

CharacterProfile CharacterProfile::FromJson(const std::string& file, const std::string& text) {
    CharacterProfile p;
    p.name = file;
    const platform::DataAssetReader reader(
        file, text,
        {"unPin", "forceBackMin", "forceBackMax", "forceUpMin", "forceUpMax", "hipMuscleIndex",
         "headMuscleIndex", "leftLegMuscleIndex", "rightLegMuscleIndex", "spineMuscleIndex",
         "handScaleMin", "handScaleMax", "SMALL_SLAP_FORCE_BACK_MIN", "SMALL_SLAP_FORCE_BACK_MAX",
         "knockoutHandSize", "growthHandAmount"});
    reader.Read("unPin", p.unPin);
    reader.Read("forceBackMin", p.forceBackMin);
    reader.Read("forceBackMax", p.forceBackMax);
    reader.Read("forceUpMin", p.forceUpMin);
    reader.Read("forceUpMax", p.forceUpMax);
    reader.Read("hipMuscleIndex", p.hipMuscleIndex);
    reader.Read("headMuscleIndex", p.headMuscleIndex);
    reader.Read("leftLegMuscleIndex", p.leftLegMuscleIndex);
    reader.Read("rightLegMuscleIndex", p.rightLegMuscleIndex);
    reader.Read("spineMuscleIndex", p.spineMuscleIndex);
    reader.Read("handScaleMin", p.handScaleMin);
    reader.Read("handScaleMax", p.handScaleMax);
    reader.Read("SMALL_SLAP_FORCE_BACK_MIN", p.SMALL_SLAP_FORCE_BACK_MIN);
    reader.Read("SMALL_SLAP_FORCE_BACK_MAX", p.SMALL_SLAP_FORCE_BACK_MAX);
    reader.Read("knockoutHandSize", p.knockoutHandSize);
    reader.Read("growthHandAmount", p.growthHandAmount);
    return p;
}

std::shared_ptr<const CharacterProfile> CharacterProfile::Load(const std::string& path) {
    return LoadProfileAsset<CharacterProfile>(path);
}

}  // namespace emberhold
