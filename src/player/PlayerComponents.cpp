/*
 * Fills the shared component registry with the player's component types, each under a string equal
 * to its class name. The headers are included because registering a type needs its full
 * definition, so a new component needs both an include and a line in the function. KinematicMover
 * is only a base class here and has no entry of its own.
 */
#include "player/PlayerComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "player/AimCursor.h"
#include "player/AirThrower.h"
#include "player/BillboardObject.h"
#include "player/CameraController.h"
#include "player/CustomCursor.h"
#include "player/FireTruck.h"
#include "player/Floater.h"
#include "player/FloatingWater.h"
#include "player/KinematicFollow.h"
#include "player/MovingRoad.h"
#include "player/PlayerFPV.h"
#include "player/PlayerTPV.h"
#include "player/Pointer.h"
#include "player/StreamDrops.h"
#include "player/Stroke.h"
#include "player/WaterThrower.h"
#include "player/WetMarks.h"
#include "player/Zone.h"

namespace emberhold {

void RegisterPlayerComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    // The string is independent of the type: renaming a class leaves its registered name as it was
    // until the text is edited too.
    r.Register<Stroke>("Stroke");
    r.Register<PlayerFPV>("PlayerFPV");
    r.Register<PlayerTPV>("PlayerTPV");
    r.Register<Zone>("Zone");
    r.Register<WaterThrower>("WaterThrower");
    r.Register<StreamDrops>("StreamDrops");
    r.Register<WetMarks>("WetMarks");
    r.Register<AirThrower>("AirThrower");
    r.Register<CameraController>("CameraController");
    r.Register<FireTruck>("FireTruck");
    r.Register<MovingRoad>("MovingRoad");
    r.Register<KinematicFollow>("KinematicFollow");
    r.Register<Pointer>("Pointer");
    r.Register<BillboardObject>("BillboardObject");
    r.Register<FloatingWater>("FloatingWater");
    r.Register<Floater>("Floater");
    r.Register<CustomCursor>("CustomCursor");
    r.Register<AimCursor>("AimCursor");
}

}  // namespace emberhold
