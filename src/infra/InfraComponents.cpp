/*
 * Enters the infrastructure components in the component registry by name; the Singleton template
 * looks its type up there to name the objects it creates.
 */
#include "infra/InfraComponents.h"

#include "infra/AssetManager.h"
#include "infra/CoolPool.h"
#include "infra/SimplePool.h"
#include "infra/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

void RegisterInfraComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<SoundManager>("SoundManager");
    r.Register<AssetManager>("AssetManager");
    r.Register<CoolPool>("CoolPool");
    r.Register<SimplePool::PoolMember>("PoolMember");
}

}  // namespace emberhold
