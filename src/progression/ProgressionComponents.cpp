/*
 * Enters the profile, settings and shop component types into the shared component registry, each
 * under a string equal to its class name.
 */
#include "progression/ProgressionComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "progression/UserSettings.h"

namespace emberhold {

void RegisterProgressionComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Profile>("Profile");
    r.Register<UserSettings>("UserSettings");
    r.Register<ShopManager>("ShopManager");
}

}  // namespace emberhold
