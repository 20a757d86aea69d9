/*
 * Ties the core component types to the names they are registered under, in the one registry
 * reached through Instance().
 */
#include "core/CoreComponents.h"

#include "core/EnableDepth.h"
#include "core/EnvironmentSettings.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/Level.h"
#include "core/LevelTimer.h"
#include "core/LoadingPanel.h"
#include "core/SceneMaster.h"
#include "core/SetPhysicsLayersMatrix.h"
#include "core/StateManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

// Each type is paired with a string equal to its class name. The string is separate from the type,
// so renaming a class does not change its registered name, and a new core component needs its own
// line here.
void RegisterCoreComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Gameplay>("Gameplay");
    r.Register<Level>("Level");
    r.Register<LevelTimer>("LevelTimer");
    r.Register<EnvironmentSettings>("EnvironmentSettings");
    r.Register<EnableDepth>("EnableDepth");
    r.Register<LoadingPanel>("LoadingPanel");
    r.Register<GameManager>("GameManager");
    r.Register<SceneMaster>("SceneMaster");
    r.Register<SetPhysicsLayersMatrix>("SetPhysicsLayersMatrix");
    r.Register<StateManager>("StateManager");
    r.Register<EventManager>("EventManager");
    r.Register<GameConfig>("GameConfig");
}

}  // namespace emberhold
