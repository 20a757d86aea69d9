#pragma once
// A state that knows the level controller it was entered with.
#include <any>

#include "core/State.h"

namespace emberhold {

class Gameplay;

class GameStateBase : public State {
public:
    /// The controller handed to Enter, or none.
    Gameplay* game = nullptr;

    void Enter(std::any data) override {
        Gameplay* const* g = std::any_cast<Gameplay*>(&data);
        game = g ? *g : nullptr;
    }
    void Exit() override {}
    void Execute() override {}
};

}  // namespace emberhold
