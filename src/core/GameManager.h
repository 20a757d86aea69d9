#pragma once
// The boot object of the main scene: fixes the frame rate, survives loads, starts analytics
// and advertising once per run.
#include "platform/scene/Component.h"

class GameManager : public platform::Component {
public:
    /// True once the services have been started; only a new game process goes back.
    static bool Initialized() { return initialized_; }
    /// Marks the services started (the boot, a new game process, tests).
    static void SetInitialized(bool initialized) { initialized_ = initialized; }

    void Awake() override;
    /// Starts analytics, then advertising, then marks the game booted.
    void Init();

private:
    static bool initialized_;
};
