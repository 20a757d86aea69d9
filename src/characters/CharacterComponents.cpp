/*
 * Ties the characters folder's component types to their string names in the shared registry, in
 * one call that Game::RegisterComponents makes before the engine is created.
 */
#include "characters/CharacterComponents.h"

#include "characters/BaseCharacter.h"
#include "characters/CharacterController.h"
#include "characters/CustomAgentCharacter.h"
#include "characters/Hand.h"
#include "characters/HandPool.h"
#include "characters/Kicker.h"
#include "characters/Platform.h"
#include "characters/SkinTint.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

void RegisterCharacterComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    // The name is given apart from the type, so renaming a class leaves its registered name
    // unchanged.
    r.Register<CustomAgentCharacter>("CustomAgentCharacter");
    r.Register<BaseCharacter>("BaseCharacter");
    r.Register<CharacterController>("CharacterController");
    r.Register<Platform>("Platform");
    r.Register<Hand>("Hand");
    r.Register<HandPool>("HandPool");
    r.Register<Kicker>("Kicker");
    r.Register<SkinTint>("SkinTint");
}

}  // namespace emberhold
