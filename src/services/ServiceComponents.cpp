/*
 * Enters the analytics, advertising and ad overlay components into the platform's shared registry,
 * each under its own class name.
 */
#include "services/ServiceComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AdOverlay.h"
#include "services/Ads.h"
#include "services/Analytics.h"

namespace emberhold {

void RegisterServiceComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Analytics>("Analytics");
    r.Register<Ads>("Ads");
    r.Register<AdOverlay>("AdOverlay");
}

}  // namespace emberhold
