#pragma once
// Root component of a level resource.
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Level : public platform::Component {
public:
    /// The level's time allowance (s); the level timer counts it down while the run plays.
    int time60 = 60;

    int Time() const { return time60; }

    static void Reflect(platform::TypeBuilder<Level>& t) { t.Field("time60", &Level::time60); }

protected:
    /// Every level can be walked: it bakes its own mesh unless it brings a surface.
    void Awake() override {
        if (!GetComponentInChildren<platform::NavMeshSurface>(true))
            Owner().AddComponent<platform::NavMeshSurface>();
    }
};
