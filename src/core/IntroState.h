#pragma once
#include <any>

#include "core/GameStateBase.h"

namespace emberhold {

/// The opening state; it keeps no controller.
class IntroState : public GameStateBase {
public:
    void Enter(std::any) override { GameStateBase::Enter(std::any()); }
};

}  // namespace emberhold
