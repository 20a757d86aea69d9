/*
 * Fills a CharacterProfile from JSON text by pairing each key string with the member it sets, and
 * leaves finding an asset by path to LoadProfileAsset.
 */
#include "characters/CharacterProfile.h"

#include "characters/ProfileAsset.h"

namespace emberhold {

CharacterProfile CharacterProfile::FromJson(const std::string& file, const std::string& text) {
    CharacterProfile p;
    // The name comes from the caller and has no entry in the list below, so no key is bound to it.
    p.name = file;
    using P = CharacterProfile;
    // Values are bound by these strings, not by the member names. Renaming a member leaves
    // existing assets readable, but a new member without an entry here keeps its class default, as
    // headMuscleIndex would keep 11.
    ReadProfileFields(file, text, p, ProfileField{"unPin", &P::unPin},
                      ProfileField{"forceBackMin", &P::forceBackMin},
                      ProfileField{"forceBackMax", &P::forceBackMax},
                      ProfileField{"forceUpMin", &P::forceUpMin},
                      ProfileField{"forceUpMax", &P::forceUpMax},
                      ProfileField{"hipMuscleIndex", &P::hipMuscleIndex},
                      ProfileField{"headMuscleIndex", &P::headMuscleIndex},
                      ProfileField{"leftLegMuscleIndex", &P::leftLegMuscleIndex},
                      ProfileField{"rightLegMuscleIndex", &P::rightLegMuscleIndex},
                      ProfileField{"spineMuscleIndex", &P::spineMuscleIndex},
                      ProfileField{"handScaleMin", &P::handScaleMin},
                      ProfileField{"handScaleMax", &P::handScaleMax},
                      ProfileField{"SMALL_SLAP_FORCE_BACK_MIN", &P::SMALL_SLAP_FORCE_BACK_MIN},
                      ProfileField{"SMALL_SLAP_FORCE_BACK_MAX", &P::SMALL_SLAP_FORCE_BACK_MAX},
                      ProfileField{"knockoutHandSize", &P::knockoutHandSize},
                      ProfileField{"growthHandAmount", &P::growthHandAmount});
    return p;
}

std::shared_ptr<const CharacterProfile> CharacterProfile::Load(const std::string& path) {
    return LoadProfileAsset<CharacterProfile>(path);
}

}  // namespace emberhold
