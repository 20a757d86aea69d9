/*
 * Binds the target component types to string names in the shared registry. Nothing is registered
 * until RegisterTargetComponents runs, so it must be called before one of these names is looked
 * up.
 */
#include "targets/TargetComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "targets/Barrel.h"
#include "targets/BlobShadow.h"
#include "targets/BlowCharacter.h"
#include "targets/BlowMuscle.h"
#include "targets/DynamicObject.h"
#include "targets/Fire.h"
#include "targets/Person.h"

namespace emberhold {

void RegisterTargetComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Fire>("Fire");
    r.Register<Person>("Person");
    r.Register<DynamicObject>("DynamicObject");
    r.Register<BlobShadow>("BlobShadow");
    r.Register<BlowCharacter>("BlowCharacter");
    r.Register<BlowMuscle>("BlowMuscle");
    r.Register<Barrel>("Barrel");
}

}  // namespace emberhold
