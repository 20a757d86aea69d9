#include "player/PlayerComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "player/Stroke.h"

namespace emberhold {

void RegisterPlayerComponents() {
    platform::ComponentRegistry::Instance().Register<Stroke>("Stroke");
}

}  // namespace emberhold
