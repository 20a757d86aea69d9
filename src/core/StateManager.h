#pragma once
// A small generic state machine keyed by any enumeration value; nothing in the game drives it.
#include <any>
#include <map>
#include <memory>

#include "core/State.h"
#include "platform/scene/Component.h"

class StateManager : public platform::Component {
public:
    StateManager() = default;
    /// States are built in code, not configured: a copy starts without any.
    StateManager(const StateManager& other) : platform::Component(other) {}

    /// The current key (an enumeration value as an integer), or -1 before the first change.
    int CurrentStateKey() const { return _stateKey; }
    State* CurrentState() const { return currentState; }
    /// The object handed to every state's Enter.
    void Configure(std::any go) { owner = std::move(go); }
    /// Adds `state` under `key`; a key already present is an error and changes nothing.
    void AddState(int key, std::unique_ptr<State> state);
    /// Exits the current state and enters the one under `key`; an unknown key changes nothing.
    void ChangeState(int key);
    /// Runs the current state's Execute.
    void UpdateExecute();

    template <class E>
    void AddState(E key, std::unique_ptr<State> state) {
        AddState(static_cast<int>(key), std::move(state));
    }
    template <class E>
    void ChangeState(E key) {
        ChangeState(static_cast<int>(key));
    }

private:
    int _stateKey = -1;
    std::map<int, std::unique_ptr<State>> states;
    State* currentState = nullptr;
    State* lastState = nullptr;
    std::any owner;
};
