#include "characters/CharacterComponents.h"

#include "characters/Hand.h"
#include "characters/HandPool.h"
#include "characters/Kicker.h"
#include "characters/Platform.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

void RegisterCharacterComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Platform>("Platform");
    r.Register<Hand>("Hand");
    r.Register<HandPool>("HandPool");
    r.Register<Kicker>("Kicker");
}

}  // namespace emberhold
