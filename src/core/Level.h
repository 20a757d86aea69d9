#pragma once
// Root component of a level resource.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Level : public platform::Component {
public:
    /// The level's time allowance (s); nothing starts a timer from it.
    int time60 = 60;

    int Time() const { return time60; }

    static void Reflect(platform::TypeBuilder<Level>& t) { t.Field("time60", &Level::time60); }
};
