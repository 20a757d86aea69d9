#include "player/PlayerComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "player/AimCursor.h"
#include "player/CameraController.h"
#include "player/PlayerFPV.h"
#include "player/Stroke.h"
#include "player/WaterThrower.h"
#include "player/Zone.h"

namespace emberhold {

void RegisterPlayerComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Stroke>("Stroke");
    r.Register<PlayerFPV>("PlayerFPV");
    r.Register<Zone>("Zone");
    r.Register<WaterThrower>("WaterThrower");
    r.Register<CameraController>("CameraController");
    r.Register<AimCursor>("AimCursor");
}

}  // namespace emberhold
