#include "characters/CharacterComponents.h"

#include "characters/CustomAgentCharacter.h"
#include "characters/SkinTint.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

void RegisterCharacterComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<CustomAgentCharacter>("CustomAgentCharacter");
    r.Register<SkinTint>("SkinTint");
}

}  // namespace emberhold
