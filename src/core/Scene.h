#pragma once
// Base of the controllers of screen scenes (the shop, the reward skin) that the scene flow opens
// on top of the level and closes again. Not the engine's platform::Scene, which is a loaded
// scene itself.
#include "platform/scene/Component.h"

class Scene : public platform::Component {};
