#pragma once
// A state of the small generic state machine (StateManager).
#include <any>

class State {
public:
    virtual ~State() = default;
    virtual void Enter(std::any data) = 0;
    virtual void Exit() = 0;
    virtual void Execute() = 0;
};
