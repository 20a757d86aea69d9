#pragma once
// The boot object of the main scene: fixes the frame rate, survives loads, starts analytics
// and advertising once per run.
#include "platform/scene/Component.h"

class GameManager : public platform::Component {
public:
    /// True once the services have been started; never goes back.
    static bool Initialized;

    void Awake() override;
    /// Starts analytics, then advertising, then marks the game booted.
    void Init();
};
