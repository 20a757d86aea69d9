#pragma once
// Bodies on layer 2 never collide with each other (for the rest of the run).
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

class SetPhysicsLayersMatrix : public platform::Component {
public:
    void Awake() override { platform::Engine::Current().Physics().IgnoreLayerCollision(2, 2); }
};
